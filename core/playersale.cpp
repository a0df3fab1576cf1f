/*
 * Plays whole boxes out to same-sized purchases and keeps running totals of how the players and
 * the seller fared. SellBoxToPlayers adds one box to the tally on each call, and TallyShare and
 * TallyAverageCents turn the totals into rounded figures at any point, giving zero while no player
 * is counted.
 */
#include "core/playersale.h"

#include "core/bigcount.h"

#include <cassert>

namespace {

// count / whole in units of 1 / scale, rounded half away from zero.
std::int64_t Rounded(std::int64_t count, std::int64_t whole, std::int64_t scale)
{
    // Doubling both sides adds the half exactly even when whole is odd, and working on the
    // magnitude rounds negatives away from zero: -1 of 8 at scale 100 is (200 + 8) / 16 = 13, so
    // -13.
    assert(whole > 0);
    const bool negative = count < 0;
    const WideWord magnitude = WideWord(negative ? -count : count) * std::uint64_t(scale);
    const auto rounded = std::int64_t((2 * magnitude + std::uint64_t(whole)) / (2 * WideWord(whole)));
    return negative ? -rounded : rounded;
}

} // namespace

PlayerTally NewTally(int tickets)
{
    assert(tickets >= 1 && tickets <= MaxPlayerTickets);
    PlayerTally tally;
    tally.tickets = tickets;
    return tally;
}

void SellBoxToPlayers(TicketBox& box, RandomGenerator& generator, PlayerTally& tally)
{
    ResetBox(box);
    const int tickets = tally.tickets;
    while (box.TicketsRemaining > 0) {
        // Decided before the draws lower TicketsRemaining. With 3 tickets each, 133 players are
        // counted and the one ticket left over is sold without a result, though it still enters
        // the seller's takings.
        const bool counted = box.TicketsRemaining >= tickets;
        int prizes = 0;
        for (int i = 0; i < tickets && box.TicketsRemaining > 0; ++i) {
            const int index = DrawTicket(box, generator);
            // Read before the sale raises it: a sold $1 ticket has code 13, above LastWinningCode,
            // and would pass for a loser.
            const TicketCode code = box.TicketCodes[index];
            box.TicketsRemaining -= 1;
            if (code <= LastWinningCode) {
                const int prize = PrizeForCode(code);
                box.PrizesPaid += prize;
                box.WinnersSold += 1;
                prizes += prize;
            }
            box.SoldFlags[index] += 1;
            box.TicketCodes[index] += 1;
        }
        if (!counted)
            break;
        const int net = prizes - tickets * TicketPrice;
        using enum PlayerOutcome;
        tally.outcomes[int(net > 0 ? Ahead : net == 0 ? Even : Behind)] += 1;
        // Counted on top of Behind, so the four outcomes can add up to more than the players.
        if (prizes == 0)
            tally.outcomes[int(Nothing)] += 1;
        tally.results[net + MaxPlayerTickets] += 1;
        tally.netDollars += net;
        tally.players += 1;
    }

    const int kept = TicketsSold(box) * TicketPrice - box.PrizesPaid;
    // The first box sets both extremes, since their initial zeros are not results.
    if (tally.boxes == 0 || kept < tally.sellerKeptLeast)
        tally.sellerKeptLeast = kept;
    if (tally.boxes == 0 || kept > tally.sellerKeptMost)
        tally.sellerKeptMost = kept;
    tally.sellerKept += kept;
    tally.boxes += 1;
}

RoundedShare TallyShare(const PlayerTally& tally, PlayerOutcome outcome)
{
    const std::int64_t count = tally.outcomes[int(outcome)];
    if (tally.players == 0)
        return {};
    return {std::int32_t(Rounded(count, tally.players, 10000)), count != 0};
}

std::int32_t TallyAverageCents(const PlayerTally& tally)
{
    return tally.players == 0 ? 0 : std::int32_t(Rounded(tally.netDollars, tally.players, 100));
}
