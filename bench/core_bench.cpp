// A whole box sold through BuyTickets, against the least any sale must do:
// draw a position with the same generator and mark it sold. Then the
// player's side: a thousand boxes sold to players and tallied against the
// same draws without a tally, and the time of the exact chances.

#include "bench/benchsupport.h"
#include "core/playercounts.h"
#include "core/playersale.h"
#include "core/purchase.h"
#include "core/random.h"
#include "core/ticketbox.h"

#include <cstdio>
#include <vector>

namespace {

constexpr std::uint64_t Seed = 20240611;

// Takes every call and shows nothing, so that only the simulation is timed.
class SilentView final : public BoxView {
public:
    int notices = 0;
    void SetDisplay(DisplaySlot, std::string_view) override {}
    void ShowNotice(const std::string&) override { ++notices; }
    void PlotSale() override {}
    void PaintBoard() override {}
};

// The least any sale of a whole box must do: reset it, then draw each
// position with draw and mark it sold.
template <typename Draw>
void DrawAndMarkBox(TicketBox& box, Draw draw)
{
    ResetBox(box);
    while (box.TicketsRemaining > 0) {
        const int index = draw(box);
        box.TicketsRemaining -= 1;
        box.SoldFlags[index] += 1;
        box.TicketCodes[index] += 1;
    }
    benchmark::DoNotOptimize(box);
    benchmark::ClobberMemory();
}

// One box sold through BuyTickets against one box drawn and marked, each
// from a reset box, in runs of 100, the most the track bar asks for.
void BM_BuyTickets(benchmark::State& state)
{
    SeedRandomWith(Seed);
    TicketBox box;
    SilentView view;
    auto sellBox = [&] {
        const CpuTimer timer;
        ResetBox(box);
        while (box.TicketsRemaining > 0)
            BuyTickets(box, view, 100);
        const double seconds = timer.Seconds();
        // A sold-out box has paid every prize and given both notices once.
        if (box.PrizesPaid != 360 || view.notices != 2)
            state.SkipWithError("the box did not sell out as it should");
        view.notices = 0;
        return seconds;
    };
    auto drawAndMark = [&] {
        const CpuTimer timer;
        DrawAndMarkBox(box, [](TicketBox& from) { return DrawTicket(from); });
        return timer.Seconds();
    };
    ComparePaired(state, sellBox, drawAndMark, BoxSize);
}

BENCHMARK(BM_BuyTickets)
    ->Name("Core/BuyTickets_vs_DrawAndMark")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.15);

constexpr int SaleBoxes = 1000;

// A thousand boxes sold to players of Tickets tickets and tallied, against
// the same thousand boxes drawn and marked from the same seed, which draws
// the same tickets: a draw depends only on the tickets already sold.
template <int Tickets>
void BM_SellToPlayers(benchmark::State& state)
{
    constexpr int tickets = Tickets;
    RandomGenerator generator;
    TicketBox box;
    auto sellAndTally = [&] {
        generator.Seed(Seed);
        PlayerTally tally = NewTally(tickets);
        const CpuTimer timer;
        for (int b = 0; b < SaleBoxes; ++b)
            SellBoxToPlayers(box, generator, tally);
        const double seconds = timer.Seconds();
        if (tally.sellerKept != 40 * SaleBoxes || tally.players != SaleBoxes * (BoxSize / tickets))
            state.SkipWithError("the boxes did not sell as they should");
        benchmark::DoNotOptimize(tally);
        return seconds;
    };
    auto drawAndMark = [&] {
        generator.Seed(Seed);
        const CpuTimer timer;
        for (int b = 0; b < SaleBoxes; ++b)
            DrawAndMarkBox(box, [&](TicketBox& from) { return DrawTicket(from, generator); });
        return timer.Seconds();
    };
    ComparePaired(state, sellAndTally, drawAndMark, double(SaleBoxes) * BoxSize);
}

// Players of one ticket tally the most per ticket.
BENCHMARK_TEMPLATE(BM_SellToPlayers, 1)
    ->Name("Core/SellToPlayersOf1_vs_DrawAndMark")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.15);
BENCHMARK_TEMPLATE(BM_SellToPlayers, 20)
    ->Name("Core/SellToPlayersOf20_vs_DrawAndMark")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.15);

// The chances as the view gets them: a look-up in the table made at build
// time, each number of tickets in turn.
void BM_ChancesFor(benchmark::State& state)
{
    int tickets = 0;
    for (auto _ : state) {
        tickets = tickets % MaxPlayerTickets + 1;
        benchmark::DoNotOptimize(&ChancesFor(tickets));
    }
}

BENCHMARK(BM_ChancesFor)->Name("Core/ChancesFor")->Unit(benchmark::kNanosecond);

// What the table saves: one number of tickets' chances from scratch, at the
// most tickets.
void BM_ChancesFromScratch(benchmark::State& state)
{
    const int tickets = MaxPlayerTickets;
    std::vector<std::uint16_t> columns(std::size_t(MaxPlayerGain(tickets) + tickets + 1));
    for (auto _ : state) {
        const std::vector<PrizeCounts> counts = CountPrizeTotals(tickets);
        const PlayerChances chances = ChancesFromCounts(tickets, counts.back(), columns);
        benchmark::DoNotOptimize(chances);
    }
}

BENCHMARK(BM_ChancesFromScratch)->Name("Core/ChancesFromScratch")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const Figures figures = RunInterleaved(argc, argv, 15);
    bool measured = PrintRatio(figures, "Core/BuyTickets_vs_DrawAndMark",
                               "core: BuyTickets (silent view) / draw-and-mark, per ticket", 3.0);
    measured &= PrintRatio(figures, "Core/SellToPlayersOf1_vs_DrawAndMark",
                           "core: 1,000 boxes sold to players of 1 and tallied / drawn", 1.5);
    measured &= PrintRatio(figures, "Core/SellToPlayersOf20_vs_DrawAndMark",
                           "core: 1,000 boxes sold to players of 20 and tallied / drawn", 1.5);
    const auto lookup = figures.find("Core/ChancesFor");
    const auto scratch = figures.find("Core/ChancesFromScratch");
    if (lookup != figures.end() && scratch != figures.end()) {
        std::printf("reported  core: the exact chances for one number of tickets: %.1f ns from the table, "
                    "%.1f ms from scratch at 100 tickets\n",
                    lookup->second.time, scratch->second.time);
    } else {
        std::printf("reported  core: the exact chances: no result: not run or failed\n");
        measured = false;
    }
    return measured ? 0 : 1;
}
