// Times saving the demo archive's largest level (E3M9, about 8,000 LineDefs): the whole
// rebuild save, the node builder and the BLOCKMAP alone (and the BLOCKMAP by testing every
// LineDef against every block, for comparison), and a save that copies the BSP data.
// Usage: bench_save [archive [repeats]]   (default: the demo archive made into a fresh
// folder under /tmp, removed afterwards; 20 repeats; with ZEM_BENCH_QUICK=1 once, on E1M1)
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "level/blockmap.h"
#include "level/level.h"
#include "level/load.h"
#include "level/save.h"
#include "nodes/nodes.h"
#include "objects/geometry.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "wad/wad.h"

namespace
{

void Report(const char *what, Timing timing)
{
    printf("  %-42s best %8.2f ms, mean %8.2f ms\n", what, timing.best, timing.mean);
}

// The plain way, every block against every LineDef; returns the number of list entries.
long BlockmapByEveryPair()
{
    BlockmapGrid grid = ComputeBlockmapGrid();
    long entries = 0;
    for (int32_t r = 0; r < grid.rows; r++)
        for (int32_t c = 0; c < grid.columns; c++)
        {
            int16_t xMin, yMin, xMax, yMax;
            BlockBox(grid, c, r, &xMin, &yMin, &xMax, &yMax);
            for (int16_t n = 0; n < LineDefCount; n++)
                entries += LineDefTouchesBox(n, xMin, yMin, xMax, yMax);
        }
    return entries;
}

}  // namespace

static const char *const UsageText =
    "Usage: bench_save [archive [repeats]]\n"
    "Times a save with rebuild of E3M9, the node builder and the BLOCKMAP alone, and a save\n"
    "that copies the BSP data. Without an archive the demo archive is made into a fresh\n"
    "folder under /tmp (20 repeats by default).\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_save", UsageText); usage >= 0)
        return usage;
    // The saves go into a scratch folder of their own, next to the demo archive when the
    // benchmark makes one, so that runs side by side do not write over each other's file.
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_save", scratch);
    if (archive.empty())
        return 1;
    if (!scratch.Make())
    {
        fprintf(stderr, "bench_save: cannot make a folder under /tmp\n");
        return 1;
    }
    int repeats = RepeatsArgument(argc, argv, 2, 20);
    std::string output = scratch.path + "/BENCH.WAD";

    ResetOptions();
    Quiet = 1;
    Quieter = 1;
    int status = 0;
    try
    {
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
        }
        // A quick run takes the small first level.
        int16_t episode = QuickRun() ? 1 : 3, mission = QuickRun() ? 1 : 9;
        LoadLevel(episode, mission);
        printf("Level E%dM%d of %s: %d LineDefs, %d SideDefs, %d vertices, %d Sectors\n", episode, mission,
               archive.c_str(), LineDefCount, SideDefCount, VertexCount, SectorCount);
        ComputeLevelBounds();
        BlockmapGrid grid = ComputeBlockmapGrid();
        std::vector<uint16_t> words;
        BuildBlockmap(&words);
        printf("BLOCKMAP: %d x %d blocks, %zu bytes\n", grid.columns, grid.rows, 2 * words.size());

        Report("rebuild save (nodes, REJECT, BLOCKMAP)", Time(repeats, [&] {
                   SilentStdout silent;
                   WriteLevelArchive(output.c_str(), 1, nullptr);
               }));
        int16_t levelVertices = VertexCount;
        Report("node builder alone", Time(repeats, [levelVertices] {
                   int16_t child;
                   SegStore segs = BuildInitialSegs();
                   CreateNodes(&NodeRoot, &child, segs);
                   FreeBuiltNodes();
                   // The split vertices leave again, as after a save.
                   VertexCount = levelVertices;
               }));
        Report("BLOCKMAP alone", Time(repeats, [&] { BuildBlockmap(&words); }));
        Report("BLOCKMAP, every LineDef against every block", Time(1, [] { BlockmapByEveryPair(); }));
        Report("save copying the BSP data", Time(repeats, [&] {
                   SilentStdout silent;
                   WriteLevelArchive(output.c_str(), 0, nullptr);
               }));
        FreeLevel();
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_save: %s\n", exit.message.c_str());
        status = 1;
    }
    return status;
}
