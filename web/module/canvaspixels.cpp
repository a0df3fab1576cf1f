#include "web/module/canvaspixels.h"

#include "front/screenfit.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

namespace {

static_assert(std::endian::native == std::endian::little, "WebAssembly is little-endian");

// ImageData's R, G, B, A bytes are, read as one little-endian word,
// A B G R: the picture's A R G B with red and blue swapped.
void PutPixel(std::uint8_t* out, std::uint32_t argb)
{
    const std::uint32_t rgba = (argb & 0xff00ff00u) | ((argb >> 16) & 0xffu) | ((argb & 0xffu) << 16);
    std::memcpy(out, &rgba, 4);
}

// A row of count pixels, two at a time: a swap for each pixel costs a
// WebAssembly build more than the pixel's copy.
void PutRow(std::uint8_t* out, const std::uint32_t* from, int count)
{
    int x = 0;
    for (; x + 1 < count; x += 2, from += 2, out += 8) {
        std::uint64_t two;
        std::memcpy(&two, from, 8);
        two = (two & 0xff00ff00ff00ff00u) | ((two >> 16) & 0x000000ff000000ffu) | ((two & 0x000000ff000000ffu) << 16);
        std::memcpy(out, &two, 8);
    }
    if (x < count)
        PutPixel(out, *from);
}

// Each device pixel of the area shows the picture's pixel under it: at a
// whole multiple k of the picture's size, exact blocks. Stepped without
// division, which would cost more than the pixels themselves.
void Blocks(const Pixels& picture, int k, int width, const PixelRect& area, std::uint8_t* out)
{
    // One to one, as on most screens, the rows go straight across.
    if (k == 1) {
        for (int y = area.top; y < area.bottom; ++y)
            PutRow(out + (std::size_t(y) * width + area.left) * 4,
                   picture.pixels.data() + std::size_t(y) * picture.width + area.left, area.right - area.left);
        return;
    }
    for (int y = area.top; y < area.bottom; ++y) {
        const std::uint32_t* from = picture.pixels.data() + std::size_t(y / k) * picture.width + area.left / k;
        std::uint8_t* at = out + (std::size_t(y) * width + area.left) * 4;
        int phase = area.left % k;
        for (int x = area.left; x < area.right; ++x, at += 4) {
            PutPixel(at, *from);
            if (++phase == k) {
                phase = 0;
                ++from;
            }
        }
    }
}

} // namespace

void PutBlocks(const Pixels& picture, int k, std::uint8_t* out)
{
    Blocks(picture, k, picture.width * k, {0, 0, picture.width * k, picture.height * k}, out);
}

bool CanvasPixels::Resize(const Pixels& picture, int width, int height)
{
    const bool same = width == width_ && height == height_ && picture.width == pictureWidth_
        && picture.height == pictureHeight_;
    width_ = width;
    height_ = height;
    pictureWidth_ = picture.width;
    pictureHeight_ = picture.height;
    // Left unfilled when made: a new size is drawn whole, and filling
    // megabytes first would cost a phone's start as much as the drawing.
    const std::size_t size = std::size_t(width) * std::size_t(height) * 4;
    if (size != bytesSize_) {
        bytes_.reset(new std::uint8_t[size]);
        bytesSize_ = size;
    }
    return same;
}

int CanvasPixels::WholeMultiple() const
{
    const bool whole = pictureWidth_ > 0 && pictureHeight_ > 0 && width_ % pictureWidth_ == 0
        && height_ % pictureHeight_ == 0 && width_ / pictureWidth_ == height_ / pictureHeight_;
    return whole ? width_ / pictureWidth_ : 0;
}

void CanvasPixels::PutScaled(const PixelRect& area)
{
    for (int y = area.top; y < area.bottom; ++y)
        PutRow(bytes_.get() + (std::size_t(y) * width_ + area.left) * 4,
               scaled_.device.pixels.data() + std::size_t(y) * width_ + area.left, area.right - area.left);
}

const std::uint8_t* CanvasPixels::Show(const Pixels& picture, int width, int height, const PixelRect& changed)
{
    const bool same = Resize(picture, width, height);
    const PixelRect all{0, 0, width, height};
    if (const int k = WholeMultiple()) {
        changed_ = same ? PixelRect{changed.left * k, changed.top * k, changed.right * k, changed.bottom * k}.Within(width, height)
                        : all;
        Blocks(picture, k, width, changed_, bytes_.get());
        return bytes_.get();
    }
    // The canvas covers whole device pixels; the picture fills it. A device
    // pixel takes the mean of the picture pixels it covers, so a changed
    // picture pixel reaches the device pixels over it; two more on each
    // side leave room for the rounding of the edges.
    const double scale = double(width) / picture.width;
    ShowScaled(scaled_, View(picture), FillPlacement(width, height, picture.width));
    if (same && changed.Empty()) {
        changed_ = {};
        return bytes_.get();
    }
    changed_ = same ? PixelRect{int(changed.left * scale) - 2, int(changed.top * scale) - 2,
                          int(changed.right * scale) + 3, int(changed.bottom * scale) + 3}.Within(width, height)
                    : all;
    PutScaled(changed_);
    return bytes_.get();
}

const std::uint8_t* CanvasPixels::ShowAreas(const Pixels& picture, int width, int height, const std::vector<Rect>& changed)
{
    const bool same = Resize(picture, width, height);
    changes_.clear();
    changed_ = {};
    const PixelRect all{0, 0, width, height};
    if (const int k = WholeMultiple()) {
        if (!same)
            changes_.push_back(all);
        else
            for (const Rect& r : changed)
                if (const PixelRect area = PixelRect::Of(r, k).Within(width, height); !area.Empty())
                    changes_.push_back(area);
        for (const PixelRect& area : changes_)
            Blocks(picture, k, width, area, bytes_.get());
    } else {
        // Scaled once over every area, not once an area: each showing
        // reaches the whole picture's placement. At another size, the kept
        // device pixels may be of an older picture: all are compared.
        const DevicePlacement placement = FillPlacement(width, height, picture.width);
        if (!same) {
            ShowScaled(scaled_, View(picture), placement);
            changes_.push_back(all);
        } else {
            ShowScaledChanges(scaled_, View(picture), placement, changed);
            for (const Rect& r : scaled_.changed)
                if (const PixelRect area = PixelRect::Of(r).Within(width, height); !area.Empty())
                    changes_.push_back(area);
        }
        for (const PixelRect& area : changes_)
            PutScaled(area);
    }
    for (const PixelRect& area : changes_)
        changed_.Add(area);
    return bytes_.get();
}

const std::uint8_t* CanvasPixels::ChangedBytes()
{
    const std::size_t rowBytes = std::size_t(std::max(changed_.right - changed_.left, 0)) * 4;
    // Grown to the largest change so far, and never shrunk: made anew for
    // every frame's change, it would cost more than the change.
    const std::size_t size = rowBytes * std::size_t(std::max(changed_.bottom - changed_.top, 0));
    if (changedBytes_.size() < size)
        changedBytes_.resize(size);
    std::uint8_t* out = changedBytes_.data();
    // Eight bytes at a time where it can: a row is short, and a call to
    // copy it would cost more than the copying.
    for (int y = changed_.top; y < changed_.bottom; ++y, out += rowBytes) {
        const std::uint8_t* from = bytes_.get() + (std::size_t(y) * width_ + changed_.left) * 4;
        std::size_t i = 0;
        for (; i + 8 <= rowBytes; i += 8) {
            std::uint64_t eight;
            std::memcpy(&eight, from + i, 8);
            std::memcpy(out + i, &eight, 8);
        }
        if (i < rowBytes)
            std::memcpy(out + i, from + i, 4);
    }
    return changedBytes_.data();
}
