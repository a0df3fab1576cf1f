#pragma once

#include "core/prizeschedule.h"

#include <array>
#include <cstdint>
#include <span>

// What buying some tickets does for one player, exactly. Every order of sale
// is equally likely, so the tickets one player buys in a row, at any moment
// and without looking at what has sold, are that many tickets drawn from all
// BoxSize: their chances are counts of combinations over C(BoxSize, n). They
// are the same for every box, and worked out once at build time into a table.

inline constexpr int MaxPlayerTickets = 100;

// The most a player's tickets can hold, less what they cost: the best prizes
// first (+$99 for one ticket, +$274 from 36 to 86 tickets).
constexpr int MaxPlayerGain(int tickets)
{
    int gain = -tickets * TicketPrice, left = tickets;
    for (const PrizeTier& tier : PrizeSchedule) {
        const int taken = left < tier.tickets ? left : tier.tickets;
        gain += taken * tier.prize;
        left -= taken;
    }
    return gain;
}
inline constexpr int MaxAnyPlayerGain = 360 - WinnerTotal * TicketPrice;
// Net results run from -MaxPlayerTickets to MaxAnyPlayerGain dollars.
inline constexpr int PlayerResultCount = MaxPlayerTickets + MaxAnyPlayerGain + 1;

enum class PlayerOutcome {
    Ahead,   // back more than the tickets cost
    Even,    // back exactly what they cost
    Behind,  // back less, winning nothing included
    Nothing, // those behind whose tickets all lose
};
inline constexpr int PlayerOutcomeCount = 4;

// A share of players in hundredths of a percent, rounded half away from zero
// on the exact ratio.
struct RoundedShare {
    std::int32_t hundredths = 0;
    // Whether the exact share is above zero: one that rounds to 0 is still
    // "under 0.01%".
    bool nonzero = false;

    bool operator==(const RoundedShare&) const = default;
};

// The fixed ranges of net results, in dollars, that the chart's text
// equivalent gives shares for, the same at every width. A range is clipped to
// the results a player can have, and left out where none lie in it.
struct ResultRange {
    int lowest, highest;
};
inline constexpr std::array<ResultRange, 9> TextRanges{{
    {-MaxPlayerTickets, -51},
    {-50, -21},
    {-20, -11},
    {-10, -1},
    {0, 0},
    {1, 10},
    {11, 50},
    {51, 100},
    {101, MaxAnyPlayerGain},
}};

struct PlayerChances {
    int tickets = 0;
    std::array<RoundedShare, PlayerOutcomeCount> shares{};
    // The exact average net result, in cents (it is -10 cents a ticket).
    std::int32_t averageCents = 0;
    // The net results a player can have: -tickets to MaxPlayerGain(tickets).
    int lowest = 0, highest = 0;
    // The most likely net result and its share.
    int mostLikely = 0;
    RoundedShare mostLikelyShare{};
    // For each whole-dollar result from lowest to highest, its share as a
    // fraction of the most likely one's, 0 to ColumnFull, rounded.
    std::span<const std::uint16_t> columns;
    // The shares of TextRanges, in its order (zero for a range left out).
    std::array<RoundedShare, TextRanges.size()> rangeShares{};
};
inline constexpr std::uint16_t ColumnFull = 65535;

// For 1 to MaxPlayerTickets tickets.
const PlayerChances& ChancesFor(int tickets);
