#include "core/purchase.h"

#include "core/random.h"

#include <string>

namespace {

// first and last: whether this ticket is the first or the last the run
// means to sell.
void SellOne(TicketBox& box, BoxView& view, const DecimalSeparator& separator, StatisticTexts wanted, bool first,
             bool last)
{
    const int index = DrawTicket(box);
    box.TicketsRemaining -= 1;

    const TicketCode code = box.TicketCodes[index];
    const bool wins = code <= LastWinningCode;
    int prize = 0;
    if (!wins) {
        view.SetDisplay(DisplaySlot::Label2, LoserQuips[Random(int(LoserQuips.size()))]);
    } else {
        prize = PrizeForCode(code);
        // TRANSLATORS: the outcome line after a winning ticket, centred in
        // 268 pixels; %1$d is the prize in dollars, up to 100. Write the
        // amount as the message "$%1$d" writes it in your language, no-break
        // space included ("Vous avez gagné 100 $").
        const auto [before, after] = SplitAtPlace(Tr("You won $%1$d"));
        TextBuilder outcome;
        outcome << before << prize << after;
        view.SetDisplay(DisplaySlot::Label2, outcome.View());
        box.PrizesPaid += prize;
        box.WinnersSold += 1;
    }

    // The statistics follow in slot order. The notice comes while the
    // winners-left display still shows the last winner, before the rest of
    // them catch up; it changes nothing in the box.
    const bool notice = wins && box.WinnersSold == WinnerTotal;
    if (wanted == StatisticTexts::EveryTicket || notice || last || box.TicketsRemaining == 0) {
        const DisplayTexts texts = AfterSaleTexts(box, separator);
        auto show = [&](const DisplayTexts& source, DisplaySlot begin, DisplaySlot end) {
            for (int i = int(begin); i <= int(end); ++i)
                view.SetDisplay(DisplaySlot(i), source[i].View());
        };
        show(texts, DisplaySlot::L_Box, DisplaySlot::L_Winners);
        if (notice) {
            // Those yet to catch up show the ticket before, which a view told
            // only at notices has not been told of, unless it was the last
            // run's end.
            if (wanted == StatisticTexts::AtNoticesAndEnd && !first) {
                TicketBox before = box;
                before.TicketsRemaining += 1;
                before.WinnersSold -= 1;
                before.PrizesPaid -= prize;
                show(AfterSaleTexts(before, separator), DisplaySlot::L_Win_Remaining, DisplaySlot::L_Odds_Percent);
            }
            // TRANSLATORS: a notice once the last winning ticket is sold; %1$d is
            // the tickets left. English keeps "tickets" for every count.
            view.ShowNotice(Format(TrN("There are %1$d tickets remaining, but NO more winning tickets!",
                                       "There are %1$d tickets remaining, but NO more winning tickets!",
                                       box.TicketsRemaining),
                                   box.TicketsRemaining));
        }
        show(texts, DisplaySlot::L_Win_Remaining, DisplaySlot::L_Odds_Percent);
    }

    view.PlotSale();
    // Marked sold only now: a repaint while the last-winner notice is open
    // shows the board as it was before this ticket.
    box.SoldFlags[index] += 1;
    box.TicketCodes[index] += 1;
    view.PaintBoard();
}

// An int prize has at most 11 characters with its sign.
static_assert(TextBuilder::Holds(LongestForm("You won $%1$d") - 4, 11));

} // namespace

void BuyTickets(TicketBox& box, BoxView& view, int count, std::string_view separator, StatisticTexts texts)
{
    const DecimalSeparator decimal(separator);
    for (int i = 0; i < count && box.TicketsRemaining > 0; ++i)
        SellOne(box, view, decimal, texts, i == 0, i == count - 1);
    if (box.TicketsRemaining == 0)
        view.ShowNotice(std::string(SoldOutNotice));
}
