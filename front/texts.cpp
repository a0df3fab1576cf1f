#include "front/texts.h"

#include "core/prizeschedule.h"

std::string BuyCaption(int position)
{
    return position == 1 ? "Buy a Ticket" : "Buy " + std::to_string(position) + " tickets.";
}

std::string CountOf(int count, std::string_view noun)
{
    return std::to_string(count) + ' ' + std::string(noun) + (count == 1 ? "" : "s");
}

std::string RunAnnouncement(std::string_view outcome, int sold, const TicketBox& box)
{
    std::string text;
    if (sold > 0) {
        text = outcome;
        if (!text.ends_with('.') && !text.ends_with('!') && !text.ends_with('?'))
            text += '.';
        text += ' ';
    }
    return text + CountOf(box.TicketsRemaining, "ticket") + " left, "
        + CountOf(WinnerTotal - box.WinnersSold, "winning ticket") + " left.";
}

std::string NewBoxAnnouncement()
{
    return "A new box of " + std::to_string(BoxSize) + " tickets with " + std::to_string(WinnerTotal)
        + " winners is open.";
}

std::string PayoutDescription()
{
    std::string text = "Prizes in a box of " + std::to_string(BoxSize) + " tickets: ";
    bool first = true;
    for (const PrizeTier& t : PrizeSchedule) {
        if (t.prize == 0)
            continue;
        if (!first)
            text += ", ";
        first = false;
        text += '$' + std::to_string(t.prize) + ": " + CountOf(t.tickets, "ticket");
    }
    return text;
}

std::string BoardDescription(const TicketBox& box)
{
    return std::to_string(box.TicketsRemaining) + " of " + std::to_string(BoxSize) + " tickets left, "
        + std::to_string(WinnerTotal - box.WinnersSold) + " of " + std::to_string(WinnerTotal)
        + " winning tickets left";
}

std::string GraphDescription(std::string_view lastFigure, const TicketBox& box)
{
    const int sold = TicketsSold(box);
    if (sold == 0)
        return "No tickets sold yet";
    return "Last point " + std::string(lastFigure) + ", after " + CountOf(sold, "ticket") + " sold";
}
