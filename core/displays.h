#pragma once

#include "core/catalogue.h"
#include "core/textbuilder.h"
#include "core/ticketbox.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// The 18 text displays of the window, named like the labels that show them.
enum class DisplaySlot {
    Label2,
    L_Box,
    L_Sold,
    L_Remaining,
    L_Sold_Percent,
    L_Remaining_Percent,
    L_Income,
    L_Prizes,
    L_Prizes_Percent,
    L_Profit,
    L_Profit_Percent,
    L_Win_Box,
    L_Winners,
    L_Win_Remaining,
    L_Winners_Percent,
    L_WinRem_Percent,
    L_Odds,
    L_Odds_Percent,
};
inline constexpr int DisplaySlotCount = 18;

std::string_view DisplaySlotName(DisplaySlot slot);

struct DisplayText {
    DisplaySlot slot;
    Message text;
};

// An amount of money as the current language writes it: "$150", "$-60" in
// English, "150 $" in French. Every amount the program shows or says goes
// through this one message, so that its catalogue places the sign.
// TRANSLATORS: an amount in dollars, %1$d the number of dollars (negative
// too: "$-60"): the income, prizes and profit displays, the poster's
// amounts and what screen readers hear. Place the sign as your language
// writes it, with a no-break space (U+00A0) where it takes a space:
// "%1$d $" gives "150 $" and "-60 $". Keep it short: the widest, "$-274"
// (41 pixels), has 68 up to the percentage beside it.
inline constexpr Message AmountMessage = N_("$%1$d");

std::string AmountText(int dollars);

// The texts of a new box, in the order they are set.
const std::array<DisplayText, DisplaySlotCount>& InitialDisplays();

// The text of a statistic display after a sale (at least one ticket sold).
// The decimal separator is the caller's locale's, as UTF-8, here and below;
// an empty one, or one longer than MaxSeparatorBytes, gives a full stop.
std::string AfterSaleText(DisplaySlot slot, const TicketBox& box, std::string_view separator = ".");

// All those texts at once, indexed by slot (Label2's is empty), for a caller
// that shows them without a copy.
using DisplayTexts = std::array<TextBuilder, DisplaySlotCount>;
DisplayTexts AfterSaleTexts(const TicketBox& box, const DecimalSeparator& separator);

// numerator / denominator, already multiplied by 100, as "00.00%": rounded
// on the exact ratio to two decimals, halves away from zero.
std::string PercentText(std::int64_t numerator, std::int64_t denominator, std::string_view separator = ".");

// numerator / denominator as "#0.##": rounded like PercentText, trailing
// zeros dropped.
std::string RatioText(std::int64_t numerator, std::int64_t denominator, std::string_view separator = ".");
