// Times zem-rebuild, the program itself, as a user runs it: every level of the demo archive
// rebuilt in one run with -j 1 and with -j 2 (the time of the whole run, the sum of the
// levels' own times, and each level's time from the run's lines), and the largest level
// E3M9 rebuilt alone with the one-level form.
// Usage: bench_rebuild [archive [repeats]]   (default: the demo archive made into a fresh
// folder under /tmp, removed afterwards; 5 repeats; with ZEM_BENCH_QUICK=1 once)
// zem-rebuild is started directly (no shell), and the -j 1 and -j 2 runs take turns, so
// that a slow spell of the machine does not fall on one of them only.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"

namespace
{

// One run of zem-rebuild: its wall time and the level times its lines give.
struct RebuildRun
{
    bool ok = false;
    double milliseconds = 0;
    std::map<std::string, double> levels;  // "E1M1" -> ms
};

RebuildRun RunRebuild(const std::vector<std::string> &arguments)
{
    RebuildRun run;
    std::vector<char *> argv{const_cast<char *>(ZEM_REBUILD)};
    for (const std::string &argument : arguments)
        argv.push_back(const_cast<char *>(argument.c_str()));
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    auto start = std::chrono::steady_clock::now();
    pid_t pid;
    int spawned = posix_spawn(&pid, ZEM_REBUILD, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0)
    {
        close(fds[0]);
        return run;
    }
    FILE *output = fdopen(fds[0], "r");
    char line[512];
    while (output != nullptr && fgets(line, sizeof line, output) != nullptr)
    {
        char name[8];
        double ms;
        // "E1M1: 1,234 LineDefs, 2,345 segs, 456 nodes, 12.3 ms"
        if (sscanf(line, "%4[E0-9M]: %*[0-9,] LineDefs, %*[0-9,] segs, %*[0-9,] nodes, %lf ms", name, &ms) == 2)
            run.levels[name] = ms;
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    run.milliseconds = MillisecondsSince(start);
    if (output != nullptr)
        fclose(output);
    else
        close(fds[0]);
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

// Keeps the better of each figure: the wall time, and each level's own time.
void KeepBest(RebuildRun &best, const RebuildRun &run)
{
    if (!run.ok)
    {
        best.ok = false;
        return;
    }
    for (const auto &[name, ms] : run.levels)
        if (!best.levels.contains(name) || ms < best.levels[name])
            best.levels[name] = ms;
    if (run.milliseconds < best.milliseconds)
        best.milliseconds = run.milliseconds;
}

// The best of `repeats` runs of each set of arguments, the sets taking turns.
std::vector<RebuildRun> BestRuns(const std::vector<std::vector<std::string>> &sets, int repeats)
{
    std::vector<RebuildRun> best(sets.size());
    for (RebuildRun &run : best)
    {
        run.ok = true;
        run.milliseconds = 1e30;
    }
    for (int r = 0; r < repeats; r++)
        for (size_t k = 0; k < sets.size(); k++)
            if (best[k].ok)
                KeepBest(best[k], RunRebuild(sets[k]));
    return best;
}

double LevelSum(const RebuildRun &run)
{
    double sum = 0;
    for (const auto &level : run.levels)
        sum += level.second;
    return sum;
}

}  // namespace

static const char *const UsageText =
    "Usage: bench_rebuild [archive [repeats]]\n"
    "Times zem-rebuild on every level of the archive (default: the demo archive, made in a\n"
    "scratch folder) with -j 1 and -j 2, each level's time, and E3M9 rebuilt alone; best of\n"
    "5 runs by default.\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_rebuild", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_rebuild", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 5);
    ScratchFolder outputs;
    if (!outputs.Make())
    {
        fprintf(stderr, "bench_rebuild: no scratch folder for the output\n");
        return 1;
    }
    std::string out = outputs.path + "/OUT.WAD";
    printf("zem-rebuild on \"%s\", best of %d runs:\n", archive.c_str(), repeats);

    std::vector<RebuildRun> runs = BestRuns({{"-j", "1", archive, "-o", out}, {"-j", "2", archive, "-o", out}}, repeats);
    const RebuildRun &one = runs[0], &two = runs[1];
    if (!one.ok || !two.ok)
    {
        printf("zem-rebuild failed on the archive\n");
        return 1;
    }
    printf("  Whole archive, -j 1:  %8.1f ms   (levels' own times add up to %8.1f ms)\n", one.milliseconds,
           LevelSum(one));
    printf("  Whole archive, -j 2:  %8.1f ms   (%.2f of the -j 1 time)\n", two.milliseconds,
           two.milliseconds / one.milliseconds);
    if (!QuickRun())
    {
        RebuildRun alone = BestRuns({{"-w", archive, "3", "9", out}}, repeats)[0];
        if (alone.ok)
            printf("  E3M9 alone (the one-level form, the whole program): %8.1f ms\n", alone.milliseconds);
    }
    printf("  Each level's time with -j 1 (loading and building, in its worker):\n");
    int column = 0;
    for (const auto &[name, ms] : one.levels)
    {
        printf("    %s %8.1f ms", name.c_str(), ms);
        if (++column % 4 == 0)
            printf("\n");
    }
    if (column % 4 != 0)
        printf("\n");
    return 0;
}
