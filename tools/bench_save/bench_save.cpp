// Times saving the demo archive's largest level (E3M9, about 8,000 LineDefs): the whole
// rebuild save, the node builder and the BLOCKMAP alone (and the BLOCKMAP by testing every
// LineDef against every block, for comparison), and a save that copies the BSP data.
// Usage: bench_save [archive [repeats]]   (default: the demo archive made into a fresh
// folder under /tmp, removed afterwards; 20 repeats)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// Standard output goes to /dev/null while ZEM's progress lines would flood it.
struct SilentStdout
{
    int saved;
    SilentStdout()
    {
        fflush(stdout);
        saved = dup(STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~SilentStdout()
    {
        fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
};

struct Timing
{
    double best = 1e30, mean = 0;
};

// Best and mean of `repeats` runs of `work`, in milliseconds; `prepare` runs untimed first.
template <typename Prepare, typename Work>
Timing Time(int repeats, Prepare prepare, Work work)
{
    Timing timing;
    double total = 0;
    for (int i = 0; i < repeats; i++)
    {
        prepare();
        auto start = std::chrono::steady_clock::now();
        work();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        timing.best = std::min(timing.best, ms);
        total += ms;
    }
    timing.mean = total / repeats;
    return timing;
}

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

void FreeBuild()
{
    FreeSegList(SegList);
    SegList = nullptr;
    while (SSectorList != nullptr)
    {
        SSector *next = SSectorList->next;
        free(SSectorList);
        SSectorList = next;
    }
    FreeNodes(NodeRoot);
    NodeRoot = nullptr;
    SegCount = SSectorCount = 0;
}

}  // namespace

int main(int argc, char **argv)
{
    std::string archive, folder;
    if (argc > 1)
        archive = argv[1];
    else
    {
        char pattern[] = "/tmp/zembench.XXXXXX";
        if (mkdtemp(pattern) == nullptr)
        {
            fprintf(stderr, "bench_save: cannot make a folder under /tmp\n");
            return 1;
        }
        folder = pattern;
        archive = folder + "/VARN.WAD";
        std::string command = std::string("\"") + ZEM_MAKEDEMO + "\" " + archive + " >/dev/null";
        if (std::system(command.c_str()) != 0)
        {
            fprintf(stderr, "bench_save: the demo archive maker failed\n");
            return 1;
        }
    }
    int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    std::string output = (folder.empty() ? std::string("/tmp") : folder) + "/BENCH.WAD";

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
        LoadLevel(3, 9);
        printf("Level E3M9 of %s: %d LineDefs, %d SideDefs, %d vertices, %d Sectors\n", archive.c_str(),
               LineDefCount, SideDefCount, VertexCount, SectorCount);
        ComputeLevelBounds();
        BlockmapGrid grid = ComputeBlockmapGrid();
        std::vector<uint16_t> words;
        BuildBlockmap(&words);
        printf("BLOCKMAP: %d x %d blocks, %zu bytes\n", grid.columns, grid.rows, 2 * words.size());

        auto nothing = [] {};
        Report("rebuild save (nodes, REJECT, BLOCKMAP)", Time(repeats, nothing, [&] {
                   SilentStdout silent;
                   WriteLevelArchive(output.c_str(), 1, nullptr);
               }));
        int16_t levelVertices = VertexCount;
        Report("node builder alone", Time(repeats, nothing, [levelVertices] {
                   int16_t child;
                   CreateNodes(&NodeRoot, &child, BuildInitialSegs());
                   FreeBuild();
                   // The split vertices leave again, as after a save.
                   VertexCount = levelVertices;
               }));
        Report("BLOCKMAP alone", Time(repeats, nothing, [&] { BuildBlockmap(&words); }));
        Report("BLOCKMAP, every LineDef against every block", Time(1, nothing, [] { BlockmapByEveryPair(); }));
        Report("save copying the BSP data", Time(repeats, nothing, [&] {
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
    remove(output.c_str());
    if (!folder.empty())
    {
        remove(archive.c_str());
        rmdir(folder.c_str());
    }
    return status;
}
