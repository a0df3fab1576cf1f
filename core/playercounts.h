#pragma once

#include "core/bigcount.h"
#include "core/playerchances.h"
#include "core/prizeschedule.h"

#include <array>
#include <cstdint>
#include <vector>

// The exact counts behind PlayerChances, and the chances worked out from
// them. The table ChancesFor reads is made from these at build time.

// All the prizes of a box together.
inline constexpr int BoxPrizes = 360;

// How many sets of tickets from a full box win each prize total, 0 to
// BoxPrizes dollars.
using PrizeCounts = std::array<BigCount, BoxPrizes + 1>;

// For 1 to most tickets, at index tickets - 1. Counting for every number of
// tickets at once costs no more than for the largest.
std::vector<PrizeCounts> CountPrizeTotals(int most);

// The chances of a player of tickets, from counts for that many. The columns
// are written to columns, which must hold MaxPlayerGain(tickets) + tickets + 1
// and outlive the result.
PlayerChances ChancesFromCounts(int tickets, const PrizeCounts& counts, std::span<std::uint16_t> columns);
