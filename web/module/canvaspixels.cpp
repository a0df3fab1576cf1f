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

} // namespace

void ToCanvas(const Pixels& picture, int width, int height, std::vector<std::uint8_t>& out)
{
    out.resize(std::size_t(width) * std::size_t(height) * 4);
    std::uint8_t* at = out.data();
    // Each device pixel shows the picture's pixel under its top-left corner:
    // at a whole multiple of the size, exact blocks.
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = picture.pixels.data() + std::size_t(y * picture.height / height) * picture.width;
        for (int x = 0; x < width; ++x, at += 4)
            PutPixel(at, row[x * picture.width / width]);
    }
}
