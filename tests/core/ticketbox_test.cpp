/*
 * Checks the ticket box without purchase runs: its contents when new, the prize for each code,
 * draws down to the last ticket, and reset, along with the random numbers the draws rest on.
 * DrawTicket only picks a position, so the tests pass it to MarkSold, which does the bookkeeping
 * of a sale before the next draw.
 */
#include "core/random.h"
#include "core/ticketbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <set>
#include <vector>

namespace {

TicketBox NewBox()
{
    TicketBox box;
    ResetBox(box);
    return box;
}

void MarkSold(TicketBox& box, int position)
{
    // The prize has to be read before the code is raised, because odd codes pay 0. Position 1
    // holds code 2, so it pays $20 and becomes 3. A loser gets -1 and changes neither winner count
    // nor prizes.
    const int prize = box.TicketCodes[position] <= LastWinningCode ? PrizeForCode(box.TicketCodes[position]) : -1;
    box.SoldFlags[position] = 1;
    box.TicketCodes[position] += 1;
    box.TicketsRemaining -= 1;
    if (prize >= 0) {
        box.WinnersSold += 1;
        box.PrizesPaid += prize;
    }
}

// Compares field by field, so a field added to TicketBox needs a line here to be covered by the
// reset test.
bool SameBox(const TicketBox& a, const TicketBox& b)
{
    return a.TicketCodes == b.TicketCodes && a.SoldFlags == b.SoldFlags
        && a.TicketsRemaining == b.TicketsRemaining && a.WinnersSold == b.WinnersSold
        && a.PrizesPaid == b.PrizesPaid;
}

} // namespace

TEST(TicketBox, NewBoxHoldsTheWinnersFirstAndPaysThreeHundredSixty)
{
    const TicketBox box = NewBox();
    EXPECT_EQ(box.TicketsRemaining, 400);
    EXPECT_EQ(box.WinnersSold, 0);
    EXPECT_EQ(box.PrizesPaid, 0);
    // Pairs of a run's first position and its code: {5, 6} before {11, 8} puts code 6 at positions
    // 5 to 10. The last pair only ends the run before it, and its -1 is not compared.
    const std::vector<std::pair<int, TicketCode>> firstOfRun{
        {0, 0}, {1, 2}, {3, 4}, {5, 6}, {11, 8}, {21, 10}, {36, 12}, {86, 14}, {400, -1}};
    int total = 0;
    for (std::size_t run = 0; run + 1 < firstOfRun.size(); ++run)
        for (int p = firstOfRun[run].first; p < firstOfRun[run + 1].first; ++p) {
            EXPECT_EQ(box.TicketCodes[p], firstOfRun[run].second) << "position " << p;
            EXPECT_EQ(box.SoldFlags[p], 0);
            total += PrizeForCode(box.TicketCodes[p]);
        }
    EXPECT_EQ(total, 360);
}

TEST(TicketBox, PrizeForCodeAnswersFromTheSchedule)
{
    // Besides the winning codes this covers the loser 14, odd codes of sold tickets, and values
    // outside the schedule, which all pay 0.
    const std::vector<std::pair<TicketCode, int>> cases{
        {0, 100}, {2, 20}, {4, 15}, {6, 10}, {8, 5}, {10, 2}, {12, 1}, {14, 0}, {1, 0}, {13, 0}, {15, 0}, {16, 0}, {-1, 0}};
    for (auto [code, prize] : cases)
        EXPECT_EQ(PrizeForCode(code), prize) << "code " << code;
}

TEST(TicketBox, DrawTicketNeverReturnsASoldPositionDownToTheLast)
{
    SeedRandomWith(7);
    TicketBox box = NewBox();
    // Catches a repeated position independently of the sold flags.
    std::set<int> drawn;
    while (box.TicketsRemaining > 0) {
        const int position = DrawTicket(box);
        ASSERT_GE(position, 0);
        ASSERT_LT(position, BoxSize);
        ASSERT_EQ(box.SoldFlags[position], 0) << "with " << box.TicketsRemaining << " left";
        ASSERT_TRUE(drawn.insert(position).second);
        MarkSold(box, position);
    }
    EXPECT_EQ(box.WinnersSold, 86);
    EXPECT_EQ(box.PrizesPaid, 360);
    for (int p = 0; p < BoxSize; ++p)
        EXPECT_EQ(box.TicketCodes[p] % 2, 1);
}

TEST(TicketBox, ResetAfterAPartialSaleRestoresTheNewBox)
{
    SeedRandomWith(11);
    TicketBox box = NewBox();
    for (int i = 0; i < 137; ++i)
        MarkSold(box, DrawTicket(box));
    // Without a winner sold, the reset would have no winner count or prizes to clear.
    ASSERT_GT(box.WinnersSold, 0);
    ResetBox(box);
    EXPECT_TRUE(SameBox(box, NewBox()));
}

TEST(Random, StaysInRangeAndReachesEveryValue)
{
    SeedRandomWith(3);
    for (int n : {1, 2, 26, 400}) {
        std::vector<int> seen(n, 0);
        // An average of 50 draws per value, 20,000 for n = 400, makes a value missed by chance
        // very unlikely.
        for (int i = 0; i < 50 * n; ++i) {
            const int r = Random(n);
            ASSERT_GE(r, 0);
            ASSERT_LT(r, n);
            ++seen[r];
        }
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 0), 0) << "n = " << n;
    }
}

TEST(Random, AFixedSeedReplaysAndTheClockSeedDiffers)
{
    auto draws = [] {
        std::vector<int> v(20);
        for (int& x : v) x = Random(400);
        return v;
    };
    SeedRandomWith(42);
    const auto first = draws();
    SeedRandomWith(42);
    EXPECT_EQ(draws(), first);

    SeedRandom();
    const auto clockA = draws();
    SeedRandom();
    EXPECT_NE(draws(), clockA);
}
