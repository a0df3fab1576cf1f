#include "front/texts.h"

#include "core/displays.h"
#include "core/prizeschedule.h"

std::string BuyCaption(int position)
{
    // TRANSLATORS: the Buy button's caption, beside a 32-pixel picture at 11
    // pixels; English keeps "tickets" for every count from 2 to 100.
    return position == 1 ? std::string(Tr("Buy a Ticket"))
                         : Format(TrN("Buy %1$d tickets.", "Buy %1$d tickets.", unsigned(position)), position);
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
    const int winnersLeft = WinnerTotal - box.WinnersSold;
    // TRANSLATORS: what screen readers hear after a purchase: %1$s is
    // "N tickets left", %2$s "N winning tickets left".
    return text
        + Format(Tr("%1$s, %2$s."),
                 Format(TrN("%1$d ticket left", "%1$d tickets left", unsigned(box.TicketsRemaining)),
                        box.TicketsRemaining),
                 Format(TrN("%1$d winning ticket left", "%1$d winning tickets left", unsigned(winnersLeft)),
                        winnersLeft));
}

std::string NewBoxAnnouncement()
{
    return Format(Tr("A new box of %1$d tickets with %2$d winners is open."), BoxSize, WinnerTotal);
}

std::string PayoutDescription()
{
    std::string list;
    for (const PrizeTier& t : PrizeSchedule) {
        if (t.prize == 0)
            continue;
        if (!list.empty())
            list += ", ";
        // TRANSLATORS: one prize of the poster read aloud, "$100: 1 ticket";
        // %1$s is the prize as the message "$%1$d" writes it.
        list += Format(TrN("%1$s: %2$d ticket", "%1$s: %2$d tickets", unsigned(t.tickets)), AmountText(t.prize),
                       t.tickets);
    }
    // TRANSLATORS: the payout poster read aloud; %2$s is the list of prizes.
    return Format(Tr("Prizes in a box of %1$d tickets: %2$s"), BoxSize, list);
}

std::string BoardDescription(const TicketBox& box)
{
    return Format(Tr("%1$d of %2$d tickets left, %3$d of %4$d winning tickets left"), box.TicketsRemaining, BoxSize,
                  WinnerTotal - box.WinnersSold, WinnerTotal);
}

std::string GraphDescription(std::string_view lastFigure, const TicketBox& box)
{
    const int sold = TicketsSold(box);
    if (sold == 0)
        return std::string(Tr("No tickets sold yet"));
    return Format(TrN("Last point %1$s, after %2$d ticket sold", "Last point %1$s, after %2$d tickets sold",
                      unsigned(sold)),
                  lastFigure, sold);
}
