// Process start to first frame and peak memory: the program as built
// (ui/stubwell) against three floors: the same window made of plain Qt
// widgets from the same layout table, with none of the program's code
// (start_widgets), its true floor; an empty QWidget of the same size
// (start_minimal); and that window showing one label in Liberation Sans
// (start_onelabel). Each is started as a fresh process for every iteration
// on the offscreen platform and timed until it has exited. A preloaded hook
// (stubwell_firstframe) ends each once its window has painted its first
// frame. Times are reported without targets: on a shared machine they spread
// too widely to judge a few percent, which scripts/bench.sh judges by the
// instructions callgrind counts instead.

#include "bench/benchsupport.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct ChildRun {
    double toFrame = 0; // wall seconds from the spawn to the first frame
    double toExit = 0;  // ... and to the end of the process
    double cpu = 0;     // the child's user and system seconds
    double peakMiB = 0; // the child's peak resident memory
    std::string error;
};

double Seconds(const timeval& t) { return double(t.tv_sec) + 1e-6 * double(t.tv_usec); }

// Our environment with the offscreen platform and the hook added.
std::vector<std::string> ChildEnvironment(const std::string& hook)
{
    std::vector<std::string> env;
    std::string preload = hook;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        if (entry.rfind("LD_PRELOAD=", 0) == 0)
            preload.append(1, ':').append(entry, 11);
        else if (entry.rfind("QT_QPA_PLATFORM=", 0) != 0 && entry.rfind("STUBWELL_BENCH_FRAME_FD=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("LD_PRELOAD=" + preload);
    env.push_back("QT_QPA_PLATFORM=offscreen");
    env.push_back("STUBWELL_BENCH_FRAME_FD=3");
    return env;
}

ChildRun StartOnce(const std::string& program, const std::vector<std::string>& environment)
{
    ChildRun run;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) {
        run.error = "no pipe";
        return run;
    }
    // Above 3, so that the child's descriptor 3 is always a fresh copy.
    const int readEnd = fcntl(fds[0], F_DUPFD_CLOEXEC, 10);
    const int writeEnd = fcntl(fds[1], F_DUPFD_CLOEXEC, 10);
    close(fds[0]);
    close(fds[1]);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, writeEnd, 3);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    std::vector<char*> envp;
    for (const std::string& entry : environment)
        envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto since = [start] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    pid_t pid = 0;
    // posix_spawn does not copy our memory first, so the child's peak is its own.
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(writeEnd);
    if (spawned != 0) {
        close(readEnd);
        run.error = "cannot start " + program;
        return run;
    }

    pollfd ready{readEnd, POLLIN, 0};
    char byte;
    if (poll(&ready, 1, 30000) == 1 && read(readEnd, &byte, 1) == 1) {
        run.toFrame = since();
    } else {
        kill(pid, SIGKILL);
        run.error = program + " painted no frame";
    }
    close(readEnd);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    run.toExit = since();
    if (run.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
        run.error = program + " did not exit cleanly";
    run.cpu = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    run.peakMiB = double(usage.ru_maxrss) / 1024.0;
    return run;
}

// Each iteration starts the program and a floor, in alternating order, so
// that both see the same load from the rest of the machine.
void BM_Start(benchmark::State& state, const std::string& window, const std::string& floor,
              const std::vector<std::string>& environment)
{
    std::vector<double> exitRatios, frameRatios, cpuRatios;
    double windowMs = 0, floorMs = 0, windowPeak = 0, floorPeak = 0;
    bool floorFirst = false;
    for (auto _ : state) {
        ChildRun w, m;
        if (floorFirst) {
            m = StartOnce(floor, environment);
            w = StartOnce(window, environment);
        } else {
            w = StartOnce(window, environment);
            m = StartOnce(floor, environment);
        }
        floorFirst = !floorFirst;
        if (!w.error.empty() || !m.error.empty()) {
            state.SkipWithError((w.error.empty() ? m.error : w.error).c_str());
            break;
        }
        state.SetIterationTime(w.toExit);
        exitRatios.push_back(w.toExit / m.toExit);
        frameRatios.push_back(w.toFrame / m.toFrame);
        cpuRatios.push_back(w.cpu / m.cpu);
        windowMs += 1e3 * w.toExit;
        floorMs += 1e3 * m.toExit;
        windowPeak = std::max(windowPeak, w.peakMiB);
        floorPeak = std::max(floorPeak, m.peakMiB);
    }
    using benchmark::Counter;
    state.counters["window_ms"] = Counter(windowMs, Counter::kAvgIterations);
    state.counters["floor_ms"] = Counter(floorMs, Counter::kAvgIterations);
    state.counters["ratio"] = MedianOf(exitRatios);
    state.counters["frame_ratio"] = MedianOf(frameRatios);
    state.counters["cpu_ratio"] = MedianOf(cpuRatios);
    state.counters["window_MiB"] = windowPeak;
    state.counters["floor_MiB"] = floorPeak;
}

} // namespace

int main(int argc, char** argv)
{
    // Without it every child warns on stderr and falls back to a default.
    std::string runtimeDir;
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        char dir[] = "/tmp/stubwell-bench-XXXXXX";
        if (mkdtemp(dir)) {
            runtimeDir = dir;
            setenv("XDG_RUNTIME_DIR", dir, 1);
        }
    }
    const std::filesystem::path here = std::filesystem::read_symlink("/proc/self/exe").parent_path();
    const std::string window = (here.parent_path() / "ui" / "stubwell").string();
    const std::vector<std::string> environment = ChildEnvironment((here / "libstubwell_firstframe.so").string());
    struct Floor {
        std::string benchmark, program, label;
    };
    const std::vector<Floor> floors{
        {"Start/Stubwell_vs_OwnWidgets", "start_widgets", "start: ui/stubwell / its own widgets, spawn to 1st-frame exit"},
        {"Start/Stubwell_vs_EmptyWidget", "start_minimal", "start: ui/stubwell / empty QWidget, spawn to 1st-frame exit"},
        {"Start/Stubwell_vs_OneLabel", "start_onelabel", "start: ui/stubwell / one-label window, spawn to 1st-frame exit"},
    };
    for (const Floor& floor : floors)
        benchmark::RegisterBenchmark(floor.benchmark.c_str(), BM_Start, window, (here / floor.program).string(),
                                     environment)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.4)
            ->MinWarmUpTime(0.3);

    const Figures figures = RunInterleaved(argc, argv, 15);
    if (!runtimeDir.empty())
        rmdir(runtimeDir.c_str());
    bool all = true;
    for (const Floor& floor : floors)
        all = PrintRatio(figures, floor.benchmark, floor.label, 0) && all;
    if (!all)
        return 1;
    for (const Floor& floor : floors) {
        const Figure& start = figures.at(floor.benchmark);
        std::printf("       (for reference, against %s: spawn to first frame %.2fx, child CPU time %.2fx)\n",
                    floor.program.c_str(), start.counters.at("frame_ratio"), start.counters.at("cpu_ratio"));
    }
    const Figure& start = figures.at("Start/Stubwell_vs_EmptyWidget");
    const double windowMiB = start.counters.at("window_MiB"), minimalMiB = start.counters.at("floor_MiB");
    const double extra = windowMiB - minimalMiB;
    std::printf("memory %-62s %+5.1f MiB  [%.1f vs %.1f]  target <= +8 MiB  %s\n",
                "start: ui/stubwell - empty QWidget, peak resident", extra, windowMiB, minimalMiB,
                extra <= 8.0 ? "met" : "MISSED");
    return 0;
}
