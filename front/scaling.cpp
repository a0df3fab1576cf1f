#include "front/scaling.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// A source pixel under a device pixel and the share of the device pixel it
// covers.
struct Tap {
    int source;
    double weight;
};

// For device pixels first, first + 1, ... along one axis: the source pixels
// each covers, the source's pixel 0 starting at device coordinate origin.
// Beyond the source's ends its edge pixels go on. Device pixel d's taps are
// taps[begin[d]] up to taps[begin[d + 1]], all in one array, as the loops
// over them run for every device pixel.
struct Taps {
    std::vector<Tap> taps;
    std::vector<int> begin;

    const Tap* First(int d) const { return taps.data() + begin[std::size_t(d)]; }
    const Tap* End(int d) const { return taps.data() + begin[std::size_t(d) + 1]; }
};

Taps TapsAlong(int first, int count, double origin, double scale, int sourceCount)
{
    Taps along;
    along.begin.reserve(std::size_t(count) + 1);
    along.begin.push_back(0);
    for (int d = 0; d < count; ++d) {
        const double from = (first + d - origin) / scale, to = (first + d + 1 - origin) / scale;
        const int lowest = std::clamp(int(std::floor(from)), 0, sourceCount - 1);
        const int highest = std::clamp(int(std::ceil(to)) - 1, 0, sourceCount - 1);
        for (int k = lowest; k <= highest; ++k) {
            const double start = k == 0 ? from : std::max(from, double(k));
            const double end = k == sourceCount - 1 ? to : std::min(to, double(k + 1));
            if (end > start)
                along.taps.push_back({k, (end - start) * scale});
        }
        along.begin.push_back(int(along.taps.size()));
    }
    return along;
}

// Picture pixels from left to right and top to bottom, both included.
struct Changed {
    int left, top, right, bottom;
};

int Channel(std::uint32_t pixel, int shift) { return int((pixel >> shift) & 0xff); }

void Update(ScaledPixels& scaled, Changed changed)
{
    const DevicePlacement& at = scaled.placement;
    // The device pixels over the changed ones, and a pixel more for the
    // edges' rounding, within those the picture covers.
    const int left = std::max(int(std::floor(at.originX + changed.left * at.scale)) - 1, at.first.x);
    const int top = std::max(int(std::floor(at.originY + changed.top * at.scale)) - 1, at.first.y);
    const int right = std::min(int(std::ceil(at.originX + (changed.right + 1) * at.scale)), at.last.x - 1);
    const int bottom = std::min(int(std::ceil(at.originY + (changed.bottom + 1) * at.scale)), at.last.y - 1);
    if (left > right || top > bottom)
        return;
    scaled.changed.push_back({left, top, right - left + 1, bottom - top + 1});
    const auto columns = TapsAlong(left, right - left + 1, at.originX, at.scale, scaled.shown.width);
    const auto rows = TapsAlong(top, bottom - top + 1, at.originY, at.scale, scaled.shown.height);
    const PixelView shown = View(scaled.shown);
    const PixelSpan device = Span(scaled.device);
    for (int j = 0; j <= bottom - top; ++j) {
        std::uint32_t* out = device.Row(top - at.first.y + j) + (left - at.first.x);
        for (int i = 0; i <= right - left; ++i) {
            double a = 0, r = 0, g = 0, b = 0;
            for (const Tap* ty = rows.First(j); ty != rows.End(j); ++ty) {
                const std::uint32_t* line = shown.Row(ty->source);
                for (const Tap* tx = columns.First(i); tx != columns.End(i); ++tx) {
                    const std::uint32_t p = line[tx->source];
                    const double w = ty->weight * tx->weight;
                    a += w * Channel(p, 24);
                    r += w * Channel(p, 16);
                    g += w * Channel(p, 8);
                    b += w * Channel(p, 0);
                }
            }
            // Rounded half up, as std::lround does for these sums, which are
            // never negative; taking off the whole part is exact, and a call
            // to lround for every channel costs more than the sums.
            auto level = [](double v) {
                const int whole = int(v);
                return std::uint32_t(std::clamp(whole + (v - whole >= 0.5), 0, 255));
            };
            out[i] = level(a) << 24 | level(r) << 16 | level(g) << 8 | level(b);
        }
    }
}

} // namespace

DevicePlacement PlaceOnDevice(double originX, double originY, double endX, double endY, double scale)
{
    auto round = [](double v) { return int(std::floor(v + 0.5)); };
    return {originX, originY, scale, {round(originX), round(originY)}, {round(endX), round(endY)}};
}

void ShowScaled(ScaledPixels& scaled, PixelView picture, const DevicePlacement& placement)
{
    scaled.changed.clear();
    if (placement != scaled.placement || picture.width != scaled.shown.width || picture.height != scaled.shown.height) {
        scaled.placement = placement;
        scaled.shown = {picture.width, picture.height, {picture.pixels, picture.pixels + std::size_t(picture.width) * std::size_t(picture.height)}};
        scaled.device = MakePixels(placement.last.x - placement.first.x, placement.last.y - placement.first.y, 0);
        Update(scaled, {0, 0, picture.width - 1, picture.height - 1});
        return;
    }
    // Only the rows and columns that changed since the last showing, band by
    // band of changed rows: two cells far apart on a board are two small
    // updates, not one over everything between them.
    const std::size_t rowBytes = std::size_t(picture.width) * 4;
    std::vector<Changed> bands;
    const PixelSpan shown = Span(scaled.shown);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint32_t* now = picture.Row(y);
        std::uint32_t* was = shown.Row(y);
        if (std::memcmp(now, was, rowBytes) == 0)
            continue;
        int left = 0, right = picture.width - 1;
        while (now[left] == was[left])
            ++left;
        while (now[right] == was[right])
            --right;
        std::memcpy(was, now, rowBytes);
        if (!bands.empty() && bands.back().bottom == y - 1)
            bands.back() = {std::min(bands.back().left, left), bands.back().top, std::max(bands.back().right, right), y};
        else
            bands.push_back({left, y, right, y});
    }
    // After every row is copied: a band's edges read the rows next to it.
    for (const Changed& band : bands)
        Update(scaled, band);
}
