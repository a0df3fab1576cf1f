/*
 * Sells whole boxes to simulated players and checks the tally that results. SellBoxes runs a
 * seeded generator through a number of boxes, checks each box once it is empty and returns the
 * sums, which are then compared with the box's fixed takings, with the exact chances and with a
 * replay of the same seed. Rounding is tested on tallies filled in by hand, and the last test
 * compares a separate generator with the program's own, draw by draw.
 */
#include "core/playersale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <vector>

namespace {

using enum PlayerOutcome;

// The same box goes into every round without a reset here, so SellBoxToPlayers has to begin each
// time with a full one. The tally carries on from box to box.
PlayerTally SellBoxes(int tickets, std::uint64_t seed, int boxes)
{
    RandomGenerator generator(seed);
    TicketBox box;
    PlayerTally tally = NewTally(tickets);
    for (int b = 0; b < boxes; ++b) {
        SellBoxToPlayers(box, generator, tally);
        // Sold to the end, every ticket once, as a sale marks them.
        EXPECT_EQ(box.TicketsRemaining, 0);
        EXPECT_EQ(box.WinnersSold, WinnerTotal);
        // All the prizes of a box: 100 + 2 * 20 + 2 * 15 + 6 * 10 + 10 * 5 + 15 * 2 + 50 * 1.
        EXPECT_EQ(box.PrizesPaid, 360);
        for (int p = 0; p < BoxSize; ++p) {
            EXPECT_EQ(box.SoldFlags[p], 1);
            // A ticket's code is even while unsold and one higher, so odd, once sold.
            EXPECT_EQ(box.TicketCodes[p] % 2, 1);
        }
    }
    return tally;
}

} // namespace

TEST(PlayerSale, EveryBoxPaysItsPrizesAndThePlayersComeNearTheExactShares)
{
    // 3 is the one count here that does not divide 400: it makes 133 players and leaves one ticket
    // over.
    for (int tickets : {1, 3, 20, 100}) {
        const PlayerTally tally = SellBoxes(tickets, 20270103, 1000);
        const std::int64_t perBox = BoxSize / tickets;
        EXPECT_EQ(tally.boxes, 1000);
        EXPECT_EQ(tally.players, 1000 * perBox);
        EXPECT_EQ(tally.sellerKept, 40 * 1000);
        // Every box is sold out, so the seller keeps 400 - 360 dollars each time and the least and
        // the most coincide.
        EXPECT_EQ(tally.sellerKeptLeast, 40);
        EXPECT_EQ(tally.sellerKeptMost, 40);
        // Nothing is left out of the sum because those players are already among the ones behind.
        EXPECT_EQ(tally.outcomes[int(Ahead)] + tally.outcomes[int(Even)] + tally.outcomes[int(Behind)],
                  tally.players);
        EXPECT_LE(tally.outcomes[int(Nothing)], tally.outcomes[int(Behind)]);
        EXPECT_EQ(std::accumulate(tally.results.begin(), tally.results.end(), std::int64_t(0)), tally.players);
        std::int64_t net = 0;
        // Results are indexed by net dollars plus MaxPlayerTickets, so that the worst loss lands
        // on index 0.
        for (int r = 0; r < PlayerResultCount; ++r)
            net += tally.results[r] * (r - MaxPlayerTickets);
        EXPECT_EQ(net, tally.netDollars);
        // When the players buy the whole box between them they share its
        // $360 exactly.
        if (BoxSize % tickets == 0) {
            // What the players lose together is what the seller keeps.
            EXPECT_EQ(tally.netDollars, -40 * 1000);
        }

        // Within four binomial standard errors of the exact share.
        const PlayerChances& exact = ChancesFor(tickets);
        for (PlayerOutcome outcome : {Ahead, Even, Behind, Nothing}) {
            const double p = exact.shares[int(outcome)].hundredths / 10000.0;
            const double error = std::sqrt(p * (1 - p) / double(tally.players));
            const double simulated = TallyShare(tally, outcome).hundredths / 10000.0;
            // The extra 0.00005 is half a hundredth of a percent, the step shares are rounded to.
            // Where p rounds to 0 the error is 0 as well and this is the whole margin. For one
            // ticket being ahead, p = 0.09 over 400000 players allows about 0.0018. The fixed seed
            // makes the outcome the same on every run.
            EXPECT_NEAR(simulated, p, 4 * error + 0.00005) << tickets << " tickets, outcome " << int(outcome);
            EXPECT_EQ(TallyShare(tally, outcome).nonzero, tally.outcomes[int(outcome)] != 0);
        }
    }
}

TEST(PlayerSale, ASeedReplaysItsTallyAndAnotherSeedDoesNot)
{
    auto same = [](const PlayerTally& a, const PlayerTally& b) {
        return a.outcomes == b.outcomes && a.results == b.results && a.netDollars == b.netDollars;
    };
    const PlayerTally first = SellBoxes(7, 5, 20), again = SellBoxes(7, 5, 20), other = SellBoxes(7, 6, 20);
    EXPECT_TRUE(same(first, again));
    EXPECT_FALSE(same(first, other));
    // 400 = 57 * 7 + 1: the last ticket goes to a player not counted.
    EXPECT_EQ(first.players, 20 * 57);
}

TEST(PlayerSale, TalliesRoundHalvesAwayFromZero)
{
    struct Case { std::int64_t count, players, netDollars; std::int32_t share, averageCents; };
    // Net dollars are divided among the players and given in cents: -1 over 8 is -12.5 and becomes
    // -13, -2 over 3 is -66.67 and becomes -67.
    const std::vector<Case> cases{
        {1, 20000, -1, 1, 0},         // 0.005% and -0.005 cents
        {1, 20001, -20001, 0, -100},
        {1, 8, -1, 1250, -13},        // -12.5 cents
        {3, 8, 3, 3750, 38},          // 37.5 cents
        {0, 3, -2, 0, -67},
        {2, 3, 0, 6667, 0},
    };
    for (const Case& c : cases) {
        PlayerTally tally = NewTally(1);
        tally.players = c.players;
        tally.outcomes[int(Ahead)] = c.count;
        tally.netDollars = c.netDollars;
        EXPECT_EQ(TallyShare(tally, Ahead), (RoundedShare{c.share, c.count != 0})) << c.count << "/" << c.players;
        EXPECT_EQ(TallyAverageCents(tally), c.averageCents) << c.netDollars << "/" << c.players;
    }
    // A tally without players gives zeros instead of dividing by zero.
    EXPECT_EQ(TallyShare(NewTally(5), Ahead), RoundedShare{});
    EXPECT_EQ(TallyAverageCents(NewTally(5)), 0);
}

TEST(PlayerSale, DrawsFromItsOwnGeneratorAsTheProgramsOneDoes)
{
    // The same seed draws the same positions from either, and draws from
    // another generator in between leave the program's sequence untouched.
    TicketBox box;
    ResetBox(box);
    SeedRandomWith(42);
    RandomGenerator generator(42), other(7);
    for (int i = 0; i < BoxSize; ++i) {
        const int own = DrawTicket(box, generator);
        DrawTicket(box, other);
        ASSERT_EQ(DrawTicket(box), own) << i;
        // Drawing does not mark the ticket, so all three draws see the same box. Marking it
        // earlier would let the later ones choose from different tickets.
        box.SoldFlags[own] = 1;
    }
    // Seeding again starts both sequences afresh, whatever was drawn before.
    generator.Seed(9);
    SeedRandomWith(9);
    for (int n : {1, 26, 400, 1 << 30})
        EXPECT_EQ(generator.Random(n), Random(n)) << n;
}
