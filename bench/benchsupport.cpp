/*
 * Runs benchmarks that time a subject against its floor and boils the results down to one ratio
 * for each name. ComparePaired leaves its results as counters in the benchmark's state; the
 * library passes them to FigureKeeper, which files them in a Figures map. RunInterleaved returns
 * that map and PrintRatio reads it. Medians are taken twice, over the iterations of a repetition
 * and then over the repetitions, so one disturbed measurement moves the result little.
 */
#include "bench/benchsupport.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace {

// Shows the median and spread of each benchmark and keeps the figures for
// the ratios.
class FigureKeeper : public benchmark::ConsoleReporter {
public:
    explicit FigureKeeper(Figures& figures)
        : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular), figures_(figures)
    {
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        std::vector<Run> shown;
        for (const Run& run : runs) {
            // A failed run is shown but adds nothing to figures_, so a benchmark that only ever
            // failed has no ratios for PrintRatio to find.
            if (run.error_occurred) {
                shown.push_back(run);
                continue;
            }
            // The function name leaves out suffixes such as the minimum time, so the key stays the
            // registered name, and repetitions and their aggregates meet in one entry.
            Figure& figure = figures_[run.run_name.function_name];
            if (run.run_type == Run::RT_Iteration) {
                if (const auto ratio = run.counters.find("ratio"); ratio != run.counters.end())
                    figure.ratios.push_back(ratio->second.value);
                // Repetitions are summed up by their aggregates.
                if (run.repetitions <= 1) {
                    // A single repetition has no aggregates, so its own figures stand in for the
                    // median.
                    figure.time = run.GetAdjustedRealTime();
                    for (const auto& [name, counter] : run.counters)
                        figure.counters[name] = counter.value;
                    shown.push_back(run);
                }
                continue;
            }
            if (run.aggregate_name == "median") {
                figure.time = run.GetAdjustedRealTime();
                for (const auto& [name, counter] : run.counters)
                    figure.counters[name] = counter.value;
            }
            if (run.aggregate_name == "median" || run.aggregate_name == "cv")
                shown.push_back(run);
        }
        if (!shown.empty())
            ConsoleReporter::ReportRuns(shown);
    }

private:
    Figures& figures_;
};

} // namespace

double MedianOf(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const auto middle = values.begin() + std::ptrdiff_t(values.size() / 2);
    // Afterwards nothing before middle is greater than *middle, so for an even count the lower
    // middle value is the maximum of the front part. {4, 1, 3, 2} gives 3 and 2, hence 2.5.
    std::nth_element(values.begin(), middle, values.end());
    if (values.size() % 2 == 1)
        return *middle;
    return (*middle + *std::max_element(values.begin(), middle)) / 2;
}

void ComparePaired(benchmark::State& state, const std::function<double()>& subject,
                   const std::function<double()>& floor, double itemsPerIteration)
{
    std::vector<double> ratios;
    double subjectTotal = 0, floorTotal = 0;
    bool floorFirst = false;
    for (auto _ : state) {
        double s = 0, f = 0;
        if (floorFirst) {
            f = floor();
            s = subject();
        } else {
            s = subject();
            f = floor();
        }
        floorFirst = !floorFirst;
        // Either function may have called SkipWithError; leaving here keeps the failed pair out of
        // the totals and ratios.
        if (state.error_occurred())
            break;
        state.SetIterationTime(s);
        subjectTotal += s;
        floorTotal += f;
        ratios.push_back(s / f);
    }
    using benchmark::Counter;
    // kAvgIterations divides by the iteration count as well: 2 s over 10 iterations of 100 items
    // is reported as 0.002 s.
    state.counters["per_item"] = Counter(subjectTotal / itemsPerIteration, Counter::kAvgIterations);
    state.counters["floor_per_item"] = Counter(floorTotal / itemsPerIteration, Counter::kAvgIterations);
    state.counters["ratio"] = MedianOf(ratios);
}

Figures RunInterleaved(int argc, char** argv, int defaultRepetitions)
{
    // Defaults first: flags given on the command line come later and win.
    std::string repetitions = "--benchmark_repetitions=" + std::to_string(defaultRepetitions);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    // These pointers refer to the strings' own buffers, so both strings must stay alive and
    // unchanged while the arguments are parsed.
    std::vector<char*> args{argv[0], repetitions.data(), interleave.data()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    // Counted before the terminating null is added, as argc does not include it.
    int count = int(args.size());
    args.push_back(nullptr);

    benchmark::Initialize(&count, args.data());
    Figures figures;
    FigureKeeper reporter(figures);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return figures;
}

bool PrintRatio(const Figures& figures, const std::string& name, const std::string& label, double target)
{
    const auto it = figures.find(name);
    if (it == figures.end() || it->second.ratios.empty()) {
        std::printf("ratio  %-62s  no result: not run or failed\n", label.c_str());
        std::fflush(stdout);
        return false;
    }
    const std::vector<double>& ratios = it->second.ratios;
    const double ratio = MedianOf(ratios);
    const auto [low, high] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf("ratio  %-62s %5.2fx  [%.2f-%.2f over %zu]", label.c_str(), ratio, *low, *high, ratios.size());
    if (target > 0)
        std::printf("  target <= %.1fx  %s", target, ratio <= target ? "met" : "MISSED");
    std::printf("\n");
    std::fflush(stdout);
    // A missed target still returns true; only a missing result counts as failure.
    return true;
}
