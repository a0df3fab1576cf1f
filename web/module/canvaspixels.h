#pragma once

#include "front/pixels.h"
#include "front/scaling.h"
#include "web/module/pixelrect.h"

#include <cstdint>
#include <memory>
#include <vector>

// The whole picture at k times its size each way, as a canvas of that size
// takes it: (picture.width * k) × (picture.height * k) pixels into out.
void PutBlocks(const Pixels& picture, int k, std::uint8_t* out);

// A picture as a canvas of some size in device pixels takes it: R, G, B, A
// bytes per pixel, as in ImageData. At the picture's own size and at whole
// multiples of it every pixel becomes an exact block; at other sizes the
// shared scaling keeps every stroke one width. The device pixels are kept
// between showings, so that only those over changed pixels are worked out
// again, and the canvas needs to take only those.
class CanvasPixels {
public:
    // changed: the picture's pixels that changed since the last showing.
    const std::uint8_t* Show(const Pixels& picture, int width, int height, const PixelRect& changed);
    // The same for a picture whose changes come as areas, each put apart:
    // areas far from each other cost what they hold, not the rectangle
    // between them. Changes() lists the device pixels worked out again.
    const std::uint8_t* ShowAreas(const Pixels& picture, int width, int height, const std::vector<Rect>& changed);
    const std::vector<PixelRect>& Changes() const { return changes_; }
    // The device pixels that the last showing changed.
    const PixelRect& Changed() const { return changed_; }
    // Those pixels' bytes, row after row, as an ImageData of their size
    // holds them: a canvas takes a small ImageData much faster than a part
    // of a large one.
    // They stay at one address until a larger change comes, so that the
    // page can keep its views of them.
    const std::uint8_t* ChangedBytes();
    int Width() const { return width_; }
    int Height() const { return height_; }
    // k when the last showing's canvas was k times its picture each way,
    // else 0.
    int WholeMultiple() const;

private:
    // Takes the sizes of this showing; true when they are the last's.
    bool Resize(const Pixels& picture, int width, int height);
    void PutScaled(const PixelRect& area);

    ScaledPixels scaled_;
    std::unique_ptr<std::uint8_t[]> bytes_;
    std::size_t bytesSize_ = 0;
    std::vector<std::uint8_t> changedBytes_;
    int width_ = 0, height_ = 0, pictureWidth_ = 0, pictureHeight_ = 0;
    PixelRect changed_;
    std::vector<PixelRect> changes_;
};
