/*
 * Runs BuyTickets on boxes with seeded draws and checks both of its results: the codes, flags and
 * counts left in the TicketBox, and the calls made on the view. RecordingView keeps those calls as
 * an ordered list of lines, while StandingView keeps only the label texts that stand at a notice
 * or at the end of a run. The draws and the language are state shared between tests, so each test
 * seeds before it buys, and the one that changes the language sets it back to English.
 */
#include "core/purchase.h"
#include "core/random.h"
#include "recordingview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TicketBox NewBox()
{
    TicketBox box;
    ResetBox(box);
    return box;
}

int CountStartingWith(const std::vector<std::string>& lines, const std::string& prefix)
{
    // rfind from position 0 can match only at the start of a line, so a prefix found further on
    // does not count.
    return int(std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
}

// The number of tickets left comes next in the notice, so a test that does not know it matches the
// beginning alone.
const std::string LastWinnerPrefix = "There are ";
const std::string SoldOut(SoldOutNotice);

// A box with one ticket left: position 0, the $100 winner.
TicketBox BoxWithOnlyTheTopPrizeLeft()
{
    TicketBox box = NewBox();
    for (int p = 1; p < BoxSize; ++p) {
        // A sale shows both in the flag and in the odd code, and the three counts below have to
        // agree with them: 86 - 1 = 85 winners and 360 - 100 = 260 dollars paid.
        box.SoldFlags[p] = 1;
        box.TicketCodes[p] += 1;
    }
    box.TicketsRemaining = 1;
    box.WinnersSold = 85;
    box.PrizesPaid = 260;
    return box;
}

} // namespace

TEST(BuyTickets, OneTicketReportsInTheFixedOrder)
{
    SeedRandomWith(1);
    TicketBox box = NewBox();
    RecordingView view;
    BuyTickets(box, view, 1);

    const std::vector<std::string> order{
        "Label2", "L_Box", "L_Sold", "L_Remaining", "L_Sold_Percent", "L_Remaining_Percent",
        "L_Income", "L_Prizes", "L_Prizes_Percent", "L_Profit", "L_Profit_Percent", "L_Win_Box",
        "L_Winners", "L_Win_Remaining", "L_Winners_Percent", "L_WinRem_Percent", "L_Odds",
        "L_Odds_Percent", "plot", "paint"};
    // Ends the test on a different number of calls, since the loop indexes calls by the positions
    // of order.
    ASSERT_EQ(view.calls.size(), order.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(view.calls[i].substr(0, order[i].size()), order[i]) << "call " << i;
    EXPECT_EQ(view.Last(DisplaySlot::L_Sold), "1");
    EXPECT_EQ(box.TicketsRemaining, 399);
    EXPECT_EQ(std::count(box.SoldFlags.begin(), box.SoldFlags.end(), 1), 1);
}

TEST(BuyTickets, OutcomeLineNamesThePrizeOrAQuip)
{
    // One ticket shows just one of the two outcomes, so many seeds are tried.
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        SeedRandomWith(seed);
        TicketBox box = NewBox();
        RecordingView view;
        BuyTickets(box, view, 1);
        const std::string outcome = view.Last(DisplaySlot::Label2);
        // The box was new, so a count of 1 means this ticket won and PrizesPaid is its prize
        // alone.
        if (box.WinnersSold == 1) {
            EXPECT_EQ(outcome, "You won $" + std::to_string(box.PrizesPaid));
        } else {
            EXPECT_NE(std::find(LoserQuips.begin(), LoserQuips.end(), outcome), LoserQuips.end()) << outcome;
            EXPECT_EQ(box.PrizesPaid, 0);
        }
    }
}

TEST(BuyTickets, AFullBoxPaysNinetyPercentWithEachNoticeOnce)
{
    // Runs of 1 and 100 end exactly at 400 tickets. Runs of 7 do not: 57 of them sell 399, and the
    // 58th asks for 7 and gets the one left.
    for (int count : {1, 7, 100}) {
        SeedRandomWith(1000 + count);
        TicketBox box = NewBox();
        RecordingView view;
        while (box.TicketsRemaining > 0)
            BuyTickets(box, view, count);

        EXPECT_EQ(box.WinnersSold, 86);
        EXPECT_EQ(box.PrizesPaid, 360);
        for (int p = 0; p < BoxSize; ++p) {
            EXPECT_EQ(box.TicketCodes[p] % 2, 1);
            EXPECT_EQ(box.SoldFlags[p], 1);
        }
        EXPECT_EQ(CountStartingWith(view.notices, LastWinnerPrefix), 1) << "runs of " << count;
        EXPECT_EQ(view.notices.back(), SoldOut);
        EXPECT_EQ(CountStartingWith(view.notices, SoldOut), 1);
        // A full box takes in $400 at $1 a ticket and pays $360: 360 / 400 is 90%, and the $40
        // kept is 10%.
        EXPECT_EQ(view.Last(DisplaySlot::L_Prizes_Percent), "90.00%");
        EXPECT_EQ(view.Last(DisplaySlot::L_Profit), "$40");
        EXPECT_EQ(view.Last(DisplaySlot::L_Profit_Percent), "10.00%");
        // With no tickets and no winners left there is nothing to divide by, and the odds read as
        // zero.
        EXPECT_EQ(view.Last(DisplaySlot::L_Odds), "0");
        EXPECT_EQ(view.Last(DisplaySlot::L_Odds_Percent), "00.00%");
        // Painting and plotting go by ticket, not by run: four runs of 100 still give 400 of each.
        EXPECT_EQ(CountStartingWith(view.calls, "paint"), 400);
        EXPECT_EQ(CountStartingWith(view.calls, "plot"), 400);
    }
}

TEST(BuyTickets, TheLastWinnerNoticeComesBeforeTheWinnersLeftCatchUp)
{
    SeedRandomWith(6);
    TicketBox box = NewBox();
    RecordingView view;
    // Runs of one ticket stop right at the sale of the last winner, so TicketsRemaining is still
    // the number the notice gave.
    while (box.WinnersSold < WinnerTotal)
        BuyTickets(box, view, 1);
    // If the last winner were also the last ticket, a sold-out notice would follow, and the checks
    // for a closing paint and a single notice would fail.
    ASSERT_GT(box.TicketsRemaining, 0) << "pick a seed whose last winner is not the last ticket";
    const auto notice = std::find_if(view.calls.begin(), view.calls.end(),
                                     [](const std::string& c) { return c.rfind("notice:", 0) == 0; });
    ASSERT_NE(notice, view.calls.end());
    EXPECT_EQ(*notice, "notice:There are " + std::to_string(box.TicketsRemaining)
                           + " tickets remaining, but NO more winning tickets!");
    // The notice falls between two label updates: winners sold already reads 86, and winners left
    // is set to 0 only afterwards.
    EXPECT_EQ(*(notice - 1), "L_Winners=86");
    EXPECT_EQ(*(notice + 1), "L_Win_Remaining=0");
    EXPECT_EQ(view.calls.back(), "paint");
    EXPECT_EQ(view.notices.size(), 1u);
}

// What stands on the labels whenever a user can read them: while each
// notice is open, and at the end of each run.
class StandingView : public BoxView {
public:
    // Each entry is the moment followed by all labels in slot order, so comparing two lists
    // compares everything readable at each moment.
    std::vector<std::string> seen;
    std::array<std::string, DisplaySlotCount> labels;

    // A later text replaces the earlier one in its slot, so updates overwritten before a notice or
    // the end of a run leave no trace.
    void SetDisplay(DisplaySlot slot, std::string_view text) override { labels[int(slot)] = text; }
    void ShowNotice(const std::string& text) override { Keep("notice:" + text); }
    void PlotSale() override {}
    void PaintBoard() override {}
    void Keep(const std::string& moment)
    {
        std::string line = moment;
        for (const std::string& label : labels)
            line += "|" + label;
        seen.push_back(line);
    }
};

// Told only at notices and at the end, a view shows what one told of every
// ticket shows then: runs of every length, the last winner first, last or
// inside a run, and with a comma for the decimal mark.
TEST(BuyTickets, TextsAtNoticesAndEndAreThoseOfEveryTicket)
{
    for (const int count : {1, 2, 3, 7, 13, 100}) {
        for (const std::uint64_t seed : {6u, 7u, 21u}) {
            std::vector<std::string> seen[2];
            for (const StatisticTexts texts : {StatisticTexts::EveryTicket, StatisticTexts::AtNoticesAndEnd}) {
                // Seeding again for each setting sells the same tickets in the same order, so a
                // difference can only come from when the texts are set.
                SeedRandomWith(seed);
                TicketBox box = NewBox();
                StandingView view;
                while (box.TicketsRemaining > 0) {
                    BuyTickets(box, view, count, ",", texts);
                    view.Keep("end");
                }
                // Using the setting as an index relies on its two enumerators having the values 0
                // and 1.
                seen[int(texts)] = view.seen;
            }
            EXPECT_EQ(seen[0], seen[1]) << "runs of " << count << ", seed " << seed;
        }
    }
}

TEST(BuyTickets, ARunLongerThanTheBoxSellsWhatIsLeftThenSaysSoldOut)
{
    SeedRandomWith(9);
    TicketBox box = NewBox();
    RecordingView view;
    // 37 runs of 10 sell 370 tickets and leave 30.
    for (int i = 0; i < 37; ++i)
        BuyTickets(box, view, 10);
    ASSERT_EQ(box.TicketsRemaining, 30);
    // Emptied so that the 30 paints and the one sold-out notice counted below belong to the last
    // run alone.
    view.calls.clear();
    view.notices.clear();

    BuyTickets(box, view, 100);
    EXPECT_EQ(box.TicketsRemaining, 0);
    EXPECT_EQ(CountStartingWith(view.calls, "paint"), 30);
    EXPECT_EQ(view.calls.back(), "notice:" + SoldOut);
    EXPECT_EQ(CountStartingWith(view.notices, SoldOut), 1);
}

TEST(BuyTickets, OnAnEmptyBoxOnlySaysSoldOut)
{
    SeedRandomWith(2);
    TicketBox box = NewBox();
    RecordingView view;
    BuyTickets(box, view, 100);
    BuyTickets(box, view, 100);
    BuyTickets(box, view, 100);
    BuyTickets(box, view, 100);
    // Four runs of 100 have emptied the box; the copy shows whether a further run touches any
    // code.
    const TicketBox soldOut = box;
    view.calls.clear();

    BuyTickets(box, view, 5);
    // Comparing the whole list also proves that no label, plot or paint call was made.
    EXPECT_EQ(view.calls, std::vector<std::string>{"notice:" + SoldOut});
    EXPECT_EQ(box.TicketCodes, soldOut.TicketCodes);
    EXPECT_EQ(box.PrizesPaid, 360);
}

TEST(BuyTickets, TheLastWinnerAsTheLastTicketGivesBothNotices)
{
    SeedRandomWith(4);
    TicketBox box = BoxWithOnlyTheTopPrizeLeft();
    RecordingView view;
    // Only position 0 is unsold, so the draw has one possible result whatever the seed, and the
    // run ends after one ticket.
    BuyTickets(box, view, 100);
    EXPECT_EQ(view.Last(DisplaySlot::Label2), "You won $100");
    EXPECT_EQ(box.PrizesPaid, 360);
    EXPECT_EQ(box.TicketCodes[0], 1);
    EXPECT_EQ(view.notices, (std::vector<std::string>{
        "There are 0 tickets remaining, but NO more winning tickets!", SoldOut}));
}

TEST(BuyTickets, TheOutcomeWritesThePrizeAsTheLanguageDoes)
{
    for (const auto& [code, expected] : {std::pair("fr", "Vous avez gagn\u00E9 100\u00A0$"),
                                         std::pair("de", "Gewonnen: 100\u00A0$"), std::pair("es", "Ganaste $100")}) {
        SetLanguage(code);
        SeedRandomWith(4);
        TicketBox box = BoxWithOnlyTheTopPrizeLeft();
        RecordingView view;
        BuyTickets(box, view, 1);
        EXPECT_EQ(view.Last(DisplaySlot::Label2), expected) << code;
        EXPECT_EQ(view.Last(DisplaySlot::L_Prizes), AmountText(360)) << code;
    }
    // A failed EXPECT does not leave the test, so this line is still reached and later tests find
    // English texts.
    SetLanguage("en");
}

TEST(BuyTickets, UsesTheGivenDecimalSeparator)
{
    SeedRandomWith(3);
    TicketBox box = NewBox();
    RecordingView view;
    BuyTickets(box, view, 1, "\u066B");
    // One ticket of 400 is 0.25%, written with two digits before the mark; this mark takes two
    // bytes in UTF-8.
    EXPECT_EQ(view.Last(DisplaySlot::L_Sold_Percent), "00\u066B25%");
}

TEST(BuyTickets, AnUnusableSeparatorGivesAFullStop)
{
    SeedRandomWith(3);
    TicketBox box = NewBox();
    RecordingView view;
    // One byte over the limit is enough for the whole separator to be dropped in favour of the
    // full stop.
    BuyTickets(box, view, 1, std::string(MaxSeparatorBytes + 1, ','));
    EXPECT_EQ(view.Last(DisplaySlot::L_Sold_Percent), "00.25%");
}
