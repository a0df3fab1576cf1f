#include "core/ticketbox.h"

#include "core/random.h"

void ResetBox(TicketBox& box)
{
    box.WinnersSold = 0;
    box.PrizesPaid = 0;
    box.TicketsRemaining = BoxSize;
    box.SoldFlags.fill(0);
    // The box is not shuffled: each tier keeps its fixed positions, and chance
    // enters only through the draw.
    for (const PrizeTier& tier : PrizeSchedule)
        for (int p = tier.firstPosition; p <= tier.lastPosition; ++p)
            box.TicketCodes[p] = tier.unsoldCode;
}

int DrawTicket(const TicketBox& box)
{
    return DrawTicket(box, ProgramGenerator());
}

int DrawTicket(const TicketBox& box, RandomGenerator& generator)
{
    int index;
    do
        index = generator.Random(BoxSize);
    while (box.SoldFlags[index] != 0);
    return index;
}

int PrizeForCode(TicketCode code)
{
    for (const PrizeTier& tier : PrizeSchedule)
        if (tier.unsoldCode == code)
            return tier.prize;
    return 0;
}
