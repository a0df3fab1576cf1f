#include "front/lines.h"

#include <cstdlib>

void DrawLine(PixelSpan picture, Point from, Point to, Argb colour)
{
    // Bresenham over all octants, stopping before the end pixel. Where the
    // line passes exactly halfway between two pixels, the left one (steep
    // lines) or the upper one (shallow lines) is lit, whichever way it runs.
    const int dx = std::abs(to.x - from.x), sx = from.x < to.x ? 1 : -1;
    const int dy = -std::abs(to.y - from.y), sy = from.y < to.y ? 1 : -1;
    int error = dx + dy;
    Point p = from;
    while (p != to) {
        if (picture.Contains(p))
            picture.Row(p.y)[p.x] = colour;
        const int twice = 2 * error;
        if (sx > 0 ? twice > dy : twice >= dy) {
            error += dy;
            p.x += sx;
        }
        if (sy > 0 ? twice < dx : twice <= dx) {
            error += dx;
            p.y += sy;
        }
    }
}
