/*
 * Builds single-colour pictures, multiplying the sides as std::size_t, beyond int's range.
 */
#include "front/pixels.h"

Pixels MakePixels(int width, int height, Argb fill)
{
    return {width, height, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height), fill)};
}
