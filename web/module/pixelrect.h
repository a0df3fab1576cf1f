#pragma once

#include "front/pixels.h"

#include <algorithm>

// The pixels from (left, top) up to but not including (right, bottom).
struct PixelRect {
    int left = 0, top = 0, right = 0, bottom = 0;

    // The pixels of r at k device pixels a pixel each way.
    static PixelRect Of(const Rect& r, int k = 1)
    {
        return {r.left * k, r.top * k, (r.left + r.width) * k, (r.top + r.height) * k};
    }

    bool Empty() const { return right <= left || bottom <= top; }

    // The least rectangle that holds both.
    void Add(const PixelRect& r)
    {
        if (r.Empty())
            return;
        if (Empty()) {
            *this = r;
            return;
        }
        left = std::min(left, r.left);
        top = std::min(top, r.top);
        right = std::max(right, r.right);
        bottom = std::max(bottom, r.bottom);
    }

    PixelRect Within(int width, int height) const
    {
        return {std::max(left, 0), std::max(top, 0), std::min(right, width), std::min(bottom, height)};
    }
};
