#pragma once

#include "core/boxview.h"

#include <string>
#include <string_view>
#include <vector>

// A BoxView that keeps every call in order, as one line each.
class RecordingView : public BoxView {
public:
    std::vector<std::string> calls;
    std::vector<std::string> notices;

    void SetDisplay(DisplaySlot slot, std::string_view text) override
    {
        calls.push_back(std::string(DisplaySlotName(slot)).append("=").append(text));
    }
    void ShowNotice(const std::string& text) override
    {
        calls.push_back("notice:" + text);
        notices.push_back(text);
    }
    void PlotSale() override { calls.push_back("plot"); }
    void PaintBoard() override { calls.push_back("paint"); }

    // The text a display was last set to, or "" if never.
    std::string Last(DisplaySlot slot) const
    {
        const std::string prefix = std::string(DisplaySlotName(slot)) + "=";
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->rfind(prefix, 0) == 0)
                return it->substr(prefix.size());
        return {};
    }
};
