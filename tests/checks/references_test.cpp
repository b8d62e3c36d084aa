// The cross-reference check: fatal structure faults, and the repairs of duplicate LineDefs,
// side flags and unused objects, each asked first unless in expert mode.
#include <gtest/gtest.h>

#include <string>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "editor/view.h"
#include "level/level.h"
#include "objects/geometry.h"
#include "startup/options.h"

namespace
{
// LineDef flags.
constexpr int16_t Impassable = 1, TwoSided = 4;

// Two rooms of side 128 side by side, each with its own four one-sided walls, so that the
// wall between them is drawn twice: LineDef 2 runs down (128, 128)-(128, 0) with the west
// room (Sector 0) on its right, LineDef 7 runs up the same line with the east room
// (Sector 1) on its right.
void AddRoomsWithDoubleWall()
{
    int16_t west = AddSector(), east = AddSector();
    AddRoom(0, 0, 128, 128, west);
    int16_t c = LineDefs[2].start, d = LineDefs[2].end;  // (128, 128) and (128, 0)
    int16_t e = AddVertex(256, 128), f = AddVertex(256, 0);
    AddLineDef(c, e, AddSideDef(east));
    AddLineDef(e, f, AddSideDef(east));
    AddLineDef(f, d, AddSideDef(east));
    AddLineDef(d, c, AddSideDef(east));
}
}  // namespace

TEST_F(CheckTest, AStructureFaultIsFatalAndEndsTheCheck)
{
    struct Case
    {
        const char *what;
        void (*damage)(LineDef &);
        std::string report;
    };
    const Case cases[] = {
        {"no first side", [](LineDef &l) { l.sideDef1 = -1; }, "ERROR: LineDef #2 has no first SideDef!"},
        {"one SideDef twice", [](LineDef &l) { l.sideDef2 = l.sideDef1; },
         "ERROR: LineDef #2 uses the same SideDef twice (#2)"},
        {"one vertex twice", [](LineDef &l) { l.end = l.start; }, "ERROR: LineDef #2 uses the same Vertex twice (#"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        ClearLog();
        AddRoom(0, 0, 128, 128, AddSector());
        AddVertex(500, 500);  // unused: its question is never reached
        c.damage(LineDefs[2]);
        LevelRecords before = CopyOfLevel();
        ViewOriginX = ViewOriginY = 0;
        RunCheck("key Space", [] { VerifyReferences(); });
        EXPECT_EQ(LogText().rfind("\nVerifying cross-references...\n\t" + c.report, 0), 0u) << LogText();
        EXPECT_EQ(LogText().substr(LogText().size() - 2), "\n\n");
        EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
        // The view shows LineDef 2.
        int16_t x = 0, y = 0;
        ObjectPosition(ObjLineDefs, 2, &x, &y);
        EXPECT_EQ(ViewOriginX, x);
        EXPECT_EQ(ViewOriginY, y);
    }
}

// Three LineDefs between the same two vertices: the two higher-numbered go, with their own
// SideDefs; the lowest stays as it was.
TEST_F(CheckTest, DuplicateLineDefsAreDeletedOnYes)
{
    AddRoom(0, 0, 128, 128, AddSector());
    LevelRecords room = CopyOfLevel();
    int16_t b = LineDefs[1].start, c = LineDefs[1].end;
    AddLineDef(b, c, AddSideDef(0));
    AddLineDef(c, b, AddSideDef(0));
    LevelRecords doubled = CopyOfLevel();

    RunCheck("key n", [] { VerifyReferences(); });
    EXPECT_EQ(FirstDifference(doubled, CopyOfLevel()), "");

    // The reversed copy's side would face the room from outside; it is given to LineDef 1
    // as its second side, which then faces the room both ways.
    RunCheck("key y", [] { VerifyReferences(); });
    EXPECT_EQ(LineDefCount, 4);
    EXPECT_EQ(SideDefCount, 5);
    room.lineDefs[1].sideDef2 = 4;
    room.lineDefs[1].flags |= TwoSided;
    room.sideDefs.push_back(doubled.sideDefs[5]);
    EXPECT_EQ(FirstDifference(room, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 1);
}

// The mended repair: the wall drawn twice between two rooms becomes one two-sided wall
// between them, and both rooms stay closed.
TEST_F(CheckTest, DeletingADuplicateNeverOpensASector)
{
    AddRoomsWithDoubleWall();
    int16_t eastSide = LineDefs[7].sideDef1;
    RunCheck("key y", [] { VerifyReferences(); });
    ASSERT_EQ(LineDefCount, 7);
    EXPECT_EQ(LineDefs[2].sideDef1, 2);
    ASSERT_EQ(LineDefs[2].sideDef2, eastSide);
    EXPECT_EQ(SideDefs[LineDefs[2].sideDef2].sector, 1);
    EXPECT_EQ(LineDefs[2].flags, Impassable | TwoSided);
    EXPECT_EQ(SideDefCount, 8);
    RunCheck("", [] { VerifySectorClosure(); });
    EXPECT_EQ(BeepsHeard(), 0);
}

// A duplicate running the same way with both sides gives its second side; its first side,
// which the LineDef that stays has already, goes with it.
TEST_F(CheckTest, ASameWayDuplicateGivesItsSecondSide)
{
    AddRoomsWithDoubleWall();
    LineDef &copy = LineDefs[7];
    std::swap(copy.start, copy.end);
    copy.sideDef2 = copy.sideDef1;
    copy.sideDef1 = AddSideDef(0);
    int16_t eastSide = copy.sideDef2;
    Expert = 1;
    RunCheck("", [] { VerifyReferences(); });
    ASSERT_EQ(LineDefCount, 7);
    EXPECT_EQ(LineDefs[2].sideDef2, eastSide);
    EXPECT_EQ(SideDefCount, 8);
    RunCheck("", [] { VerifySectorClosure(); });
}

// An exact copy that shares the SideDefs of the LineDef that stays takes none of them along.
TEST_F(CheckTest, AnExactDuplicateSharingItsSideDefsLeavesThem)
{
    AddRoom(0, 0, 128, 128, AddSector());
    LevelRecords room = CopyOfLevel();
    AddLineDef(LineDefs[1].start, LineDefs[1].end, LineDefs[1].sideDef1);
    RunCheck("key y", [] { VerifyReferences(); });
    EXPECT_EQ(FirstDifference(room, CopyOfLevel()), "");
}

TEST_F(CheckTest, SideFlagsAreRepairedOnYes)
{
    AddTwoRooms(128);  // LineDef 2 is the two-sided wall, without its flag
    LineDefs[0].flags = 0;              // one-sided, passable
    LineDefs[1].flags = Impassable | TwoSided;  // one-sided, flagged two-sided
    LevelRecords before = CopyOfLevel();
    LevelChanged = 0;
    RunCheck("key n\nkey n\nkey n", [] { VerifyReferences(); });
    EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 0);

    RunCheck("key y\nkey y\nkey y", [] { VerifyReferences(); });
    EXPECT_EQ(LineDefs[0].flags, Impassable);
    EXPECT_EQ(LineDefs[1].flags, Impassable);
    EXPECT_EQ(LineDefs[2].flags, Impassable | TwoSided);
    EXPECT_EQ(LevelChanged, 1);
    RunCheck("", [] { VerifyReferences(); });
}

TEST_F(CheckTest, UnusedObjectsAreDeletedOnYes)
{
    AddRoom(0, 0, 128, 128, AddSector());
    LevelRecords room = CopyOfLevel();
    AddVertex(300, 300);
    AddVertex(400, 400);
    AddSideDef(0);
    int16_t unused = AddSector();
    AddSideDef(unused);  // a SideDef of no LineDef: the Sector it faces is unused too
    LevelRecords cluttered = CopyOfLevel();

    RunCheck("key n\nkey n\nkey n", [] { VerifyReferences(); });
    EXPECT_EQ(FirstDifference(cluttered, CopyOfLevel()), "");
    RunCheck("key y\nkey y\nkey y", [] { VerifyReferences(); });
    EXPECT_EQ(FirstDifference(room, CopyOfLevel()), "");
}

TEST_F(CheckTest, ExpertModeRepairsWithoutAsking)
{
    AddRoomsWithDoubleWall();
    LineDefs[0].flags = 0;
    AddVertex(300, 300);
    AddSector();
    Expert = 1;
    RunCheck("", [] { VerifyReferences(); });
    EXPECT_EQ(LineDefCount, 7);
    EXPECT_EQ(LineDefs[0].flags, Impassable);
    EXPECT_EQ(VertexCount, 6);
    EXPECT_EQ(SectorCount, 2);
    Expert = 0;
    RunCheck("", [] { VerifyReferences(); });
}
