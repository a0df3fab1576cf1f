#include "front/layout.h"

#include <algorithm>

const LabelSpec* LabelOfSlot(DisplaySlot slot)
{
    const auto name = DisplaySlotName(slot);
    // Not std::ranges: the WebAssembly build's standard library lacks it.
    const auto it = std::find_if(Labels.begin(), Labels.end(), [&](const LabelSpec& l) { return l.name == name; });
    return it == Labels.end() ? nullptr : &*it;
}
