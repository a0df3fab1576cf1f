#pragma once

#include "core/displays.h"

#include <string>
#include <string_view>

// What a purchase run needs of its presentation. The window provides it; a
// test can record it.
class BoxView {
public:
    virtual ~BoxView() = default;
    // text is valid for the call only.
    virtual void SetDisplay(DisplaySlot slot, std::string_view text) = 0;
    // Returns when the user has dismissed the notice.
    virtual void ShowNotice(const std::string& text) = 0;
    // Extends both trend graphs for the current state of the box.
    virtual void PlotSale() = 0;
    // Shows the board and both graphs as they are now.
    virtual void PaintBoard() = 0;
};
