#include "web/module/canvaspixels.h"

#include <cstddef>

namespace {

void PutPixel(std::uint8_t* out, std::uint32_t argb)
{
    out[0] = std::uint8_t(argb >> 16);
    out[1] = std::uint8_t(argb >> 8);
    out[2] = std::uint8_t(argb);
    out[3] = std::uint8_t(argb >> 24);
}

// Each device pixel shows the picture's pixel under it: at a whole multiple
// of the picture's size, exact blocks.
void Blocks(const Pixels& picture, int width, int height, std::uint8_t* out)
{
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = picture.pixels.data() + std::size_t(y * picture.height / height) * picture.width;
        for (int x = 0; x < width; ++x, out += 4)
            PutPixel(out, row[x * picture.width / width]);
    }
}

} // namespace

const std::uint8_t* CanvasPixels::Show(const Pixels& picture, int width, int height)
{
    bytes_.resize(std::size_t(width) * std::size_t(height) * 4);
    const bool whole = width % picture.width == 0 && height % picture.height == 0
        && width / picture.width == height / picture.height;
    if (whole) {
        Blocks(picture, width, height, bytes_.data());
        return bytes_.data();
    }
    // The canvas covers whole device pixels; the picture fills it.
    const double scale = double(width) / picture.width;
    ShowScaled(scaled_, View(picture), PlaceOnDevice(0, 0, width, height, scale));
    std::uint8_t* out = bytes_.data();
    for (const std::uint32_t pixel : scaled_.device.pixels) {
        PutPixel(out, pixel);
        out += 4;
    }
    return bytes_.data();
}
