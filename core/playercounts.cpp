/*
 * Counts the ticket sets behind each prize total, then turns the counts for one number of tickets
 * into that player's chances. CountPrizeTotals builds the rows for every set size in one pass over
 * the prize schedule. ChancesFromCounts takes one row, sums it exactly and rounds only when a
 * figure is stored.
 */
#include "core/playercounts.h"

#include <algorithm>
#include <cassert>

namespace {

RoundedShare ShareOf(const BigCount& part, const BigCount& whole)
{
    return {std::int32_t(RoundedRatio(part, whole, 10000, 10000)), !part.IsZero()};
}

} // namespace

std::vector<PrizeCounts> CountPrizeTotals(int most)
{
    // ways[j][s]: the sets of j tickets among those added so far whose prizes
    // add to s. Adding one ticket of prize p to every set that has room is
    // Pascal's rule; the best prizes go in first, so that the totals reached
    // grow as slowly as they can.
    std::vector<PrizeCounts> ways(most + 1);
    ways[0][0] = 1;
    int added = 0, reached = 0;
    for (const PrizeTier& tier : PrizeSchedule) {
        for (int t = 0; t < tier.tickets; ++t) {
            reached = std::min(reached + tier.prize, BoxPrizes);
            // Sizes go downwards so that ways[j] does not yet include this ticket when it feeds
            // ways[j + 1]; going upwards would put the same ticket into a set twice. The cap at
            // most - 1 keeps j + 1 inside the table.
            for (int j = std::min(added, most - 1); j >= 0; --j) {
                const PrizeCounts& from = ways[j];
                PrizeCounts& to = ways[j + 1];
                for (int s = reached - tier.prize; s >= 0; --s)
                    if (!from[s].IsZero())
                        to[s + tier.prize] += from[s];
            }
            ++added;
        }
    }
    // Drops the row for the empty set, so that the row for n tickets moves to index n - 1.
    ways.erase(ways.begin());
    return ways;
}

PlayerChances ChancesFromCounts(int tickets, const PrizeCounts& counts, std::span<std::uint16_t> columns)
{
    PlayerChances chances;
    chances.tickets = tickets;
    chances.lowest = -tickets * TicketPrice;
    chances.highest = MaxPlayerGain(tickets);
    const int paid = tickets * TicketPrice;

    BigCount total, ahead, even, behind, prizeDollars;
    int most = 0;
    for (int s = 0; s <= BoxPrizes; ++s) {
        const BigCount& count = counts[s];
        total += count;
        (s > paid ? ahead : s == paid ? even : behind) += count;
        prizeDollars += count * std::uint64_t(s);
        if (counts[most] < count)
            most = s;
    }
    assert(total == ahead + even + behind);

    using enum PlayerOutcome;
    chances.shares[int(Ahead)] = ShareOf(ahead, total);
    chances.shares[int(Even)] = ShareOf(even, total);
    chances.shares[int(Behind)] = ShareOf(behind, total);
    chances.shares[int(Nothing)] = ShareOf(counts[0], total);
    // For one ticket the mean prize is 360 / 400 dollars, which is 90 cents, and less the 100 paid
    // that gives -10.
    chances.averageCents =
        std::int32_t(RoundedRatio(prizeDollars, total, 100, 100 * BoxPrizes)) - 100 * paid;
    chances.mostLikely = most - paid;
    chances.mostLikelyShare = ShareOf(counts[most], total);

    const int width = chances.highest - chances.lowest + 1;
    assert(int(columns.size()) >= width);
    // Column r is the net result lowest + r, and as lowest is minus the price paid, r is also the
    // prize total that indexes counts.
    for (int r = 0; r < width; ++r)
        columns[r] = std::uint16_t(RoundedRatio(counts[r], counts[most], ColumnFull, ColumnFull));
    chances.columns = columns.first(width);

    // A range outside the possible results ends up with lowest above highest, so its sum stays
    // zero: for one ticket, -100 to -51 becomes -1 to -51.
    for (std::size_t i = 0; i < TextRanges.size(); ++i) {
        const int lowest = std::max(TextRanges[i].lowest, chances.lowest);
        const int highest = std::min(TextRanges[i].highest, chances.highest);
        BigCount in;
        for (int r = lowest; r <= highest; ++r)
            in += counts[r + paid];
        chances.rangeShares[i] = ShareOf(in, total);
    }
    return chances;
}
