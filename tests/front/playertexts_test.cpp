/*
 * Checks the player side's sentences word for word: the figures' accessible names, the captions
 * that depend on counts, and the chart's text equivalent. Two helpers build exact chances and a
 * tally by hand, so that the figures' percentages can be worked out from the numbers given here.
 * The chart's text is instead read from the chances that ChancesFor gives, for one ticket and for
 * twenty.
 */
#include "front/playertexts.h"

#include "core/displays.h"
#include "core/playertexts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Twenty tickets as the view shows them, and a thousand boxes sold to
// players who bought 20 each.
PlayerChances TwentyTickets()
{
    PlayerChances chances;
    chances.tickets = 20;
    // Shares are in hundredths of a percent, so 2496 reads 24.96%, and averageCents below, -200,
    // reads $-2.00.
    chances.shares = {{{2496, true}, {0, false}, {0, false}, {0, false}}};
    chances.averageCents = -200;
    return chances;
}

PlayerTally ThousandBoxes()
{
    PlayerTally tally = NewTally(20);
    tally.boxes = 1000;
    tally.players = 20000;
    // The outcomes add up to the 20,000 players: 4942 of them is 24.71%, 15058 is 75.29%. The net
    // below, -39600 dollars over the same players, averages $-1.98.
    tally.outcomes = {4942, 0, 15058, 0};
    tally.netDollars = -39600;
    return tally;
}

TEST(PlayerTexts, FiguresReadCaptionThenExactThenAmongTheBoxesSold)
{
    const PlayerChances chances = TwentyTickets();
    const PlayerTally thousand = ThousandBoxes();
    PlayerTally one = thousand;
    // The players and outcomes stay as they were, so the percentages do too; the wording changes
    // to "1 box".
    one.boxes = 1;
    PlayerTally none = thousand;
    // No boxes must read as no tally at all, even though players and outcomes are still filled in.
    none.boxes = 0;
    const struct {
        const PlayerTally* tally;
        int figure;
        // Replaces the decimal mark alone: with a comma, 24.96% becomes 24,96%, while the
        // thousands in "1,000 boxes" keep theirs.
        std::string_view separator;
        std::string name;
    } cases[] = {
        {&thousand, 0, ".", "Come out ahead: 24.96%, in 1,000 boxes 24.71%"},
        {&thousand, 0, ",", "Come out ahead: 24,96%, in 1,000 boxes 24,71%"},
        {&thousand, 4, ".", "Average result: $-2.00, in 1,000 boxes $-1.98"},
        {&one, 2, ".", "Lose money: 0.00%, in 1 box 75.29%"},
        {nullptr, 0, ".", "Come out ahead: 24.96%"},
        {&none, 4, ".", "Average result: $-2.00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FigureAccessibleName(chances, c.tally, c.figure, c.separator), c.name);
    EXPECT_EQ(FigureText(chances, 0, "."), "24.96%");
    EXPECT_EQ(SimulatedFigureText(thousand, 0, "."), "24.71%");
    EXPECT_EQ(SimulatedFigureText(thousand, 4, ","), "$-1,98");
}

TEST(PlayerTexts, TheTicketsCaptionAndTheSellersTakingsFollowTheirCounts)
{
    EXPECT_EQ(PlayerTicketsText(1), "Each player buys 1 ticket.");
    EXPECT_EQ(PlayerTicketsText(20), "Each player buys 20 tickets.");

    const struct {
        std::int64_t boxes;
        int least, most;
        std::string text;
    } cases[] = {
        {1000, 40, 40, "The seller kept $40 in every one of the 1,000 boxes."},
        {1, 40, 40, "The seller kept $40 in 1 box."},
        {1000, 38, 45, "The seller kept $38 to $45 a box in 1,000 boxes."},
        {0, 0, 0, ""},
    };
    for (const auto& c : cases) {
        PlayerTally tally = NewTally(20);
        tally.boxes = c.boxes;
        // The total is $40 a box even where least and most are 38 and 45, and the text then gives
        // the range. Equal least and most give a single amount, and no boxes give an empty text.
        tally.sellerKept = 40 * c.boxes;
        tally.sellerKeptLeast = c.least;
        tally.sellerKeptMost = c.most;
        EXPECT_EQ(SellerKeptText(tally), c.text);
    }
}

TEST(PlayerTexts, TheChartReadsItsReachableRangesClippedToTheResults)
{
    // Of the 400 tickets, 15 + 10 + 6 = 31 win $1 to $10, which is 7.75%. The last range stops at
    // $99, the highest result.
    EXPECT_EQ(ChartTextEquivalent(ChancesFor(1), "."),
              "Net results from $-1 to $99. The most likely, $-1, comes to 78.50% of players.\n"
              "$-1: 78.50%\n"
              "Break even: 12.50%\n"
              "$1 to $10: 7.75%\n"
              "$11 to $50: 1.00%\n"
              "$51 to $99: 0.25%");

    // Twenty tickets reach from -$20 to +$255: every range from -$20 up.
    const PlayerChances& twenty = ChancesFor(20);
    // Ranges 0 and 1 lie wholly below -$20 and get no line, so the text starts at range 2; range 4
    // is breaking even. Taking the shares from the chances themselves leaves the ranges, their
    // order and the wording to be compared.
    const auto share = [&](int range) { return ShareText(twenty.rangeShares[std::size_t(range)], ","); };
    EXPECT_EQ(ChartTextEquivalent(twenty, ","),
              "Net results from $-20 to $255. The most likely, " + AmountText(twenty.mostLikely) + ", comes to " +
                  ShareText(twenty.mostLikelyShare, ",") + " of players.\n" +
                  "$-20 to $-11: " + share(2) + "\n" +
                  "$-10 to $-1: " + share(3) + "\n" +
                  "Break even: " + share(4) + "\n" +
                  "$1 to $10: " + share(5) + "\n" +
                  "$11 to $50: " + share(6) + "\n" +
                  "$51 to $100: " + share(7) + "\n" +
                  "$101 to $255: " + share(8));
}

} // namespace
