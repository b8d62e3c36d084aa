// Times the autosave of the demo archive's largest level (E3M9, about 8,000 LineDefs):
// the pause of the editor's loop between two passes while the copy that writes the file
// is started, the time until that copy has written the file, and, for comparison, the same
// archive built and written in the editor itself.
// Usage: bench_autosave [archive [repeats]]   (default: the demo archive made into a fresh
// folder under /tmp, removed afterwards; 20 repeats; with ZEM_BENCH_QUICK=1 once, on E1M1)
#include <unistd.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchkit.h"
#include "toolargs.h"
#include "editor/autosave.h"
#include "editor/editor.h"
#include "level/level.h"
#include "level/load.h"
#include "level/save.h"
#include "platform/device.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "wad/wad.h"

namespace
{

void Report(const char *what, Timing timing)
{
    printf("  %-50s best %8.2f ms, mean %8.2f ms\n", what, timing.best, timing.mean);
}

// Adds one run's figure to a timing being gathered.
void Add(Timing *timing, double ms, int runs)
{
    timing->best = std::min(timing->best, ms);
    timing->mean += ms / runs;
}

}  // namespace

static const char *const UsageText =
    "Usage: bench_autosave [archive [repeats]]\n"
    "Times the autosave of E3M9: the editor's pause between two passes, the time until\n"
    "the file is written, and the same archive built and written in the editor. Without an\n"
    "archive the demo archive is made into a fresh folder under /tmp (20 repeats by default).\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_autosave", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_autosave", scratch);
    if (archive.empty())
        return 1;
    char absolute[PATH_MAX];
    if (realpath(archive.c_str(), absolute) == nullptr)
    {
        fprintf(stderr, "bench_autosave: cannot find \"%s\"\n", archive.c_str());
        return 1;
    }
    archive = absolute;
    // The autosave lies beside the file a save proposes: E3M9.AS$ in the current folder,
    // which is the scratch folder.
    if (!scratch.Make() || chdir(scratch.path.c_str()) != 0)
    {
        fprintf(stderr, "bench_autosave: cannot make a folder under /tmp\n");
        return 1;
    }
    int repeats = RepeatsArgument(argc, argv, 2, 20);

    // The copy runs beside the benchmark, as beside a window: not headless.
    unsetenv("ZEM_VIDEO");
    ResetOptions();
    Quiet = 1;
    Quieter = 1;
    MainWad = archive.c_str();
    int status = 0;
    try
    {
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
        }
        int16_t episode = QuickRun() ? 1 : 3, mission = QuickRun() ? 1 : 9;
        LoadLevel(episode, mission);
        printf("Level E%dM%d of %s: %d LineDefs, %d SideDefs, %d vertices, %d Sectors\n", episode, mission,
               archive.c_str(), LineDefCount, SideDefCount, VertexCount, SectorCount);
        std::string fileName = AutosaveFileName(episode, mission);
        EditorLoop loop{};
        loop.episode = episode;
        loop.mission = mission;
        AutosaveMinutes = 5;
        StartAutosave(&loop);

        Timing pause, written;
        for (int run = 0; run < repeats; run++)
        {
            // A change, so that the level differs from its last autosave.
            Things[0].x = static_cast<int16_t>(Things[0].x + 1);
            LevelChanged = 1;
            remove(fileName.c_str());
            AdvancePlatformClock(int64_t{AutosaveMinutes} * 60 * 1000);
            auto start = std::chrono::steady_clock::now();
            AutosaveBetweenPasses(&loop);
            Add(&pause, MillisecondsSince(start), repeats);
            FinishAutosave();
            Add(&written, MillisecondsSince(start), repeats);
            if (access(fileName.c_str(), F_OK) != 0)
            {
                fprintf(stderr, "bench_autosave: the autosave \"%s\" was not written\n", fileName.c_str());
                return 1;
            }
        }
        Report("editor's pause between two passes", pause);
        Report("until the copy has written the file", written);
        Report("the same archive built and written in the editor", Time(repeats, [&] {
                   SilentStdout silent;
                   WriteLevelArchive("INLOOP.WAD", 1, nullptr);
               }));
        FreeLevel();
        LevelDirEntry = nullptr;
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_autosave: %s\n", exit.message.c_str());
        status = 1;
    }
    return status;
}
