// Every geometric operation leaves a level that the node builder turns into sound BSP
// data: a generated level of the demo archive is changed, saved with its nodes rebuilt,
// and the saved archive is checked by the independent validator.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "level/bsp_validator.h"
#include "level/level_archive.h"
#include "level/load.h"
#include "level/memory_level.h"
#include "level/save.h"
#include "bench_geom/across_sector.h"
#include "makedemo/demo_archive.h"
#include "objects/geometry.h"
#include "objects/level_fixture.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "startup/options.h"
#include "ui/dialogs_support.h"

namespace
{
// The first LineDef with two sides facing two different Sectors.
int16_t FirstWallBetweenSectors()
{
    // Checks LineDefs in number order and returns the first whose sideDef1 and sideDef2 both exist
    // and face different Sectors. A LineDef with one SideDef on both sides never qualifies,
    // because both of its sides name the same Sector.
    for (int16_t i = 0; i < LineDefCount; i++)
        if (LineDefs[i].sideDef1 >= 0 && LineDefs[i].sideDef2 >= 0 &&
            SideDefs[LineDefs[i].sideDef1].sector != SideDefs[LineDefs[i].sideDef2].sector)
            return i;
    // -1 when the level has no such LineDef.
    return -1;
}

// The first vertex that one LineDef ends at and one other starts from, not back where
// the first began.
int16_t FirstVertexBetweenTwoLineDefs()
{
    // For each vertex, counts the LineDefs that end there and those that start there, keeping the
    // last of each as `in` and `out`.
    for (int16_t v = 0; v < VertexCount; v++)
    {
        int ending = 0, starting = 0;
        int16_t in = -1, out = -1;
        for (int16_t i = 0; i < LineDefCount; i++)
        {
            if (LineDefs[i].end == v)
            {
                ending++;
                in = i;
            }
            if (LineDefs[i].start == v)
            {
                starting++;
                out = i;
            }
        }
        // Exactly one LineDef in and one out, and they must not form a loop of two. With 0>1 and
        // 1>2, vertex 1 qualifies. With 0>1 and 1>0, `in` starts at 0, `out` ends at 0, and the
        // vertex is skipped.
        if (ending == 1 && starting == 1 && LineDefs[in].start != LineDefs[out].end)
            return v;
    }
    return -1;
}

// Two walls half way round a Sector's boundary from each other, whose middles' middle
// lies in the Sector; {-1, -1} when no Sector has such walls.
std::pair<int16_t, int16_t> AcrossTwoWalls()
{
    // Tries each Sector in turn, pairing each vertex of its boundary loop with the vertex half the
    // loop further on.
    for (int16_t s = 0; s < SectorCount; s++)
    {
        std::vector<int16_t> loop = BoundaryLoop(s);
        // The first LineDef that starts at v and has its sideDef1 facing Sector s, or -1 if there
        // is none.
        auto leaving = [s](int16_t v) {
            for (int16_t i = 0; i < LineDefCount; i++)
                if (LineDefs[i].start == v && LineDefs[i].sideDef1 >= 0 && SideDefs[LineDefs[i].sideDef1].sector == s)
                    return i;
            return static_cast<int16_t>(-1);
        };
        // Only loops of four or more vertices are tried, and k covers the first half only. With 5
        // vertices the step is 2, so k takes 0, 1 and 2 and the pairs are 0-2, 1-3 and 2-4. With 4
        // vertices the pairs are 0-2 and 1-3.
        for (size_t k = 0; k + loop.size() / 2 < loop.size() && loop.size() >= 4; k++)
        {
            int16_t l1 = leaving(loop[k]), l2 = leaving(loop[k + loop.size() / 2]);
            int16_t x1, y1, x2, y2;
            ObjectPosition(ObjLineDefs, l1, &x1, &y1);
            ObjectPosition(ObjLineDefs, l2, &x2, &y2);
            // The pair is kept only when the Sector found in the box spanned by the two walls'
            // positions is s itself.
            if (FindObjectInBox(ObjSectors, x1, y1, x2, y2) == s)
                return {l1, l2};
        }
    }
    return {-1, -1};
}

// Every vertex, as a list.
SelectionList AllVertexes()
{
    // The caller owns the list and must release it with ForgetSelection.
    SelectionList list = nullptr;
    for (int16_t v = 0; v < VertexCount; v++)
        SelectObject(&list, v);
    return list;
}

// A description for SCOPED_TRACE and a change to make to the level just loaded.
struct Operation
{
    const char *what;
    std::function<void()> run;
};

// These entries pick records by number (LineDef 0, LineDef 5, Sectors 1 and 2), so they depend on
// the layout of the demo level that the test loads.
const Operation Operations[] = {
    {"a vertex dragged onto another and merged",
     [] {
         // Copies the end's coordinates onto the start, so LineDef 0 has no length until the
         // clean-up merges the two vertices.
         Vertexes[LineDefs[0].start] = Vertexes[LineDefs[0].end];
         SelectionList list = ListOf({LineDefs[0].start});
         ResolveOverlaps(&list);
         ForgetSelection(&list);
     }},
    {"a vertex dropped onto a wall, which is split",
     [] {
         // A new vertex one unit beside the middle of a wall.
         int16_t x, y;
         ObjectPosition(ObjLineDefs, static_cast<int16_t>(LineDefCount / 2), &x, &y);
         AddObject(ObjVertexes, ExactPosition, x, static_cast<int16_t>(y + 1));
         // AddObject has just appended the vertex, so it is the last one, numbered VertexCount -
         // 1.
         SelectionList list = ListOf({static_cast<int16_t>(VertexCount - 1)});
         ResolveOverlaps(&list);
         ForgetSelection(&list);
     }},
    {"every wall halved",
     [] {
         SelectionList list = nullptr;
         for (int16_t i = 0; i < LineDefCount; i++)
             SelectObject(&list, i);
         HalveLineDefs(list);
         ForgetSelection(&list);
     }},
    {"a room divided between two vertices of its boundary",
     [] {
         auto [a, b] = AcrossASector();
         // An ASSERT inside the lambda returns only from the lambda: DivideSector is skipped, and
         // the failure is still recorded.
         ASSERT_GE(a, 0);
         DivideSector(a, b);
     }},
    {"a room divided across two of its walls",
     [] {
         auto [l1, l2] = AcrossTwoWalls();
         ASSERT_GE(l1, 0);
         // Counted first, so that the check below shows that exactly one Sector was added.
         int16_t sectors = SectorCount;
         DivideSectorAcross(l1, l2);
         EXPECT_EQ(SectorCount, sectors + 1);
     }},
    {"a vertex between two LineDefs dissolved",
     [] {
         SelectionList list = ListOf({FirstVertexBetweenTwoLineDefs()});
         DissolveVertices(list);
         ForgetSelection(&list);
     }},
    {"the two ends of a wall merged",
     [] {
         SelectionList list = ListOf({LineDefs[5].start, LineDefs[5].end});
         FuseVertices(&list);
     }},
    {"a wall between two rooms deleted", [] {
         SelectionList list = ListOf({FirstWallBetweenSectors()});
         DissolveLineDefs(&list);
     }},
    {"every vertex turned by 30 degrees", [] {
         SelectionList list = AllVertexes();
         // 0.0174533 converts degrees to radians, so this turns by about 0.5236 radians. A factor
         // of 1.0 keeps every size.
         TransformObjects(ObjVertexes, list, 30 * 0.0174533, 1.0);
         ForgetSelection(&list);
     }},
    {"every vertex scaled to 75 %", [] {
         SelectionList list = AllVertexes();
         TransformObjects(ObjVertexes, list, 0.0, 0.75);
         ForgetSelection(&list);
     }},
    {"a room made into a door and another into a lift", [] {
         BuildDoor(1);
         BuildLift(2);
     }},
};

class OperationsOnADemoLevel : public testing::Test
{
protected:
    ScratchFolder folder;
    std::unique_ptr<DialogScreen> screen;

    void SetUp() override
    {
        screen = std::make_unique<DialogScreen>();
        std::vector<Lump> lumps;
        for (const DemoEntry &entry : DemoEntries())
            lumps.push_back({entry.name, entry.data});
        OpenMainArchive(lumps);
        // Expert is set here once, and each operation runs under it on a freshly loaded level.
        Expert = 1;  // the clean-up asks nothing
    }
    void TearDown() override
    {
        CloseLevelArchives();
        screen.reset();
    }
};
}  // namespace

TEST_F(OperationsOnADemoLevel, GiveSoundNodes)
{
    for (const Operation &operation : Operations)
    {
        SCOPED_TRACE(operation.what);
        // The level is reloaded for every operation and both flags are cleared, so each check sees
        // only that operation's changes.
        LoadLevel(2, 1);
        LevelChanged = 0;
        GeometryChanged = 0;
        // An empty script: every operation must finish without asking anything.
        UseScript("");
        try
        {
            operation.run();
        }
        catch (const FatalExit &e)
        {
            // FAIL returns from the whole test, so the remaining operations are not run.
            FAIL() << e.message;
        }
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(BeepsHeard(), 0);
        SaveFigures figures{};
        // The save's console output is captured and thrown away.
        testing::internal::CaptureStdout();
        int16_t written = WriteLevelArchive("OUT.WAD", 1, &figures);
        testing::internal::GetCapturedStdout();
        // The ASSERT stops the test before a file that was not written could be validated.
        ASSERT_EQ(written, 1);
        // The validator lists what it finds wrong, and an empty list is the pass.
        EXPECT_EQ(ValidateWrittenLevel(ReadWrittenWad("OUT.WAD")), std::vector<std::string>{});
        // The level is freed before the next LoadLevel.
        FreeLevel();
    }
}
