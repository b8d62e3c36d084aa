// What the benchmarks under tools/ share: standard output kept quiet while ZEM reports
// progress, the timing loop, and scratch folders with the demo archive in them.
#pragma once

#include <algorithm>
#include <chrono>
#include <string>

// Standard output goes to /dev/null while one of these lives, so that ZEM's progress
// lines do not flood the figures.
struct SilentStdout
{
    int saved;

    SilentStdout();
    ~SilentStdout();
    SilentStdout(const SilentStdout &) = delete;
    SilentStdout &operator=(const SilentStdout &) = delete;
};

// Milliseconds from `start` until now, on the steady clock.
double MillisecondsSince(std::chrono::steady_clock::time_point start);

// The best and the mean of the runs of a timing loop, in milliseconds.
struct Timing
{
    double best = 1e30, mean = 0;
};

// Runs `work` `repeats` times (at least once) and times each run.
template <typename Work>
Timing Time(int repeats, Work work)
{
    repeats = std::max(1, repeats);
    Timing timing;
    double total = 0;
    for (int i = 0; i < repeats; i++)
    {
        auto start = std::chrono::steady_clock::now();
        work();
        double ms = MillisecondsSince(start);
        timing.best = std::min(timing.best, ms);
        total += ms;
    }
    timing.mean = total / repeats;
    return timing;
}

// Whether the benchmark is to run once with a tiny workload (the environment variable
// ZEM_BENCH_QUICK=1): the test command runs every benchmark that way, to see that it still
// builds and runs to its end, not to measure anything.
bool QuickRun();

// Keeps the window library off the message bus, whose client library keeps memory to the
// end of the process (a leak to the sanitizers' eyes); for benchmarks that open a window.
void WithoutMessageBus();

// The repeat count given as argument `index` (at least 1), or `fallback` without one; 1 in
// a quick run.
int RepeatsArgument(int argc, char **argv, int index, int fallback);

// A fresh folder under /tmp for a benchmark's files. It goes, with everything in it, when
// the object does; `path` stays empty until Make succeeds.
struct ScratchFolder
{
    std::string path;

    ScratchFolder() = default;
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder &) = delete;
    ScratchFolder &operator=(const ScratchFolder &) = delete;

    // Makes the folder unless it is there already; false when it cannot be made.
    bool Make();
};

// Writes the demo archive "VARN.WAD" with the built demo maker into `scratch`, which it
// makes first. Returns the archive's path, or "" after saying on standard error, behind
// `program`'s name, what failed.
std::string MakeDemoArchive(const char *program, ScratchFolder &scratch);

// The archive named by argument `index`, or, without one (or with an empty one), the demo
// archive that MakeDemoArchive writes into `scratch`; "" when that failed.
std::string ArchiveArgument(int argc, char **argv, int index, const char *program, ScratchFolder &scratch);
