/*
 * Looks up one player's precomputed chances, with the ticket count checked by an assertion.
 */
#include "core/playerchances.h"

#include "core/playertable.h"

#include <cassert>

const PlayerChances& ChancesFor(int tickets)
{
    assert(tickets >= 1 && tickets <= MaxPlayerTickets);
    return PlayerChancesTable[tickets - 1];
}
