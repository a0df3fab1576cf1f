#include "core/displays.h"

#include <cassert>
#include <cstdlib>

namespace {

constexpr std::array<std::string_view, DisplaySlotCount> SlotNames{
    "Label2", "L_Box", "L_Sold", "L_Remaining", "L_Sold_Percent", "L_Remaining_Percent",
    "L_Income", "L_Prizes", "L_Prizes_Percent", "L_Profit", "L_Profit_Percent",
    "L_Win_Box", "L_Winners", "L_Win_Remaining", "L_Winners_Percent", "L_WinRem_Percent",
    "L_Odds", "L_Odds_Percent",
};

constexpr std::array<DisplayText, DisplaySlotCount> NewBoxTexts{{
    {DisplaySlot::Label2, "Ok, let's go!!"},
    {DisplaySlot::L_Box, "400"},
    {DisplaySlot::L_Sold, "000"},
    {DisplaySlot::L_Remaining, "400"},
    {DisplaySlot::L_Sold_Percent, "Hello"},
    {DisplaySlot::L_Remaining_Percent, "Hello"},
    {DisplaySlot::L_Income, "00000"},
    {DisplaySlot::L_Prizes, "00000"},
    {DisplaySlot::L_Prizes_Percent, "Hello"},
    {DisplaySlot::L_Profit, "00000"},
    {DisplaySlot::L_Profit_Percent, "Hello"},
    {DisplaySlot::L_Win_Box, "86"},
    {DisplaySlot::L_Winners, "00"},
    {DisplaySlot::L_Win_Remaining, "86"},
    {DisplaySlot::L_Winners_Percent, "Hello"},
    {DisplaySlot::L_WinRem_Percent, "Hello"},
    {DisplaySlot::L_Odds, "Good"},
    {DisplaySlot::L_Odds_Percent, "Hello"},
}};

// numerator / denominator in hundredths, rounded on the exact ratio with
// halves away from zero. Floating point would put the many exact halves
// (13.125, 4.925 ...) on either side.
std::int64_t RoundedHundredths(std::int64_t numerator, std::int64_t denominator)
{
    assert(denominator != 0);
    const bool negative = (numerator < 0) != (denominator < 0);
    const std::int64_t n = std::llabs(numerator) * 100, d = std::llabs(denominator);
    const std::int64_t magnitude = (2 * n + d) / (2 * d);
    return negative ? -magnitude : magnitude;
}

std::string TwoDigits(std::int64_t value)
{
    return {char('0' + value / 10), char('0' + value % 10)};
}

} // namespace

std::string_view DisplaySlotName(DisplaySlot slot)
{
    return SlotNames[static_cast<int>(slot)];
}

const std::array<DisplayText, DisplaySlotCount>& InitialDisplays()
{
    return NewBoxTexts;
}

std::string PercentText(std::int64_t numerator, std::int64_t denominator, std::string_view separator)
{
    const std::int64_t hundredths = RoundedHundredths(numerator, denominator);
    const std::int64_t magnitude = std::llabs(hundredths);
    std::string whole = std::to_string(magnitude / 100);
    if (whole.size() < 2)
        whole.insert(0, "0");
    std::string text = hundredths < 0 ? "-" : "";
    text += whole;
    text += separator;
    text += TwoDigits(magnitude % 100);
    text += '%';
    return text;
}

std::string RatioText(std::int64_t numerator, std::int64_t denominator, std::string_view separator)
{
    const std::int64_t hundredths = RoundedHundredths(numerator, denominator);
    const std::int64_t magnitude = std::llabs(hundredths);
    std::string text = hundredths < 0 ? "-" : "";
    text += std::to_string(magnitude / 100);
    const std::int64_t fraction = magnitude % 100;
    if (fraction != 0) {
        text += separator;
        text += fraction % 10 == 0 ? std::to_string(fraction / 10) : TwoDigits(fraction);
    }
    return text;
}

std::string AfterSaleText(DisplaySlot slot, const TicketBox& box, std::string_view separator)
{
    const int remaining = box.TicketsRemaining;
    const int sold = BoxSize - remaining;
    const int winners = box.WinnersSold;
    const int paid = box.PrizesPaid;
    const int winnersLeft = WinnerTotal - winners;
    assert(sold > 0);
    auto percent = [separator](std::int64_t part, std::int64_t whole) {
        return PercentText(part * 100, whole, separator);
    };
    auto dollars = [](int amount) { return "$" + std::to_string(amount); };
    auto winnersLeftPercent = [&] {
        return remaining > 0 ? percent(winnersLeft, remaining) : std::string("00.00%");
    };

    switch (slot) {
    case DisplaySlot::Label2: break;
    case DisplaySlot::L_Box: return std::to_string(BoxSize);
    case DisplaySlot::L_Sold: return std::to_string(sold);
    case DisplaySlot::L_Remaining: return std::to_string(remaining);
    case DisplaySlot::L_Sold_Percent: return percent(sold, BoxSize);
    case DisplaySlot::L_Remaining_Percent: return percent(remaining, BoxSize);
    case DisplaySlot::L_Income: return dollars(sold * TicketPrice);
    case DisplaySlot::L_Prizes: return dollars(paid);
    case DisplaySlot::L_Prizes_Percent: return percent(paid, sold);
    case DisplaySlot::L_Profit: return dollars(sold * TicketPrice - paid);
    case DisplaySlot::L_Profit_Percent: return percent(sold * TicketPrice - paid, sold);
    case DisplaySlot::L_Win_Box: return std::to_string(WinnerTotal);
    case DisplaySlot::L_Winners: return std::to_string(winners);
    case DisplaySlot::L_Win_Remaining: return std::to_string(winnersLeft);
    case DisplaySlot::L_Winners_Percent: return percent(winners, sold);
    case DisplaySlot::L_WinRem_Percent: return winnersLeftPercent();
    case DisplaySlot::L_Odds: return winners < WinnerTotal ? " 1 in " + RatioText(remaining, winnersLeft, separator) : "0";
    case DisplaySlot::L_Odds_Percent: return winnersLeftPercent();
    }
    return {};
}
