// Enlarges a picture as the window fills an area with the board or a graph in
// full screen, for the desktop checks to compare with the screen.
//
//   fill_picture WIDTH HEIGHT AREA_WIDTH AREA_HEIGHT < picture.rgb > filled.rgb
//
// Pictures are raw 8-bit RGB, top row first, as ImageMagick's rgb: format.

#include "front/screenfit.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT AREA_WIDTH AREA_HEIGHT < picture.rgb > filled.rgb\n", argv[0]);
        return 2;
    }
    const int width = std::atoi(argv[1]), height = std::atoi(argv[2]);
    const int areaWidth = std::atoi(argv[3]), areaHeight = std::atoi(argv[4]);
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) {
        std::fprintf(stderr, "fill_picture: sizes must be positive\n");
        return 2;
    }

    std::vector<unsigned char> rgb(std::size_t(width) * std::size_t(height) * 3);
    if (std::fread(rgb.data(), 1, rgb.size(), stdin) != rgb.size()) {
        std::fprintf(stderr, "fill_picture: fewer than %d x %d pixels on the input\n", width, height);
        return 1;
    }
    Pixels picture = MakePixels(width, height, 0);
    for (std::size_t i = 0; i < picture.pixels.size(); ++i)
        picture.pixels[i] = Opaque(std::uint32_t(rgb[3 * i]) << 16 | std::uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2]);

    ScaledPixels scaled;
    ShowScaled(scaled, View(picture), FillPlacement(areaWidth, areaHeight, width));
    const Pixels& device = scaled.device;
    if (device.width != areaWidth || device.height != areaHeight) {
        std::fprintf(stderr, "fill_picture: the filling covers %d x %d, not the area\n", device.width, device.height);
        return 1;
    }

    std::vector<unsigned char> out;
    out.reserve(device.pixels.size() * 3);
    for (std::uint32_t p : device.pixels) {
        out.push_back(static_cast<unsigned char>(p >> 16));
        out.push_back(static_cast<unsigned char>(p >> 8));
        out.push_back(static_cast<unsigned char>(p));
    }
    return std::fwrite(out.data(), 1, out.size(), stdout) == out.size() ? 0 : 1;
}
