#pragma once

#include "core/playerchances.h"

#include <array>

// The chances for 1 to MaxPlayerTickets tickets, at index tickets - 1,
// written at build time by core/tools/playertable.cpp.
extern const std::array<PlayerChances, MaxPlayerTickets> PlayerChancesTable;
