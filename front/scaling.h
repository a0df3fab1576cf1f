#pragma once

#include "front/pixels.h"

#include <vector>

// A picture made in logical pixels shown at a fractional number of device
// pixels per logical pixel. Whole blocks would come out 1 and 2 device pixels
// wide by turns; instead each device pixel takes the mean of the picture over
// the area it covers, as if the picture were enlarged without smoothing to the
// next whole scale and then reduced smoothly: every stroke keeps one width
// and weight. Pixels are 0xAARRGGBB, premultiplied where not opaque, so that
// transparent pixels lend no colour to their neighbours.

// Where a picture falls on the device.
struct DevicePlacement {
    double originX, originY; // its top-left corner, in device pixels
    double scale;            // device pixels per picture pixel
    // The device pixels it covers, from first up to but not including last:
    // its corners rounded, as a painter places a picture it enlarges.
    Point first, last;

    bool operator==(const DevicePlacement&) const = default;
};

// The placement of a picture whose top-left and bottom-right corners fall at
// the given device coordinates.
DevicePlacement PlaceOnDevice(double originX, double originY, double endX, double endY, double scale);

// The device pixels of a picture, kept between showings.
struct ScaledPixels {
    DevicePlacement placement{};
    Pixels shown;  // the picture as the device pixels show it
    Pixels device; // the device pixels from placement.first on
    // The device pixels the last showing worked out again, in the device's
    // coordinates; none when nothing changed.
    std::vector<Rect> changed;
};

// Brings the device pixels up to date for the picture at the placement. When
// the placement and the picture's size are those of the last call, only the
// device pixels over picture pixels that changed since are worked out again.
void ShowScaled(ScaledPixels& scaled, PixelView picture, const DevicePlacement& placement);
