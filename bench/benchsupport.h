#pragma once

#include <benchmark/benchmark.h>

#include <ctime>
#include <functional>
#include <map>
#include <string>
#include <vector>

// CPU time of the whole process. Not wall time: the machine is shared, and
// wall time would also count the slices other processes take from us. Not
// the thread's alone: Qt's raster engine hands large fills and blends to its
// thread pool.
class CpuTimer {
public:
    CpuTimer() { clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start_); }
    double Seconds() const
    {
        timespec now;
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
        return double(now.tv_sec - start_.tv_sec) + 1e-9 * double(now.tv_nsec - start_.tv_nsec);
    }

private:
    timespec start_;
};

// Each iteration times the subject and its floor back to back, in
// alternating order, so both see the same load from the rest of the machine;
// a ratio of two separately run benchmarks drifts with that load. Each
// function returns the seconds it measured, so that untimed preparation can
// come first. The subject's time is the benchmark's time; the counters are
// both times per item and the median of the per-iteration ratios.
void ComparePaired(benchmark::State& state, const std::function<double()>& subject,
                   const std::function<double()>& floor, double itemsPerIteration);

// The median of the per-iteration ratios of one repetition.
double MedianOf(std::vector<double> values);

struct Figure {
    double time = 0;                         // median over repetitions
    std::map<std::string, double> counters;  // median over repetitions
    std::vector<double> ratios;              // the "ratio" counter of each repetition
};
using Figures = std::map<std::string, Figure>;

// Runs the registered benchmarks, repeated and randomly interleaved unless
// the command line says otherwise, shows their medians and returns them by
// benchmark name.
Figures RunInterleaved(int argc, char** argv, int defaultRepetitions);

// Prints the median "ratio" of a benchmark with its range over the
// repetitions and whether it is within target, when it has one (target > 0);
// false if there is no result.
bool PrintRatio(const Figures& figures, const std::string& name, const std::string& label, double target);
