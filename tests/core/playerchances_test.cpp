/*
 * Holds the exact chances of a player who buys n tickets of one box against independent figures:
 * results worked out by hand for one ticket, identities checked for every n up to
 * MaxPlayerTickets, and a table of expected values. The counts of ticket sets outgrow the built-in
 * integers, so the helpers build BigCount values to compare them with. The rounding that turns
 * such counts into shares is tried separately, on ratios made to lie on a half or just beside it.
 */
#include "core/bigcount.h"
#include "core/playerchances.h"
#include "core/playercounts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

namespace {

using enum PlayerOutcome;

BigCount Power(std::uint64_t base, int exponent)
{
    BigCount value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= base;
    return value;
}

// C(400, k) for k = 0 to most, row by row of Pascal's triangle.
std::vector<BigCount> Combinations(int most)
{
    // Starts as the row for n = 0: a 1 followed by zeros. Entries beyond most are never needed,
    // since each depends only on lower ones.
    std::vector<BigCount> row(most + 1);
    row[0] = 1;
    // k runs downwards so that row[k - 1] still belongs to the row before; upwards it would
    // already hold the new value. From 1, 2, 1, 0 the steps give 0 + 1 = 1, 1 + 2 = 3 and 2 + 1 =
    // 3, hence 1, 3, 3, 1.
    for (int n = 1; n <= BoxSize; ++n)
        for (int k = std::min(n, most); k >= 1; --k)
            row[k] += row[k - 1];
    return row;
}

} // namespace

TEST(PlayerChances, OneTicketByHand)
{
    // 36 of the 400 tickets pay more than $1, 50 pay $1, 314 nothing.
    const PlayerChances& one = ChancesFor(1);
    EXPECT_EQ(one.tickets, 1);
    // Shares are in hundredths of a percent: 36 / 400 = 9% is 900. The flag says that the share is
    // not zero, which the rounded figure alone cannot tell.
    EXPECT_EQ(one.shares[int(Ahead)], (RoundedShare{900, true}));
    EXPECT_EQ(one.shares[int(Even)], (RoundedShare{1250, true}));
    EXPECT_EQ(one.shares[int(Behind)], (RoundedShare{7850, true}));
    // With one ticket, being behind and winning nothing are the same thing, because the smallest
    // prize already gives the $1 back.
    EXPECT_EQ(one.shares[int(Nothing)], (RoundedShare{7850, true}));
    // The box takes $400 and pays $360, so a ticket loses 40 / 400 of a dollar on average.
    EXPECT_EQ(one.averageCents, -10);
    EXPECT_EQ(one.lowest, -1);
    EXPECT_EQ(one.highest, 99);
    EXPECT_EQ(one.mostLikely, -1);
    EXPECT_EQ(one.mostLikelyShare, (RoundedShare{7850, true}));
    // Each result's tickets against the 314 losers: $1 back (net 0) 50,
    // $2 back 15, $100 back 1.
    ASSERT_EQ(one.columns.size(), 101u);
    // Column i stands for the net result lowest + i, here i - 1 dollars, and the most likely
    // result has the full height.
    EXPECT_EQ(one.columns[0], ColumnFull);
    EXPECT_EQ(one.columns[1], 10436); // 50 / 314 of 65535
    EXPECT_EQ(one.columns[2], 3131);  // 15 / 314
    // No ticket pays $3.
    EXPECT_EQ(one.columns[3], 0);
    EXPECT_EQ(one.columns[100], 209); // 1 / 314
}

TEST(PlayerChances, CountsCoverEverySetOfTickets)
{
    // counts[n - 1][s] is the number of sets of n tickets whose prizes add up to s dollars.
    const std::vector<PrizeCounts> counts = CountPrizeTotals(MaxPlayerTickets);
    ASSERT_EQ(counts.size(), std::size_t(MaxPlayerTickets));
    // Pascal's C(400, n) against C(400, n - 1) (401 - n) / n, multiplied
    // out.
    const std::vector<BigCount> combinations = Combinations(MaxPlayerTickets);
    for (int n = 1; n <= MaxPlayerTickets; ++n) {
        const BigCount& all = combinations[n];
        // Multiplying out avoids dividing a BigCount. For n = 2: 79800 * 2 = 400 * 399. This
        // checks the Pascal row itself before the counts are held against it.
        EXPECT_EQ(all * std::uint64_t(n), combinations[n - 1] * std::uint64_t(BoxSize + 1 - n)) << n;

        BigCount ahead, even, behind;
        // s rises, so the last total with a count other than zero remains here as the highest.
        int highest = -1;
        for (int s = 0; s <= BoxPrizes; ++s) {
            (s > n ? ahead : s == n ? even : behind) += counts[n - 1][s];
            if (!counts[n - 1][s].IsZero())
                highest = s;
        }
        // Each set falls into exactly one of the three groups, n tickets costing n dollars, so
        // together they must give all sets.
        EXPECT_EQ(ahead + even + behind, all) << n;
        EXPECT_EQ(highest - n, MaxPlayerGain(n)) << n;
    }
    // C(400, 100) takes 321 bits.
    EXPECT_LE(Power(2, 320), combinations[100]);
    EXPECT_LT(combinations[100], Power(2, 321));
}

TEST(PlayerChances, EveryCountTheAverageIsTenCentsATicket)
{
    for (int n = 1; n <= MaxPlayerTickets; ++n) {
        const PlayerChances& chances = ChancesFor(n);
        EXPECT_EQ(chances.tickets, n);
        // The mean of a sum is the sum of the means even though tickets are drawn without
        // replacement, so the 10 cents simply multiply.
        EXPECT_EQ(chances.averageCents, -10 * n) << n;
        EXPECT_EQ(chances.lowest, -n);
        EXPECT_EQ(chances.highest, MaxPlayerGain(n));
        // There is a column for every dollar from lowest to highest, both included: 99 - (-1) + 1
        // = 101 for one ticket.
        ASSERT_EQ(int(chances.columns.size()), chances.highest - chances.lowest + 1) << n;
        EXPECT_EQ(chances.columns[chances.mostLikely - chances.lowest], ColumnFull) << n;
    }
}

TEST(PlayerChances, RoundsHalvesAwayFromZeroOnTheExactRatio)
{
    // No real share lies near a half: these are built on one. k makes the
    // counts as large as the largest real ones.
    const BigCount k = Power(3, 190);
    struct Case {
        BigCount part, whole;
        std::uint32_t scale, expected;
    };
    // 2469 / 20000 of 10000 is 1234.5 and goes up to 1235; one more in the whole puts it just
    // below the half and gives 1234. At the size of k that one is far beyond the precision of a
    // double, so only exact arithmetic tells the two apart.
    const std::vector<Case> cases{
        {1, 20000, 10000, 1}, // 0.005% exactly
        {1, 20001, 10000, 0}, // just below
        {1, 19999, 10000, 1}, // just above
        {k * 2469, k * 20000, 10000, 1235}, // 12.345%
        {k * 2469, k * 20000 + 1, 10000, 1234},
        {k * 2469 + 1, k * 20000, 10000, 1235},
        {k * 12469 + k * 12469, k * 40000, 10000, 6235}, // 62.345% from a sum
        {k * 19999, k * 20000, 10000, 10000}, // 99.995% rounds to all
        {k * 19999, k * 20000 + 1, 10000, 9999},
        {k, k, 10000, 10000},
        {0, k, 10000, 0},
        {1, 131070, 65535, 1}, // half a column step
        {1, 131071, 65535, 0},
        {k * 3, k * 6, 65535, 32768}, // 32767.5
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundedRatio(c.part, c.whole, c.scale, c.scale), c.expected)
            << c.expected << " of " << c.scale;
}

TEST(PlayerChances, AgreeWithAPlainCountingForEveryNumberOfTickets)
{
    struct Expected {
        int tickets;
        std::array<RoundedShare, PlayerOutcomeCount> shares;
        std::int32_t averageCents;
        int highest, mostLikely;
        RoundedShare mostLikelyShare;
        std::array<RoundedShare, TextRanges.size()> rangeShares;
        std::int64_t columnSum, weightedColumnSum;
    };
    const std::vector<Expected> table
#include "playerchances_expected.inc"
        ;
    // One row for each number of tickets; a short table would otherwise leave some unchecked
    // without failing.
    ASSERT_EQ(table.size(), std::size_t(MaxPlayerTickets));
    for (const Expected& e : table) {
        const PlayerChances& chances = ChancesFor(e.tickets);
        EXPECT_EQ(chances.shares, e.shares) << e.tickets;
        EXPECT_EQ(chances.averageCents, e.averageCents) << e.tickets;
        EXPECT_EQ(chances.highest, e.highest) << e.tickets;
        EXPECT_EQ(chances.mostLikely, e.mostLikely) << e.tickets;
        EXPECT_EQ(chances.mostLikelyShare, e.mostLikelyShare) << e.tickets;
        EXPECT_EQ(chances.rangeShares, e.rangeShares) << e.tickets;
        // Two sums stand for all the columns. The plain one misses heights that change places: 5,
        // 3 and 3, 5 both give 8, but weighted they give 11 and 13. Weights start at 1 so that the
        // first column counts too.
        std::int64_t sum = 0, weighted = 0;
        for (std::size_t i = 0; i < chances.columns.size(); ++i) {
            sum += chances.columns[i];
            weighted += std::int64_t(i + 1) * chances.columns[i];
        }
        EXPECT_EQ(sum, e.columnSum) << e.tickets;
        EXPECT_EQ(weighted, e.weightedColumnSum) << e.tickets;
    }
}
