// Measures the geometric operations that work on a whole level at once, on E3M9 of the
// demo archive (about 8,000 LineDefs): the clean-up after dragging 1,000 selected
// vertices (merging, splitting, then merging superimposed LineDefs), rotating and scaling
// every vertex, and dividing the Sector with the longest boundary. The level is read
// afresh before each run; only the operation is timed.
// Usage: bench_geom [repeats]   (with ZEM_BENCH_QUICK=1: once, dragging 10 vertices)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "across_sector.h"
#include "benchkit.h"
#include "toolargs.h"
#include "editor/selection.h"
#include "level/level.h"
#include "level/load.h"
#include "objects/operations.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "wad/wad.h"

namespace
{
void LoadLargeLevel()
{
    SilentStdout silent;
    LoadLevel(3, 9);
}

// `count` different vertices, in random order, as a selection list.
SelectionList RandomVertexes(std::mt19937 &random, size_t count)
{
    std::vector<int16_t> all(static_cast<size_t>(VertexCount));
    for (int16_t i = 0; i < VertexCount; i++)
        all[static_cast<size_t>(i)] = i;
    std::shuffle(all.begin(), all.end(), random);
    SelectionList list = nullptr;
    for (size_t i = 0; i < count && i < all.size(); i++)
        SelectObject(&list, all[i]);
    return list;
}

// Times `work` in each of `repeats` runs, each on the level read afresh and readied by
// `prepare` (untimed), and prints the figures with the counts that the last run left.
template <typename Prepare, typename Work>
void Measure(const char *what, int repeats, Prepare prepare, Work work)
{
    Timing timing;
    double total = 0;
    std::string result;
    for (int run = 0; run < std::max(1, repeats); run++)
    {
        LoadLargeLevel();
        prepare();
        auto start = std::chrono::steady_clock::now();
        work();
        double ms = MillisecondsSince(start);
        timing.best = std::min(timing.best, ms);
        total += ms;
        result = std::to_string(VertexCount) + " vertices, " + std::to_string(LineDefCount) + " LineDefs, " +
                 std::to_string(SectorCount) + " Sectors after";
    }
    timing.mean = total / std::max(1, repeats);
    printf("  %-44s best %8.3f ms, mean %8.3f ms  (%s)\n", what, timing.best, timing.mean, result.c_str());
}
}  // namespace

static const char *const UsageText =
    "Usage: bench_geom [repeats]\n"
    "Times the clean-up after dragging 1,000 vertices, rotating and scaling every vertex and\n"
    "dividing the Sector with the longest boundary, on E3M9 of the demo archive (5 repeats\n"
    "by default).\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_geom", UsageText); usage >= 0)
        return usage;
    int repeats = RepeatsArgument(argc, argv, 1, 5);
    setenv("ZEM_VIDEO", "headless", 1);  // no beeps, no delays
    Expert = 1;                          // the clean-up merges and splits without asking

    ScratchFolder scratch;
    std::string archive = MakeDemoArchive("bench_geom", scratch);
    if (archive.empty())
        return 1;
    try
    {
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
        }
        LoadLargeLevel();
        printf("Level E3M9 of the demo archive: %d LineDefs, %d SideDefs, %d vertices, %d Sectors\n", LineDefCount,
               SideDefCount, VertexCount, SectorCount);
        printf("Best and mean of %d runs (target: each well under 50 ms):\n", repeats);

        // Dragging: the selected vertices move by one room's width and a little up, and the
        // clean-up merges and splits without asking.
        std::mt19937 random(2026);
        size_t dragged = QuickRun() ? 10 : 1000;
        SelectionList list = nullptr;
        std::string what = "ResolveOverlaps after dragging " + std::to_string(dragged) + " vertices";
        Measure(
            what.c_str(), repeats,
            [&] {
                list = RandomVertexes(random, dragged);
                for (SelectionNode *node = list; node != nullptr; node = node->next)
                {
                    Vertexes[node->objNum].x = static_cast<int16_t>(Vertexes[node->objNum].x + 64);
                    Vertexes[node->objNum].y = static_cast<int16_t>(Vertexes[node->objNum].y + 8);
                }
            },
            [&] {
                ResolveOverlaps(&list);
                ForgetSelection(&list);
            });

        Measure(
            "TransformObjects, every vertex, 30 deg, 90 %", repeats,
            [&] {
                for (int16_t v = 0; v < VertexCount; v++)
                    SelectObject(&list, v);
            },
            [&] {
                TransformObjects(ObjVertexes, list, 30 * 0.0174533, 0.9);
                ForgetSelection(&list);
            });

        std::pair<int16_t, int16_t> across;
        Measure(
            "DivideSector across the longest boundary", repeats, [&] { across = AcrossASector(); },
            [&] {
                if (across.first >= 0)
                    DivideSector(across.first, across.second);
            });
        if (across.first < 0)
        {
            fprintf(stderr, "bench_geom: no Sector of E3M9 can be divided\n");
            return 1;
        }
        FreeLevel();
        CloseAllWads();
        return 0;
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_geom: %s\n", exit.message.c_str());
        return 1;
    }
}
