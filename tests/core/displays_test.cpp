/*
 * Checks the wording and rounding of the figures shown for a ticket box. The tests go from the
 * bare number formatters, PercentText and RatioText, to AfterSaleText, which picks the figure for
 * one display out of a box's counters. Most of them walk a table of cases and name the failing
 * case in the message. The current language is state shared by the tests, and the expected words
 * are English unless a test sets another language.
 */
#include "core/displays.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Only the counters matter to the texts.
TicketBox BoxAfter(int sold, int winnersSold, int prizesPaid)
{
    TicketBox box;
    ResetBox(box);
    // The box keeps what remains, not what was sold, so 1 sold is stored as 399 remaining. The
    // fields not set here keep what ResetBox gave them.
    box.TicketsRemaining = BoxSize - sold;
    box.WinnersSold = winnersSold;
    box.PrizesPaid = prizesPaid;
    return box;
}

// Two bytes in UTF-8, so code that takes a separator for a single char fails the cases that use
// it.
const char* const ArabicSeparator = "\u066B";

} // namespace

TEST(Displays, NewBoxTextsInOrder)
{
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Label2", "Ok, let's go!!"}, {"L_Box", "400"}, {"L_Sold", "000"}, {"L_Remaining", "400"},
        {"L_Sold_Percent", "Hello"}, {"L_Remaining_Percent", "Hello"}, {"L_Income", "00000"},
        {"L_Prizes", "00000"}, {"L_Prizes_Percent", "Hello"}, {"L_Profit", "00000"},
        {"L_Profit_Percent", "Hello"}, {"L_Win_Box", "86"}, {"L_Winners", "00"},
        {"L_Win_Remaining", "86"}, {"L_Winners_Percent", "Hello"}, {"L_WinRem_Percent", "Hello"},
        {"L_Odds", "Good"}, {"L_Odds_Percent", "Hello"}};
    const auto& initial = InitialDisplays();
    // Stops the test on a different count, as the loop below indexes both lists by the same i. The
    // comparison is by position, so the order of the displays is checked too.
    ASSERT_EQ(initial.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(DisplaySlotName(initial[i].slot), expected[i].first);
        EXPECT_EQ(initial[i].text, expected[i].second);
    }
}

TEST(Displays, PercentTextRoundsTheExactRatio)
{
    struct Case { std::int64_t num, den; const char* sep; std::string text; };
    // The quotient is the percentage itself, not a share of one: 25 / 100 reads 00.25%. Halves
    // round away from zero, so 2100 / 160 = 13.125 gives 13.13 and its negative -13.13. The whole
    // part has at least two digits, not counting the sign, as in -04.00%. A negative value that
    // rounds to zero loses its sign: -1 / 1000 reads 00.00%.
    const std::vector<Case> cases{
        {25, 100, ".", "00.25%"}, {2150, 100, ".", "21.50%"}, {100, 1, ".", "100.00%"},
        {-4, 1, ".", "-04.00%"}, {-400, 1, ".", "-400.00%"}, {2100, 160, ".", "13.13%"},
        {2300, 160, ".", "14.38%"}, {-2100, 160, ".", "-13.13%"}, {10000, 1, ".", "10000.00%"},
        {1, 1000, ".", "00.00%"}, {-1, 1000, ".", "00.00%"}, {5, 1000, ".", "00.01%"},
        {8600, 399, ".", "21.55%"}, {39900, 400, ".", "99.75%"}, {0, 7, ".", "00.00%"},
        {2150, 100, ",", "21,50%"}, {-400, 1, ArabicSeparator, "-400\u066B00%"},
        // rounding up into three whole digits
        {99995, 1000, ".", "100.00%"}, {-99995, 1000, ".", "-100.00%"},
        // far beyond any box, where 32 bits would not do
        {123456789012345, 1, ".", "123456789012345.00%"},
        {-123456789012345, 7, ArabicSeparator, "-17636684144620\u066B71%"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PercentText(c.num, c.den, c.sep), c.text) << c.num << " / " << c.den;
}

TEST(Displays, RatioTextDropsTrailingZeros)
{
    struct Case { std::int64_t num, den; const char* sep; std::string text; };
    // Two decimals at most, halves up: 197 / 40 = 4.925 gives 4.93. Zeros are dropped only from
    // the end of the decimals, so 21 / 20 stays 1.05 and 10 stays 10. When no decimal is left the
    // separator goes as well: 199 / 200 = 0.995 rounds to 1.00 and reads 1. The smallest quotient
    // that still shows is 1 / 200, as 0.01.
    const std::vector<Case> cases{
        {400, 86, ".", "4.65"}, {399, 86, ".", "4.64"}, {197, 40, ".", "4.93"}, {5, 2, ".", "2.5"},
        {10, 1, ".", "10"}, {1, 1, ".", "1"}, {21, 20, ".", "1.05"}, {199, 200, ".", "1"},
        {1133, 100, ".", "11.33"}, {5, 2, ",", "2,5"}, {197, 40, ArabicSeparator, "4\u066B93"},
        {1, 200, ".", "0.01"}, {1, 201, ".", "0"}, {-5, 2, ".", "-2.5"},
        {123456789012345, 100, ",", "1234567890123,45"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RatioText(c.num, c.den, c.sep), c.text) << c.num << " / " << c.den;
}

TEST(Displays, AfterSaleTexts)
{
    using S = DisplaySlot;
    struct Case { int sold, winners, paid; S slot; std::string text; };
    // Each ticket brings in $1, so profit is sold minus paid: 1 - 5 gives $-4, which is -400% of
    // the income. L_Winners_Percent divides by the tickets sold, L_WinRem_Percent and the odds by
    // those left: after one loser, 86 / 399 is 21.55% and 399 / 86 is 4.64. With 203 sold and 46
    // winners among them, 197 tickets hold 40 winners, the half 4.925. At 314 sold without a
    // winner, all the losers are gone and the odds are 1 in 1.
    const std::vector<Case> cases{
        // the first ticket of a box, a loser
        {1, 0, 0, S::L_Box, "400"}, {1, 0, 0, S::L_Sold, "1"}, {1, 0, 0, S::L_Remaining, "399"},
        {1, 0, 0, S::L_Sold_Percent, "00.25%"}, {1, 0, 0, S::L_Remaining_Percent, "99.75%"},
        {1, 0, 0, S::L_Income, "$1"}, {1, 0, 0, S::L_Prizes, "$0"},
        {1, 0, 0, S::L_Prizes_Percent, "00.00%"}, {1, 0, 0, S::L_Profit, "$1"},
        {1, 0, 0, S::L_Profit_Percent, "100.00%"}, {1, 0, 0, S::L_Win_Box, "86"},
        {1, 0, 0, S::L_Winners, "0"}, {1, 0, 0, S::L_Win_Remaining, "86"},
        {1, 0, 0, S::L_Winners_Percent, "00.00%"}, {1, 0, 0, S::L_WinRem_Percent, "21.55%"},
        {1, 0, 0, S::L_Odds, " 1 in 4.64"}, {1, 0, 0, S::L_Odds_Percent, "21.55%"},
        // the first ticket a $5 winner
        {1, 1, 5, S::L_Prizes, "$5"}, {1, 1, 5, S::L_Prizes_Percent, "500.00%"},
        {1, 1, 5, S::L_Profit, "$-4"}, {1, 1, 5, S::L_Profit_Percent, "-400.00%"},
        {1, 1, 5, S::L_Winners_Percent, "100.00%"},
        // exact halves
        {160, 10, 21, S::L_Prizes_Percent, "13.13%"}, {160, 10, 23, S::L_Prizes_Percent, "14.38%"},
        {203, 46, 200, S::L_Odds, " 1 in 4.93"},
        // a full box
        {400, 86, 360, S::L_Prizes_Percent, "90.00%"}, {400, 86, 360, S::L_Profit, "$40"},
        {400, 86, 360, S::L_Profit_Percent, "10.00%"}, {400, 86, 360, S::L_Winners_Percent, "21.50%"},
        {400, 86, 360, S::L_WinRem_Percent, "00.00%"}, {400, 86, 360, S::L_Odds_Percent, "00.00%"},
        {400, 86, 360, S::L_Odds, "0"}, {400, 86, 360, S::L_Remaining, "0"},
        // all winners gone, tickets left
        {250, 86, 360, S::L_Odds, "0"}, {250, 86, 360, S::L_WinRem_Percent, "00.00%"},
        // only winners left
        {314, 0, 0, S::L_Odds, " 1 in 1"}, {314, 0, 0, S::L_WinRem_Percent, "100.00%"},
    };
    // No separator is passed, so these cases also fix the default one, a full stop.
    for (const Case& c : cases)
        EXPECT_EQ(AfterSaleText(c.slot, BoxAfter(c.sold, c.winners, c.paid)), c.text)
            << DisplaySlotName(c.slot) << " after " << c.sold << " sold, " << c.winners << " winners, $" << c.paid;
}

TEST(Displays, AfterSaleTextsUseTheGivenSeparatorWhole)
{
    const TicketBox box = BoxAfter(1, 0, 0);
    EXPECT_EQ(AfterSaleText(DisplaySlot::L_Sold_Percent, box, ","), "00,25%");
    // The two-byte mark has to survive inside a phrase as well as in a bare percentage.
    EXPECT_EQ(AfterSaleText(DisplaySlot::L_Odds, box, ArabicSeparator), " 1 in 4\u066B64");
    EXPECT_EQ(AfterSaleText(DisplaySlot::L_WinRem_Percent, box, ArabicSeparator), "21\u066B55%");
    // A sold-out box has nothing left to divide by: its zero takes the mark
    // too, in both displays that show it.
    const TicketBox soldOut = BoxAfter(400, 86, 360);
    for (const DisplaySlot slot : {DisplaySlot::L_WinRem_Percent, DisplaySlot::L_Odds_Percent})
        EXPECT_EQ(AfterSaleText(slot, soldOut, ","), "00,00%") << DisplaySlotName(slot);
}

TEST(Displays, SeparatorsUpToTheirLimitAreKeptWholeOthersGiveAFullStop)
{
    std::string longest;
    // Each round adds two bytes, so the loop could overshoot an odd limit; the assertion after it
    // makes sure that the length is exactly the limit and not one more.
    while (longest.size() < MaxSeparatorBytes)
        longest += ArabicSeparator;
    ASSERT_EQ(longest.size(), MaxSeparatorBytes);
    // A sign, fourteen whole digits and the longest separator together: nothing may be cut off at
    // either end.
    EXPECT_EQ(PercentText(-123456789012345, 7, longest), "-17636684144620" + longest + "71%");
    EXPECT_EQ(RatioText(123456789012345, 100, longest), "1234567890123" + longest + "45");
    EXPECT_EQ(AfterSaleText(DisplaySlot::L_Odds, BoxAfter(1, 0, 0), longest), " 1 in 4" + longest + "64");

    // One byte over the limit, and no bytes at all: both fall back to the full stop rather than
    // being shortened or left out. 1 / 8 = 0.125 also rounds its half up, to 00.13%.
    for (const std::string& odd : {longest + ",", std::string()}) {
        EXPECT_EQ(PercentText(1, 8, odd), "00.13%");
        EXPECT_EQ(RatioText(5, 2, odd), "2.5");
        EXPECT_EQ(AfterSaleText(DisplaySlot::L_Odds, BoxAfter(1, 0, 0), odd), " 1 in 4.64");
    }
}

// Each catalogue places the sign: French and German after the figure with a
// no-break space, English and Spanish before it, a minus sign always first.
TEST(Displays, AmountsTakeTheLanguagesForm)
{
    struct Case { const char* code; DisplaySlot slot; int sold, winners, paid; std::string text; };
    // Looks like a plain space in a failure message, but the comparison tells them apart.
    const std::string nbsp = "\u00A0";
    using S = DisplaySlot;
    // The three counters make the amounts: 86 sold and 360 paid is a profit of 86 - 360 = -274,
    // and 1 sold with 5 paid is -4.
    const std::vector<Case> cases{
        {"en", S::L_Profit, 86, 86, 360, "$-274"}, {"es", S::L_Profit, 86, 86, 360, "$-274"},
        {"fr", S::L_Profit, 86, 86, 360, "-274" + nbsp + "$"}, {"de", S::L_Profit, 1, 1, 5, "-4" + nbsp + "$"},
        {"fr", S::L_Income, 400, 86, 360, "400" + nbsp + "$"}, {"de", S::L_Prizes, 400, 86, 360, "360" + nbsp + "$"},
        {"es", S::L_Income, 150, 20, 90, "$150"}, {"fr", S::L_Prizes, 1, 0, 0, "0" + nbsp + "$"},
    };
    for (const Case& c : cases) {
        SetLanguage(c.code);
        EXPECT_EQ(AfterSaleText(c.slot, BoxAfter(c.sold, c.winners, c.paid)), c.text)
            << c.code << ' ' << DisplaySlotName(c.slot);
        // Whichever display the case names, its counters also give a profit, so AmountText is
        // compared with the L_Profit text in the case's language every time.
        EXPECT_EQ(AmountText(c.sold - c.paid), AfterSaleText(S::L_Profit, BoxAfter(c.sold, c.winners, c.paid)))
            << c.code;
    }
    // The language outlives the test, and other tests expect English. The checks above are
    // EXPECTs, which carry on after a failure, so this line is still reached.
    SetLanguage("en");
}
