#include "core/displays.h"

#include <cassert>
#include <concepts>
#include <cstdlib>

namespace {

constexpr std::array<std::string_view, DisplaySlotCount> SlotNames{
    "Label2", "L_Box", "L_Sold", "L_Remaining", "L_Sold_Percent", "L_Remaining_Percent",
    "L_Income", "L_Prizes", "L_Prizes_Percent", "L_Profit", "L_Profit_Percent",
    "L_Win_Box", "L_Winners", "L_Win_Remaining", "L_Winners_Percent", "L_WinRem_Percent",
    "L_Odds", "L_Odds_Percent",
};

constexpr std::array<DisplayText, DisplaySlotCount> NewBoxTexts{{
    // TRANSLATORS: the outcome line of a new box, centred in 268 pixels.
    {DisplaySlot::Label2, N_("Ok, let's go!!")},
    {DisplaySlot::L_Box, "400"},
    {DisplaySlot::L_Sold, "000"},
    {DisplaySlot::L_Remaining, "400"},
    // TRANSLATORS: the percent displays of a new box: 13 pixels at most,
    // like "Hello" (about five letters).
    {DisplaySlot::L_Sold_Percent, N_("Hello")},
    {DisplaySlot::L_Remaining_Percent, N_("Hello")},
    {DisplaySlot::L_Income, "00000"},
    {DisplaySlot::L_Prizes, "00000"},
    {DisplaySlot::L_Prizes_Percent, N_("Hello")},
    {DisplaySlot::L_Profit, "00000"},
    {DisplaySlot::L_Profit_Percent, N_("Hello")},
    {DisplaySlot::L_Win_Box, "86"},
    {DisplaySlot::L_Winners, "00"},
    {DisplaySlot::L_Win_Remaining, "86"},
    {DisplaySlot::L_Winners_Percent, N_("Hello")},
    {DisplaySlot::L_WinRem_Percent, N_("Hello")},
    // TRANSLATORS: the odds display of a new box, about four letters.
    {DisplaySlot::L_Odds, N_("Good")},
    {DisplaySlot::L_Odds_Percent, N_("Hello")},
}};

// numerator / denominator in hundredths, rounded on the exact ratio with
// halves away from zero. Floating point would put the many exact halves
// (13.125, 4.925 ...) on either side. |numerator| * 200 + |denominator| must
// fit in Int.
template <std::signed_integral Int>
Int RoundedHundredths(Int numerator, Int denominator)
{
    assert(denominator != 0);
    const bool negative = (numerator < 0) != (denominator < 0);
    const Int n = std::abs(numerator) * 100, d = std::abs(denominator);
    const Int magnitude = (2 * n + d) / (2 * d);
    return negative ? -magnitude : magnitude;
}

// An amount is an int: at most 11 characters with its sign.
static_assert(TextBuilder::Holds(LongestForm(AmountMessage) - 4, 11));

void AppendAmount(TextBuilder& text, std::int32_t dollars)
{
    const auto [before, after] = SplitAtPlace(Tr(AmountMessage));
    text << before << dollars << after;
}

// The odds are a ratio of counts of at most 400 tickets: three whole
// digits, the separator and two decimals.
static_assert(TextBuilder::Holds(LongestForm(" 1 in %1$s") - 4, 3 + MaxSeparatorBytes + 2));

} // namespace

std::string_view DisplaySlotName(DisplaySlot slot)
{
    return SlotNames[static_cast<int>(slot)];
}

const std::array<DisplayText, DisplaySlotCount>& InitialDisplays()
{
    return NewBoxTexts;
}

std::string AmountText(int dollars)
{
    TextBuilder text;
    AppendAmount(text, dollars);
    return text.String();
}

std::string PercentText(std::int64_t numerator, std::int64_t denominator, std::string_view separator)
{
    TextBuilder text;
    text.Percent(RoundedHundredths(numerator, denominator), DecimalSeparator(separator));
    return text.String();
}

std::string RatioText(std::int64_t numerator, std::int64_t denominator, std::string_view separator)
{
    TextBuilder text;
    text.Ratio(RoundedHundredths(numerator, denominator), DecimalSeparator(separator));
    return text.String();
}

std::string AfterSaleText(DisplaySlot slot, const TicketBox& box, std::string_view separator)
{
    return AfterSaleTexts(box, DecimalSeparator(separator))[int(slot)].String();
}

DisplayTexts AfterSaleTexts(const TicketBox& box, const DecimalSeparator& separator)
{
    // Every count here is at most 400, so the rounding below works on at
    // most 400 * 100 * 200 + 400 and 32 bits do.
    const std::int32_t remaining = box.TicketsRemaining;
    const std::int32_t sold = TicketsSold(box);
    const std::int32_t winners = box.WinnersSold;
    const std::int32_t paid = box.PrizesPaid;
    const std::int32_t winnersLeft = WinnerTotal - winners;
    const std::int32_t profit = sold * TicketPrice - paid;
    assert(sold > 0);

    using enum DisplaySlot;
    DisplayTexts texts;
    auto text = [&texts](DisplaySlot slot) -> TextBuilder& { return texts[int(slot)]; };
    auto percent = [&](DisplaySlot slot, std::int32_t part, std::int32_t whole) {
        text(slot).Percent(RoundedHundredths(part * 100, whole), separator);
    };

    text(L_Box) << BoxSize;
    text(L_Sold) << sold;
    text(L_Remaining) << remaining;
    percent(L_Sold_Percent, sold, BoxSize);
    percent(L_Remaining_Percent, remaining, BoxSize);
    AppendAmount(text(L_Income), sold * TicketPrice);
    AppendAmount(text(L_Prizes), paid);
    percent(L_Prizes_Percent, paid, sold);
    AppendAmount(text(L_Profit), profit);
    percent(L_Profit_Percent, profit, sold);
    text(L_Win_Box) << WinnerTotal;
    text(L_Winners) << winners;
    text(L_Win_Remaining) << winnersLeft;
    percent(L_Winners_Percent, winners, sold);
    if (remaining > 0)
        percent(L_WinRem_Percent, winnersLeft, remaining);
    else
        // No ticket left to divide by: zero, with the decimal mark of the
        // other percentages.
        text(L_WinRem_Percent).Percent(0, separator);
    if (winnersLeft > 0) {
        // TRANSLATORS: the odds display, "1 in 4.64" with its leading blank;
        // %1$s is the ratio. Up to 68 pixels of room.
        const auto [before, after] = SplitAtPlace(Tr(" 1 in %1$s"));
        text(L_Odds) << before;
        text(L_Odds).Ratio(RoundedHundredths(remaining, winnersLeft), separator);
        text(L_Odds) << after;
    } else {
        text(L_Odds) << "0";
    }
    text(L_Odds_Percent) = text(L_WinRem_Percent);
    return texts;
}
