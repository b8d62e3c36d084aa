// Measures the node builder: for generated levels of about 1,000, 2,000, 4,000 and 8,000
// LineDefs and for the demo archive's large level E3M9, the time of CreateNodes and of the
// plain reference builder (the same rules, every candidate against every seg), the figures
// of the build, and whether both built the same output.
// Usage: bench_nodes [VARN.WAD|-] [repeats] [demo|NAME]
// With ZEM_BENCH_QUICK=1: once, on small levels and the demo archive's E1M1.
// Without an archive (or with "-") the demo maker writes one; "demo" measures only the
// fast path on E3M9, another NAME only the fast path on the generated levels whose names
// begin with it ("jittered", "rooms, 8000"). ZEM_BENCH_ONE_THREAD=1 builds on one thread.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "level/level.h"
#include "level/load.h"
#include "startup/errors.h"
#include "levelgen.h"
#include "nodes/nodes.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace
{
// The builder's whole output, to compare the two builders.
struct Output
{
    int16_t made = 0;
    std::vector<int16_t> words;  // segs, sub-sectors, nodes and split vertices, field by field
    int segs = 0, subSectors = 0, nodes = 0, splits = 0;
    bool operator==(const Output &other) const { return made == other.made && words == other.words; }
};

void CollectNodes(Node *node, Output &out)
{
    if (node == nullptr)
        return;
    CollectNodes(node->rightNode.get(), out);
    CollectNodes(node->leftNode.get(), out);
    out.words.insert(out.words.end(), {node->x, node->y, node->dx, node->dy, node->rightMinX, node->rightMaxX,
                                       node->rightMinY, node->rightMaxY, node->leftMinX, node->leftMaxX,
                                       node->leftMinY, node->leftMaxY, node->rightChild, node->leftChild});
    out.nodes++;
}

// One build of the level in the arrays; the level is left as it was.
Output Build(bool reference, double *milliseconds)
{
    int16_t verticesBefore = VertexCount;
    auto start = std::chrono::steady_clock::now();
    SegStore segs = BuildInitialSegs();
    ShowBuildProgress(3);
    int16_t child = 0;
    Output out;
    out.made = reference ? ReferenceCreateNodes(&NodeRoot, &child, segs) : CreateNodes(&NodeRoot, &child, segs);
    *milliseconds = MillisecondsSince(start);

    for (const Seg &seg : SegList)
        out.words.insert(out.words.end(), {seg.start, seg.end, seg.angle, seg.lineDef, seg.side, seg.offset});
    for (const SSector &subSector : SSectorList)
        out.words.insert(out.words.end(), {subSector.numSegs, subSector.firstSeg});
    CollectNodes(NodeRoot.get(), out);
    for (int n = verticesBefore; n < VertexCount; n++)
        out.words.insert(out.words.end(), {Vertexes[n].x, Vertexes[n].y});
    out.segs = SegCount;
    out.subSectors = SSectorCount;
    out.splits = VertexCount - verticesBefore;
    FreeBuiltNodes();
    VertexCount = verticesBefore;
    return out;
}

// The vertices and LineDefs of one level of an archive, as the editor loads them.
bool ReadArchiveLevel(const char *archive, int16_t episode, int16_t mission, GenLevel &level)
{
    try
    {
        OpenMainWad(archive);
        LoadLevel(episode, mission);
    }
    catch (const FatalExit &)
    {
        CloseAllWads();
        return false;
    }
    for (int n = 0; n < VertexCount; n++)
        level.AddVertex(Vertexes[n].x, Vertexes[n].y);
    for (int n = 0; n < LineDefCount; n++)
        level.AddLine(LineDefs[n].start, LineDefs[n].end, LineDefs[n].sideDef1 != -1, LineDefs[n].sideDef2 != -1);
    FreeLevel();
    CloseAllWads();
    return true;
}

// Rooms and openings, enlarged until the level has at least `lineDefs` LineDefs.
GenLevel RoomsOfSize(int lineDefs)
{
    for (int side = 2;; side++)
    {
        GenLevel level = RoomsAndOpenings(17, side, side);
        if (static_cast<int>(level.lines.size()) >= lineDefs)
            return level;
    }
}

// Prints the figures of one level; false when the two builders disagree.
bool Measure(const char *name, const GenLevel &level, int repeats, bool withReference)
{
    SetLevelArrays(level);
    double fastBest = 1e30, referenceTime = 0, time = 0;
    Output fast;
    for (int r = 0; r < repeats; r++)
    {
        fast = Build(false, &time);
        fastBest = std::min(fastBest, time);
    }
    printf("%-28s %6d LineDefs %6d segs %5d sub-sectors %5d nodes %5d splits   fast %8.2f ms",
           name, LineDefCount, fast.segs, fast.subSectors, fast.nodes, fast.splits, fastBest);
    bool same = true;
    if (withReference)
    {
        Output reference = Build(true, &referenceTime);
        same = fast == reference;
        printf("   reference %9.1f ms   %s", referenceTime, same ? "same output" : "OUTPUT DIFFERS");
    }
    printf("\n");
    fflush(stdout);
    return same;
}
}  // namespace

static const char *const UsageText =
    "Usage: bench_nodes [VARN.WAD|-] [repeats] [demo|NAME]\n"
    "Times the node builder against the plain reference builder on generated levels of\n"
    "1,000 to 8,000 LineDefs and on E3M9. Without an archive (or with \"-\") the demo\n"
    "archive is made; \"demo\" measures only the fast path on E3M9 (5 repeats by default),\n"
    "NAME only the fast path on the generated levels whose names begin with it.\n"
    "With ZEM_BENCH_ONE_THREAD=1 the builder uses no second thread.\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_nodes", UsageText); usage >= 0)
        return usage;
    const char *archive = argc > 1 && strcmp(argv[1], "-") != 0 && argv[1][0] != 0 ? argv[1] : nullptr;
    int repeats = RepeatsArgument(argc, argv, 2, 5);
    ResetOptions();
    const char *oneThread = getenv("ZEM_BENCH_ONE_THREAD");
    BuildOnOneThread = oneThread != nullptr && strcmp(oneThread, "1") == 0;
    int status = 0;  // 1 when the builders disagree or the demo level cannot be read
    printf("Node builder, split factor %d, best of %d runs of the fast path%s:\n", SplitFactor, repeats,
           BuildOnOneThread ? " on one thread" : "");
    bool demoOnly = argc > 3 && strcmp(argv[3], "demo") == 0;
    // Only the generated levels whose names begin with this, fast path only.
    const char *only = argc > 3 && !demoOnly ? argv[3] : nullptr;
    auto chosen = [&](const std::string &name) { return only == nullptr || name.rfind(only, 0) == 0; };
    // A quick run builds one small level of each kind and the demo archive's first level.
    bool quick = QuickRun();
    if (!demoOnly)
    {
        for (int size : quick ? std::vector<int>{200} : std::vector<int>{1000, 2000, 4000, 8000})
        {
            std::string name = "rooms, " + std::to_string(size);
            if (chosen(name) && !Measure(name.c_str(), RoomsOfSize(size), repeats, only == nullptr))
                status = 1;
        }
        for (int side : quick ? std::vector<int>{6} : std::vector<int>{22, 32, 45, 63})
        {
            std::string name = "jittered grid " + std::to_string(side) + "x" + std::to_string(side);
            if (chosen(name) && !Measure(name.c_str(), GridOfSectors(5, side, side, 128, 40), repeats, only == nullptr))
                status = 1;
        }
        int walls = quick ? 30 : 300;
        std::string name = "random walls, " + std::to_string(walls);
        if (chosen(name) && !Measure(name.c_str(), RandomWalls(3, walls, 8000), repeats, only == nullptr))
            status = 1;
    }

    if (only != nullptr)
    {
        FreeLevel();
        return status;
    }
    ScratchFolder scratch;
    std::string made = archive == nullptr ? MakeDemoArchive("bench_nodes", scratch) : "";
    if (archive == nullptr)
        archive = made.empty() ? nullptr : made.c_str();
    GenLevel demo;
    int16_t episode = quick ? 1 : 3, mission = quick ? 1 : 9;
    std::string demoName = "demo E" + std::to_string(episode) + "M" + std::to_string(mission);
    if (archive != nullptr && ReadArchiveLevel(archive, episode, mission, demo))
    {
        if (!Measure(demoName.c_str(), demo, repeats, !demoOnly))
            status = 1;
        // As the saver runs it: on the graphics screen, whose counters and meter follow
        // every split and sub-sector.
        setenv("ZEM_VIDEO", "headless", 1);
        VideoMode = 2;
        fflush(stdout);
        StartGraphics();
        Measure((demoName + ", progress drawn").c_str(), demo, repeats, false);
        StopGraphics();
    }
    else
    {
        printf("%s: no archive could be read\n", demoName.c_str());
        status = 1;
    }
    FreeLevel();
    return status;
}
