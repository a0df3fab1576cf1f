#include "core/purchase.h"

#include "core/random.h"

#include <string>

namespace {

constexpr std::array FirstRefresh{
    DisplaySlot::L_Box, DisplaySlot::L_Sold, DisplaySlot::L_Remaining,
    DisplaySlot::L_Sold_Percent, DisplaySlot::L_Remaining_Percent, DisplaySlot::L_Income,
    DisplaySlot::L_Prizes, DisplaySlot::L_Prizes_Percent, DisplaySlot::L_Profit,
    DisplaySlot::L_Profit_Percent, DisplaySlot::L_Win_Box, DisplaySlot::L_Winners,
};
constexpr std::array SecondRefresh{
    DisplaySlot::L_Win_Remaining, DisplaySlot::L_Winners_Percent, DisplaySlot::L_WinRem_Percent,
    DisplaySlot::L_Odds, DisplaySlot::L_Odds_Percent,
};

void SellOne(TicketBox& box, BoxView& view, std::string_view separator)
{
    const int index = DrawTicket(box);
    box.TicketsRemaining -= 1;

    const TicketCode code = box.TicketCodes[index];
    const bool wins = code <= LastWinningCode;
    if (!wins) {
        view.SetDisplay(DisplaySlot::Label2, std::string(LoserQuips[Random(int(LoserQuips.size()))]));
    } else {
        const int prize = PrizeForCode(code);
        view.SetDisplay(DisplaySlot::Label2, "You won $" + std::to_string(prize));
        box.PrizesPaid += prize;
        box.WinnersSold += 1;
    }

    for (DisplaySlot slot : FirstRefresh)
        view.SetDisplay(slot, AfterSaleText(slot, box, separator));
    // The notice comes while the winners-left display still shows the last
    // winner, before the rest of the statistics catch up.
    if (wins && box.WinnersSold == WinnerTotal)
        view.ShowNotice("There are " + std::to_string(box.TicketsRemaining)
                        + " tickets remaining, but NO more winning tickets!");
    for (DisplaySlot slot : SecondRefresh)
        view.SetDisplay(slot, AfterSaleText(slot, box, separator));

    view.PlotSale();
    // Marked sold only now: a repaint while the last-winner notice is open
    // shows the board as it was before this ticket.
    box.SoldFlags[index] += 1;
    box.TicketCodes[index] += 1;
    view.PaintBoard();
}

} // namespace

void BuyTickets(TicketBox& box, BoxView& view, int count, std::string_view separator)
{
    for (int i = 0; i < count && box.TicketsRemaining > 0; ++i)
        SellOne(box, view, separator);
    if (box.TicketsRemaining == 0)
        view.ShowNotice(std::string(SoldOutNotice));
}
