#pragma once

#include "front/pixels.h"
#include "front/scaling.h"

// The layout enlarged to fill a screen, for a room that watches it on a
// projector: one scale for all, never below 1, centred. The page fills its
// viewport by the same rules.

struct ScreenFit {
    // Pixels of the screen per pixel of the layout.
    double scale = 1;
    // Where the layout's top-left corner lies, in device pixels: whole ones,
    // so that the pictures' pixels are shown as they are.
    int deviceLeft = 0, deviceTop = 0;

    bool operator==(const ScreenFit&) const = default;
};

// For a screen of the given size in logical pixels, with deviceRatio device
// pixels to each.
ScreenFit FitToScreen(int width, int height, double deviceRatio);

// A layout coordinate at a scale, rounded to the nearest whole pixel, halves
// up. Every edge is rounded on its own, so that areas that meet in the layout
// still meet.
int ScaledEdge(int coordinate, double scale);
Rect ScaledRect(const Rect& rect, double scale);

// How a picture fills an area of whole device pixels, as the board and
// graphs are shown at any scale: see ShowScaled.
DevicePlacement FillPlacement(int width, int height, int pictureWidth);
