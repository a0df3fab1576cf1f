/*
 * Turns a screen's size into one scale and a centring offset, and carries layout edges and
 * pictures to such a scale.
 */
#include "front/screenfit.h"

#include "front/layout.h"

#include <algorithm>
#include <cmath>

ScreenFit FitToScreen(int width, int height, double deviceRatio)
{
    const double scale = std::max(1.0, std::min(double(width) / ClientWidth, double(height) / ClientHeight));
    auto offset = [&](int room, int extent) {
        // A screen smaller than the layout gives 0, not a negative offset.
        return std::max(0, int(std::floor((room - extent * scale) / 2 * deviceRatio)));
    };
    return {scale, offset(width, ClientWidth), offset(height, ClientHeight)};
}

int ScaledEdge(int coordinate, double scale)
{
    return int(std::floor(coordinate * scale + 0.5));
}

Rect ScaledRect(const Rect& rect, double scale)
{
    const int left = ScaledEdge(rect.left, scale), top = ScaledEdge(rect.top, scale);
    // The size comes from the rounded edges: at scale 1.5, left 1 and width 1 give edges 2 and 3,
    // so width 1.
    return {left, top, ScaledEdge(rect.left + rect.width, scale) - left, ScaledEdge(rect.top + rect.height, scale) - top};
}

DevicePlacement FillPlacement(int width, int height, int pictureWidth)
{
    return PlaceOnDevice(0, 0, width, height, double(width) / pictureWidth);
}
