#pragma once

#include "core/playerchances.h"
#include "core/random.h"
#include "core/ticketbox.h"

#include <array>
#include <cstdint>

// Boxes sold to the end to players who each buy the same number of tickets,
// and what those players came away with.
struct PlayerTally {
    int tickets = 1;
    std::int64_t boxes = 0;
    std::int64_t players = 0;
    std::array<std::int64_t, PlayerOutcomeCount> outcomes{};
    // The players' net results added up, in dollars.
    std::int64_t netDollars = 0;
    // How many players had each net result, indexed by result + MaxPlayerTickets.
    std::array<std::int64_t, PlayerResultCount> results{};
    // What the boxes kept (income less prizes), added up, and the least and
    // most that one box kept.
    std::int64_t sellerKept = 0;
    int sellerKeptLeast = 0, sellerKeptMost = 0;
};

// An empty tally for players who buy tickets each (1 to MaxPlayerTickets).
PlayerTally NewTally(int tickets);

// Fills box with ResetBox and sells it to the end, in purchases of
// tally.tickets drawn from generator, adding its players to tally. When
// BoxSize is not a multiple of tally.tickets, the last BoxSize mod tickets
// go to a player who is not counted.
void SellBoxToPlayers(TicketBox& box, RandomGenerator& generator, PlayerTally& tally);

// Among the tally's players, rounded as PlayerChances' shares are.
RoundedShare TallyShare(const PlayerTally& tally, PlayerOutcome outcome);
std::int32_t TallyAverageCents(const PlayerTally& tally);
