#pragma once

#include "front/pixels.h"

// A one-pixel line that covers its start pixel but not its end pixel, where
// the next segment starts, so that a polyline lights each joint once. Pixels
// outside the picture are skipped.
void DrawLine(PixelSpan picture, Point from, Point to, Argb colour);
