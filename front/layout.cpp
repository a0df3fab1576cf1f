#include "front/layout.h"

#include <algorithm>

const LabelSpec* LabelOfSlot(DisplaySlot slot)
{
    const auto name = DisplaySlotName(slot);
    const auto it = std::ranges::find_if(Labels, [&](const LabelSpec& l) { return l.name == name; });
    return it == Labels.end() ? nullptr : &*it;
}
