// A whole box sold through BuyTickets, against the least any sale must do:
// draw a position with the same generator and mark it sold.

#include "bench/benchsupport.h"
#include "core/purchase.h"
#include "core/random.h"
#include "core/ticketbox.h"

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
        ResetBox(box);
        while (box.TicketsRemaining > 0) {
            const int index = DrawTicket(box);
            box.TicketsRemaining -= 1;
            box.SoldFlags[index] += 1;
            box.TicketCodes[index] += 1;
        }
        benchmark::DoNotOptimize(box);
        benchmark::ClobberMemory();
        return timer.Seconds();
    };
    ComparePaired(state, sellBox, drawAndMark, BoxSize);
}

BENCHMARK(BM_BuyTickets)
    ->Name("Core/BuyTickets_vs_DrawAndMark")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(0.15);

} // namespace

int main(int argc, char** argv)
{
    const Figures figures = RunInterleaved(argc, argv, 15);
    const bool measured = PrintRatio(figures, "Core/BuyTickets_vs_DrawAndMark",
                                     "core: BuyTickets (silent view) / draw-and-mark, per ticket", 3.0);
    return measured ? 0 : 1;
}
