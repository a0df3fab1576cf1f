#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A colour as 0xAARRGGBB; an opaque one has alpha 0xff.
using Argb = std::uint32_t;

inline constexpr Argb Opaque(std::uint32_t rgb) { return 0xff000000u | rgb; }

struct Point {
    int x, y;
    bool operator==(const Point&) const = default;
};

// An area of a layout or picture: its top-left corner and size.
struct Rect {
    int left, top, width, height;
};

// A picture as rows of 0xAARRGGBB pixels, top row first, without padding:
// the layout of QImage's ARGB32 and RGB32 formats. A canvas's ImageData holds
// the bytes R, G, B, A: on a little-endian machine, these pixels with red and
// blue swapped.
struct Pixels {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

Pixels MakePixels(int width, int height, Argb fill);

// Pixels held elsewhere, such as by a toolkit image of the same layout.
struct PixelSpan {
    std::uint32_t* pixels;
    int width, height;

    std::uint32_t* Row(int y) const { return pixels + std::size_t(y) * std::size_t(width); }
    bool Contains(Point p) const { return p.x >= 0 && p.y >= 0 && p.x < width && p.y < height; }
};

// The same, read only.
struct PixelView {
    const std::uint32_t* pixels;
    int width, height;

    const std::uint32_t* Row(int y) const { return pixels + std::size_t(y) * std::size_t(width); }
};

inline PixelSpan Span(Pixels& picture) { return {picture.pixels.data(), picture.width, picture.height}; }
inline PixelView View(const Pixels& picture) { return {picture.pixels.data(), picture.width, picture.height}; }
