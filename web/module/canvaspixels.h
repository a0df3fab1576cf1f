#pragma once

#include "front/pixels.h"

#include <cstdint>
#include <vector>

// A picture as a canvas takes it (ImageData: R, G, B, A bytes per pixel) at
// a size in device pixels. At the picture's own size and at whole multiples
// of it every pixel becomes an exact block; other sizes go through the shared
// scaling that keeps every stroke one width.
void ToCanvas(const Pixels& picture, int width, int height, std::vector<std::uint8_t>& out);
