#pragma once

#include "core/prizeschedule.h"

#include <array>
#include <cstdint>

// The one box of the program. Only ResetBox and BuyTickets write it, and the
// players' sale (core/playersale.h), on its own box.
struct TicketBox {
    std::array<std::int32_t, BoxSize> TicketCodes{};
    std::array<std::int32_t, BoxSize> SoldFlags{};
    std::int32_t TicketsRemaining = 0;
    std::int32_t WinnersSold = 0;
    std::int32_t PrizesPaid = 0;
};

void ResetBox(TicketBox& box);

// A random position still in the box. The box must not be empty.
int DrawTicket(const TicketBox& box);
class RandomGenerator;
// The same, drawn from the given generator instead of the program's one.
int DrawTicket(const TicketBox& box, RandomGenerator& generator);

// The prize of an unsold winning code; 0 for any other code.
int PrizeForCode(TicketCode code);

inline int TicketsSold(const TicketBox& box) { return BoxSize - box.TicketsRemaining; }
