// Measures the geometric operations that work on a whole level at once, on E3M9 of the
// demo archive (about 8,000 LineDefs): the clean-up after dragging 1,000 selected
// vertices (merging, splitting, then merging superimposed LineDefs), rotating and scaling
// every vertex, and dividing the Sector with the longest boundary. The level is read
// afresh before each run; only the operation is timed.
// Usage: bench_geom [repeats]   (with ZEM_BENCH_QUICK=1: once, dragging 10 vertices)
#include <algorithm>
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

void Report(const char *what, const Timing &timing, const std::string &result)
{
    printf("  %-44s best %8.3f ms, mean %8.3f ms  (%s)\n", what, timing.best, timing.mean, result.c_str());
}

std::string Counts()
{
    return std::to_string(VertexCount) + " vertices, " + std::to_string(LineDefCount) + " LineDefs, " +
           std::to_string(SectorCount) + " Sectors after";
}

// Drags the selected vertices by one room's width and lets the clean-up merge and split.
void MeasureDrag(int repeats, size_t dragged)
{
    std::mt19937 random(2026);
    std::string result;
    double total = 0, best = 1e30;
    for (int run = 0; run < std::max(1, repeats); run++)
    {
        LoadLargeLevel();
        SelectionList list = RandomVertexes(random, dragged);
        for (SelectionNode *node = list; node != nullptr; node = node->next)
        {
            Vertexes[node->objNum].x = static_cast<int16_t>(Vertexes[node->objNum].x + 64);
            Vertexes[node->objNum].y = static_cast<int16_t>(Vertexes[node->objNum].y + 8);
        }
        Timing one = Time(1, [&] { ResolveOverlaps(&list); });
        best = std::min(best, one.best);
        total += one.best;
        ForgetSelection(&list);
        result = Counts();
    }
    Timing timing;
    timing.best = best;
    timing.mean = total / std::max(1, repeats);
    std::string what = "ResolveOverlaps after dragging " + std::to_string(dragged) + " vertices";
    Report(what.c_str(), timing, result);
}

void MeasureTransform(int repeats)
{
    double total = 0, best = 1e30;
    std::string result;
    for (int run = 0; run < std::max(1, repeats); run++)
    {
        LoadLargeLevel();
        SelectionList list = nullptr;
        for (int16_t v = 0; v < VertexCount; v++)
            SelectObject(&list, v);
        int32_t westBefore = LevelMinX;
        Timing one = Time(1, [&] { TransformObjects(ObjVertexes, list, 30 * 0.0174533, 0.9); });
        best = std::min(best, one.best);
        total += one.best;
        ForgetSelection(&list);
        ComputeLevelBounds();
        result = "west edge " + std::to_string(westBefore) + " -> " + std::to_string(LevelMinX);
    }
    Timing timing;
    timing.best = best;
    timing.mean = total / std::max(1, repeats);
    Report("TransformObjects, every vertex, 30 deg, 90 %", timing, result);
}

bool MeasureDivide(int repeats)
{
    double total = 0, best = 1e30;
    std::string result;
    for (int run = 0; run < std::max(1, repeats); run++)
    {
        LoadLargeLevel();
        auto [a, b] = AcrossASector();
        if (a < 0)
        {
            fprintf(stderr, "bench_geom: no Sector of E3M9 can be divided\n");
            return false;
        }
        int16_t sectors = SectorCount;
        Timing one = Time(1, [&] { DivideSector(a, b); });
        best = std::min(best, one.best);
        total += one.best;
        result = SectorCount > sectors ? "divided between vertices " + std::to_string(a) + " and " + std::to_string(b)
                                       : "NOT divided";
    }
    Timing timing;
    timing.best = best;
    timing.mean = total / std::max(1, repeats);
    Report("DivideSector across the longest boundary", timing, result);
    return true;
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
        MeasureDrag(repeats, QuickRun() ? 10 : 1000);
        MeasureTransform(repeats);
        bool divided = MeasureDivide(repeats);
        FreeLevel();
        CloseAllWads();
        return divided ? 0 : 1;
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_geom: %s\n", exit.message.c_str());
        return 1;
    }
}
