/*
 * Checks the heights of the two graphs after a sale, whose truncation makes them sensitive to the
 * last bit of a floating-point result. A table of known states is run through each way of
 * computing them. The fixture then builds the set of winnings a box can have paid and walks every
 * state that follows from it, comparing one computation with another and collecting the
 * differences. One test also shows that plain double and exact arithmetic would give other heights
 * in some states.
 */
#include "core/graphheights.h"

#include "core/prizeschedule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// GraphHeights, outside the unnamed one below.
void PrintTo(const GraphHeights& h, std::ostream* os)
{
    *os << "{winners " << h.winners << ", profit " << h.profit << "}";
}

namespace {

using HeightsFn = GraphHeights (*)(int, int, int);

struct NamedPath {
    const char* name;
    HeightsFn fn;
};

std::vector<NamedPath> AllPaths()
{
    std::vector<NamedPath> paths{{"HeightsAfterSale", HeightsAfterSale},
                                 {"HeightsByExactRounding", HeightsByExactRounding}};
#if STUBWELL_HAS_EXTENDED
    // Exists only where the macro is set; elsewhere the known states are checked on the other two
    // paths alone.
    paths.push_back({"HeightsByLongDouble", HeightsByLongDouble});
#endif
    return paths;
}

struct Case {
    const char* what;
    int sold, winnersSold, paid;
    GraphHeights expected;
};

TEST(GraphHeights, KnownStatesOnEveryPath)
{
    // The winners' height is twice the whole percentage of winners among the tickets left: 86 /
    // 399 gives 21, so 42. The profit's is the whole part of 80 times profit over sold: 3 sold and
    // 1 paid give 53.33, so 53. The box with nothing sold and the full one don't follow this: the
    // first is {0, 0} although 86 of 400 would give 42, the second has 10 where the formula gives
    // 8.
    const Case cases[] = {
        {"first ticket a loser: 86/399 = 21.55%", 1, 0, 0, {42, 80}},
        {"first ticket a $5 winner: profit clamps at 0", 1, 1, 5, {42, 0}},
        {"profit with a fraction", 3, 1, 1, {42, 53}},
        {"41 * 0.8 / 41 * 100 lands a hair below 80", 41, 0, 0, {46, 79}},
        {"28 winners of 200 sold: 58/200 is exactly 29%", 200, 28, 50, {58, 60}},
        {"59/100 * 100 lands a hair below 59", 300, 27, 80, {116, 58}},
        {"53/100 * 100 lands a hair below 53", 300, 33, 90, {104, 56}},
        {"every winner sold, tickets left", 390, 86, 360, {0, 6}},
        {"every winner sold, paid more than taken", 200, 86, 360, {0, 0}},
        {"only winners left: height runs past the graph", 314, 0, 0, {200, 80}},
        {"full box", 400, 86, 360, {0, 10}},
        {"nothing sold yet", 0, 0, 0, {0, 0}},
    };
    for (const NamedPath& path : AllPaths()) {
        for (const Case& c : cases) {
            EXPECT_EQ(path.fn(c.sold, c.winnersSold, c.paid), c.expected)
                << path.name << ": " << c.what << " (S=" << c.sold << " W=" << c.winnersSold
                << " P=" << c.paid << ")";
        }
    }
}

// reachable[w][p]: some w of the winning tickets pay p dollars in total.
using Reachable = std::vector<std::vector<bool>>;

Reachable ReachableWinnings()
{
    int totalPaid = 0;
    for (const PrizeTier& t : PrizeSchedule) totalPaid += t.totalPaid;
    // One row and column more than the totals, as both no winners and all of them are valid
    // indexes.
    Reachable reachable(WinnerTotal + 1, std::vector<bool>(totalPaid + 1, false));
    reachable[0][0] = true;
    int taken = 0;
    // Add the winning tickets one at a time, as a 0/1 knapsack over tickets.
    for (const PrizeTier& t : PrizeSchedule) {
        // Losing tickets would count as winners paying nothing, and push w + 1 past the last row.
        if (t.prize == 0) continue;
        for (int n = 0; n < t.tickets; ++n, ++taken) {
            // Downwards, so that row w + 1 has already been read when this ticket is added to it.
            // Upwards, the same ticket could be taken again, and the single $100 prize would make
            // 2 winners paying $200 look reachable.
            for (int w = taken; w >= 0; --w) {
                // Starts where p + t.prize is still within the row.
                for (int p = totalPaid - t.prize; p >= 0; --p) {
                    if (reachable[w][p]) reachable[w + 1][p + t.prize] = true;
                }
            }
        }
    }
    return reachable;
}

class ReachableStates : public ::testing::Test {
protected:
    // Built once for the whole suite, as the tests only read the table.
    static void SetUpTestSuite() { reachable_ = new Reachable(ReachableWinnings()); }
    static void TearDownTestSuite()
    {
        delete reachable_;
        reachable_ = nullptr;
    }

    // Calls visit(S, W, P) for every state a sale can leave behind.
    static void ForEachState(const std::function<void(int, int, int)>& visit)
    {
        const int losers = BoxSize - WinnerTotal;
        for (int sold = 1; sold <= BoxSize; ++sold) {
            // Once more tickets are sold than there are losers, the rest must be winners: with 314
            // losers, 390 sold means at least 76 winners.
            for (int w = std::max(0, sold - losers); w <= std::min(sold, WinnerTotal); ++w) {
                const std::vector<bool>& paid = (*reachable_)[w];
                for (int p = 0; p < static_cast<int>(paid.size()); ++p) {
                    if (paid[p]) visit(sold, w, p);
                }
            }
        }
    }

    // Keeps the first few failing states so a broken path does not flood the log.
    struct Mismatches {
        int count = 0;
        std::ostringstream first;
        void Add(int s, int w, int p, GraphHeights got, GraphHeights want)
        {
            // Every mismatch is counted, so the total reported stays right though only five are
            // described.
            if (++count <= 5) {
                first << "\n  S=" << s << " W=" << w << " P=" << p << ": got " << ::testing::PrintToString(got)
                      << ", want " << ::testing::PrintToString(want);
            }
        }
    };

    static Reachable* reachable_;
};

Reachable* ReachableStates::reachable_ = nullptr;

TEST_F(ReachableStates, WinningsTableMatchesThePrizeTiers)
{
    const Reachable& r = *reachable_;
    EXPECT_TRUE(r[0][0]);
    EXPECT_TRUE(r[1][100]);
    EXPECT_FALSE(r[1][3]);     // No $3 prize.
    EXPECT_TRUE(r[2][120]);    // $100 + $20.
    EXPECT_FALSE(r[2][200]);   // Only one $100 ticket.
    EXPECT_FALSE(r[51][51]);   // Only fifty $1 tickets.
    // Fifty $1 tickets and one of $2, the least that 51 winners can pay.
    EXPECT_TRUE(r[51][52]);
    EXPECT_TRUE(r[85][260]);   // Everything but the $100.
    // With every winner taken only one total is possible, so 359 is not.
    EXPECT_TRUE(r[86][360]);
    EXPECT_FALSE(r[86][359]);
}

#if STUBWELL_HAS_EXTENDED
TEST_F(ReachableStates, ExactRoundingMatchesLongDouble)
{
    Mismatches bad;
    long states = 0;
    ForEachState([&](int s, int w, int p) {
        ++states;
        const GraphHeights want = HeightsByLongDouble(s, w, p);
        const GraphHeights got = HeightsByExactRounding(s, w, p);
        if (!(got == want)) bad.Add(s, w, p, got, want);
    });
    // A walk that visited nothing would otherwise pass with no mismatches.
    ASSERT_GT(states, 0);
    EXPECT_EQ(bad.count, 0) << "of " << states << " states, first ones:" << bad.first.str();
}
#endif

// Plain double and exact arithmetic both truncate some points differently;
// the sale must follow the extended rounding in every state.
TEST_F(ReachableStates, SaleFollowsExtendedRoundingNotDoubleOrExact)
{
    // Each named step is rounded to double before the next one uses it, and the order of
    // operations matters as much as the formula.
    const auto byDouble = [](int s, int w, int p) -> GraphHeights {
        const int left = BoxSize - s;
        // A full box has no tickets left to divide by, so its heights are fixed.
        if (left == 0) return {0, 10};
        const double share = static_cast<double>(WinnerTotal - w) / left;
        const double winnersPercent = share * 100;
        const double scaled = static_cast<double>(s - p) * 0.8;
        const double margin = scaled / s;
        const double profitPercent = margin * 100;
        return {2 * static_cast<int>(winnersPercent), std::max(static_cast<int>(profitPercent), 0)};
    };
    // Multiplies before dividing, so nothing is rounded before the truncation: 41 sold with none
    // paid gives 41 * 80 / 41 = 80, where the known state has 79.
    const auto byExactArithmetic = [](int s, int w, int p) -> GraphHeights {
        const int left = BoxSize - s;
        if (left == 0) return {0, 10};
        // Integer division truncates toward zero, as trunc does.
        return {2 * ((WinnerTotal - w) * 100 / left), std::max((s - p) * 80 / s, 0)};
    };

    Mismatches bad;
    int doubleDiffers = 0, exactDiffers = 0;
    ForEachState([&](int s, int w, int p) {
        // The reference here is the integer path, so this test also runs where there is no long
        // double path.
        const GraphHeights want = HeightsByExactRounding(s, w, p);
        const GraphHeights got = HeightsAfterSale(s, w, p);
        if (!(byDouble(s, w, p) == want)) ++doubleDiffers;
        if (!(byExactArithmetic(s, w, p) == want)) ++exactDiffers;
        if (!(got == want)) bad.Add(s, w, p, got, want);
    });
    // Without such states this test could not tell the roundings apart.
    ASSERT_GT(doubleDiffers, 0);
    ASSERT_GT(exactDiffers, 0);
    EXPECT_EQ(bad.count, 0) << bad.first.str();
    // Puts the counts into GoogleTest's report file, where they can be read even when the test
    // passes.
    RecordProperty("doubleDiffers", doubleDiffers);
    RecordProperty("exactDiffers", exactDiffers);
}

}  // namespace
