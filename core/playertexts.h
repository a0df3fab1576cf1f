#pragma once

#include "core/catalogue.h"
#include "core/playerchances.h"

#include <cstdint>
#include <string>
#include <string_view>

// The number forms of the player's side. The separator is the locale's
// decimal mark, as UTF-8, as for the statistics.

// TRANSLATORS: a share of players too small to show, on the player's side;
// %1$s is "0.01%" with your decimal mark. It has the room of "24.96%" and a
// little more: keep it short.
inline constexpr Message UnderShareMessage = N_("under %1$s");

// TRANSLATORS: a player's average result on the player's side, %1$s the
// signed amount with two decimals ("-2.00", "-0.10" with your decimal mark).
// Place the sign as the amount message "$%1$d" does, with a no-break space
// (U+00A0) where your language takes one: "%1$s $" gives "-2,00 $". Its
// room is 70 pixels at 16 pixels.
inline constexpr Message AverageMessage = N_("$%1$s");

// "9.00%", "24.96%", "100.00%": at least one whole digit, two decimals, no
// space before "%"; "under 0.01%" for a share above zero that rounds to 0.
std::string ShareText(RoundedShare share, std::string_view separator = ".");

// A count with the catalogue's group separator: "1,000" in English, "1 000"
// (a no-break space) in French.
std::string CountText(std::int64_t count);

// An amount in cents as "$-2.00", through AverageMessage.
std::string AverageText(std::int32_t cents, std::string_view separator = ".");
