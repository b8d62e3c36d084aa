// Measures the object queries and deletions that the editor runs on large levels: picking
// the object under the pointer for each kind (run at every pointer movement) and deleting
// 1,000 selected vertices with their LineDefs and SideDefs. Two levels of about 8,000
// LineDefs: a grid of 63 x 63 square rooms whose inner walls are two-sided, built in
// memory, and E3M9 of the demo archive, which the maker writes into a folder under /tmp.
// Usage: bench_objects [repeats]   (with ZEM_BENCH_QUICK=1: once, at 50 pointer positions)
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "editor/selection.h"
#include "level/level.h"
#include "level/load.h"
#include "objects/objects.h"
#include "startup/errors.h"
#include "wad/wad.h"

namespace
{
constexpr int Rooms = 63;        // rooms along each side of the grid
constexpr int RoomSize = 64;     // map units
constexpr int Origin = -Rooms * RoomSize / 2;

int16_t VertexAt(int column, int row)
{
    return static_cast<int16_t>(row * (Rooms + 1) + column);
}

// The Sector of the room at (column, row), or -1 outside the grid.
int16_t RoomAt(int column, int row)
{
    if (column < 0 || row < 0 || column >= Rooms || row >= Rooms)
        return -1;
    return static_cast<int16_t>(row * Rooms + column);
}

int16_t NewSideDef(int16_t sector)
{
    if (sector < 0)
        return -1;
    AddObject(ObjSideDefs, -1);
    SideDefs[SideDefCount - 1].sector = sector;
    return static_cast<int16_t>(SideDefCount - 1);
}

// A wall from one grid vertex to another with the room on its right and the one on its left.
void NewLineDef(int16_t start, int16_t end, int16_t rightRoom, int16_t leftRoom)
{
    if (rightRoom < 0)
    {
        std::swap(start, end);
        std::swap(rightRoom, leftRoom);
    }
    AddObject(ObjLineDefs, -1);
    LineDef &lineDef = LineDefs[LineDefCount - 1];
    lineDef.start = start;
    lineDef.end = end;
    lineDef.sideDef1 = NewSideDef(rightRoom);
    lineDef.sideDef2 = NewSideDef(leftRoom);
    lineDef.flags = leftRoom < 0 ? 1 : 4;
}

void BuildGridLevel()
{
    FreeLevel();
    ResetLevelBounds();
    for (int row = 0; row <= Rooms; row++)
        for (int column = 0; column <= Rooms; column++)
            AddObject(ObjVertexes, -1, static_cast<int16_t>(Origin + column * RoomSize),
                      static_cast<int16_t>(Origin + row * RoomSize));
    for (int i = 0; i < Rooms * Rooms; i++)
        AddObject(ObjSectors, -1);
    // Walls running east have the room below on their right; walls running north the room
    // east of them.
    for (int row = 0; row <= Rooms; row++)
        for (int column = 0; column < Rooms; column++)
            NewLineDef(VertexAt(column, row), VertexAt(column + 1, row), RoomAt(column, row - 1),
                       RoomAt(column, row));
    for (int row = 0; row < Rooms; row++)
        for (int column = 0; column <= Rooms; column++)
            NewLineDef(VertexAt(column, row), VertexAt(column, row + 1), RoomAt(column, row),
                       RoomAt(column - 1, row));
    for (int i = 0; i < 1000; i++)
        AddObject(ObjThings, -1, static_cast<int16_t>(Origin + 32 + (i * 97) % (Rooms * RoomSize - 64)),
                  static_cast<int16_t>(Origin + 32 + (i * 53) % (Rooms * RoomSize - 64)));
}

// 1,000 different vertices, in random order, as a selection list.
SelectionList RandomVertexes(std::mt19937 &random)
{
    std::vector<int16_t> all(static_cast<size_t>(VertexCount));
    for (int16_t i = 0; i < VertexCount; i++)
        all[static_cast<size_t>(i)] = i;
    std::shuffle(all.begin(), all.end(), random);
    SelectionList list = nullptr;
    for (size_t i = 0; i < 1000; i++)
        SelectObject(&list, all[i]);
    return list;
}
// Prints the figures for one level; `build` makes it afresh before each deletion.
template <typename Build>
void Measure(const char *name, Build build, int repeats)
{
    build();
    printf("%s: %d LineDefs, %d SideDefs, %d vertices, %d Sectors, %d Things\n", name, LineDefCount, SideDefCount,
           VertexCount, SectorCount, ThingCount);

    // Picking with the editor's square of 4 pixels around the pointer at scale 1, at
    // pointer positions spread over the level.
    ComputeLevelBounds();
    std::mt19937 random(2026);
    std::uniform_int_distribution<int> coordinateX(LevelMinX - 100, LevelMaxX + 100);
    std::uniform_int_distribution<int> coordinateY(LevelMinY - 100, LevelMaxY + 100);
    const size_t picks = QuickRun() ? 50 : 2000;
    std::vector<int16_t> xs(picks), ys(picks);
    for (size_t i = 0; i < picks; i++)
    {
        xs[i] = static_cast<int16_t>(coordinateX(random));
        ys[i] = static_cast<int16_t>(coordinateY(random));
    }
    printf("  FindObjectInBox at %zu pointer positions, best of %d runs (target well under 1 ms a call):\n", picks,
           repeats);
    const struct
    {
        int16_t kind;
        const char *name;
    } kinds[] = {{ObjThings, "Things"}, {ObjVertexes, "Vertexes"}, {ObjLineDefs, "LineDefs"}, {ObjSectors, "Sectors"}};
    for (const auto &kind : kinds)
    {
        double best = 1e30;
        int found = 0;
        for (int run = 0; run < repeats; run++)
        {
            found = 0;
            auto start = std::chrono::steady_clock::now();
            for (size_t i = 0; i < picks; i++)
                found += FindObjectInBox(kind.kind, static_cast<int16_t>(xs[i] - 4), static_cast<int16_t>(ys[i] - 4),
                                         static_cast<int16_t>(xs[i] + 4), static_cast<int16_t>(ys[i] + 4)) >= 0;
            best = std::min(best, MillisecondsSince(start));
        }
        printf("    %-9s %8.4f ms a call (%d of %zu positions found one)\n", kind.name, best / picks, found, picks);
    }

    // Deleting 1,000 selected vertices at once, and, for comparison, one RemoveObject call
    // per vertex as a caller looping over a list would do.
    double bestAtOnce = 1e30, bestOneByOne = 1e30;
    int16_t lineDefsLeft = 0, sideDefsLeft = 0;
    for (int run = 0; run < repeats; run++)
    {
        build();
        SelectionList list = RandomVertexes(random);
        auto start = std::chrono::steady_clock::now();
        RemoveObjects(ObjVertexes, &list);
        bestAtOnce = std::min(bestAtOnce, MillisecondsSince(start));
        lineDefsLeft = LineDefCount;
        sideDefsLeft = SideDefCount;

        build();
        list = RandomVertexes(random);
        start = std::chrono::steady_clock::now();
        while (list != nullptr)
        {
            int16_t n = list->objNum;
            RemoveObject(ObjVertexes, n);
            for (SelectionNode *node = list; node != nullptr; node = node->next)
                if (node->objNum > n)
                    node->objNum--;
            UnSelectObject(&list, n);
        }
        bestOneByOne = std::min(bestOneByOne, MillisecondsSince(start));
    }
    printf("  Deleting 1,000 selected vertices, best of %d runs (target under 1 s):\n", repeats);
    printf("    RemoveObjects on the list: %9.3f ms (%d LineDefs and %d SideDefs left)\n", bestAtOnce, lineDefsLeft,
           sideDefsLeft);
    printf("    RemoveObject one by one:   %9.3f ms\n", bestOneByOne);
    FreeLevel();
}

}  // namespace

static const char *const UsageText =
    "Usage: bench_objects [repeats]\n"
    "Times picking the object under the pointer for each kind and deleting 1,000 selected\n"
    "vertices, on a generated level and on E3M9 of the demo archive (5 repeats by default).\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_objects", UsageText); usage >= 0)
        return usage;
    int repeats = RepeatsArgument(argc, argv, 1, 5);
    setenv("ZEM_VIDEO", "headless", 1);  // no beeps, no delays
    Measure("Grid level built in memory", BuildGridLevel, repeats);

    ScratchFolder scratch;
    std::string archive = MakeDemoArchive("bench_objects", scratch);
    if (archive.empty())
        return 1;
    try
    {
        {
            SilentStdout silent;  // the archive layer's progress lines
            OpenMainWad(archive.c_str());
        }
        Measure("Level E3M9 of the demo archive", [] { LoadLevel(3, 9); }, repeats);
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_objects: %s\n", exit.message.c_str());
        return 1;
    }
    return 0;
}
