// Dividing a Sector by a new LineDef and joining Sectors by deleting the LineDefs between
// them: the records after, the new Sector's values, and every refusal.
#include <gtest/gtest.h>

#include <cstring>

#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "objects/operations.h"

namespace
{
// A room from (0,0) to (128,128) facing Sector 0, with vertices also in the middle of its
// south and north walls; the walls run clockwise:
//   v0 (0,0) > v1 (0,128) > v2 (64,128) > v3 (128,128) > v4 (128,0) > v5 (64,0) > v0
void AddSixCornerRoom()
{
    int16_t s = AddSector(9);
    Sectors[s].floorHeight = 8;
    Sectors[s].ceilingHeight = 120;
    Sectors[s].light = 144;
    Sectors[s].special = 7;
    const Vertex corners[] = {{0, 0}, {0, 128}, {64, 128}, {128, 128}, {128, 0}, {64, 0}};
    for (const Vertex &v : corners)
        AddVertex(v.x, v.y);
    for (int16_t i = 0; i < 6; i++)
        AddLineDef(i, static_cast<int16_t>((i + 1) % 6), AddSideDef(s));
    LevelChanged = 0;
    GeometryChanged = 0;
}
}  // namespace

TEST_F(OperationTest, DividingASectorGivesThePartOnTheLeftANewCopy)
{
    AddSixCornerRoom();
    Run("", [] { DivideSector(5, 2); });
    EXPECT_EQ(DescribeLevel(), "V 0,0 0,128 64,128 128,128 128,0 64,0 | L 0>1:0/- 1>2:1/- 2>3:2/- 3>4:3/- 4>5:4/-"
                               " 5>0:5/- 5>2:6/7 | S 1 1 0 0 0 1 0 1 | Z 2");
    EXPECT_EQ(LineDefs[6].flags, 4);
    EXPECT_EQ(LineDefs[6].type, 0);
    EXPECT_EQ(LineDefs[6].tag, 0);
    for (int16_t side : {6, 7})
    {
        EXPECT_EQ(SideDefs[side].xOffset, 0);
        EXPECT_EQ(SideDefs[side].yOffset, 0);
        EXPECT_EQ(strncmp(SideDefs[side].upperTexture, "-", 8), 0);
        EXPECT_EQ(strncmp(SideDefs[side].lowerTexture, "-", 8), 0);
        EXPECT_EQ(strncmp(SideDefs[side].normalTexture, "-", 8), 0);
    }
    EXPECT_EQ(memcmp(&Sectors[1], &Sectors[0], sizeof(Sector)), 0);
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
    EXPECT_EQ(BeepsHeard(), 0);
}

TEST_F(OperationTest, APillarInsideTheNewPartGoesWithIt)
{
    AddSixCornerRoom();
    AddRoom(16, 48, 32, 80, 0);  // walls 6..9, clockwise: their right sides face inside
    // A pillar's walls face outwards: turn them round.
    for (int16_t i = 6; i < 10; i++)
        std::swap(LineDefs[i].start, LineDefs[i].end);
    AddRoom(96, 48, 112, 80, 0);  // one in the east part, walls 10..13
    for (int16_t i = 10; i < 14; i++)
        std::swap(LineDefs[i].start, LineDefs[i].end);
    Run("", [] { DivideSector(5, 2); });
    for (int16_t i = 6; i < 10; i++)
        EXPECT_EQ(SideDefs[LineDefs[i].sideDef1].sector, 1) << "west pillar wall " << i;
    for (int16_t i = 10; i < 14; i++)
        EXPECT_EQ(SideDefs[LineDefs[i].sideDef1].sector, 0) << "east pillar wall " << i;
}

TEST_F(OperationTest, ASectorThatCannotBeDividedStaysWhole)
{
    struct Case
    {
        const char *what;
        int16_t a, b;
        std::string line1, line2 = "";
    };
    // The six-corner room (v0..v5, Sector 0), a second room v6..v9 from (200,0) to
    // (264,64) (Sector 1), a loose vertex v10 inside the first room, v11 outside every
    // room, v12 at v2's place, a room v13..v16 from (300,0) to (364,64) (Sector 2)
    // without its north wall, and a loose vertex v17 inside it.
    const Case cases[] = {
        {"vertices of two rooms, the middle in no Sector", 4, 9, "There is no Sector between Vertex #4 and Vertex #9"},
        {"a vertex outside the room", 1, 11, "There is no Sector between Vertex #1 and Vertex #11"},
        {"the same place", 2, 12, "Cannot split the Sector between Vertex #2 and Vertex #12",
         "The two Vertices are at the same place"},
        {"the same vertex", 3, 3, "Cannot split the Sector between Vertex #3 and Vertex #3",
         "The two Vertices are at the same place"},
        {"a start without a wall", 10, 1, "Cannot find a closed path from Vertex #10 to Vertex #1",
         "There is no SideDef starting from Vertex #10 on Sector #0"},
        {"an open room", 15, 17, "Cannot find a closed path from Vertex #15 to Vertex #17",
         "Check if Sector #2 is closed (cannot go past Vertex #14)"},
        {"a vertex of another Sector around", 1, 7, "Vertex #7 is not on the same Sector (#0) as Vertex #1"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddSixCornerRoom();
        AddRoom(200, 0, 264, 64, AddSector());
        AddVertex(32, 32);
        AddVertex(500, 500);
        AddVertex(64, 128);
        AddRoom(300, 0, 364, 64, AddSector());
        RemoveObject(ObjLineDefs, 11);  // v14 (300,64) > v15 (364,64)
        AddVertex(332, 32);
        if (std::string(c.what) == "a vertex of another Sector around")
        {
            // A room from (-64,-64) to (256,256) around both rooms, facing Sector 1: the
            // middle of v1 and v7 lies in it, and v1 is not on its boundary.
            AddRoom(-64, -64, 256, 256, 1);
        }
        LevelChanged = 0;
        GeometryChanged = 0;
        ExpectRefused([&] { DivideSector(c.a, c.b); }, c.line1, c.line2);
    }
}

TEST_F(OperationTest, AWalkRoundALoopOfTheBoundaryStops)
{
    // Two squares of one Sector touching at the corner X (128,128): P to the south-west,
    // Q a pentagon to the north-east. P's wall leaving X has the lower number, so a walk
    // that reaches X from Q goes round P for ever without meeting either end.
    int16_t s = AddSector();
    int16_t x = AddVertex(128, 128), p1 = AddVertex(128, 0), p2 = AddVertex(0, 0), p3 = AddVertex(0, 128);
    int16_t q1 = AddVertex(128, 256), q2 = AddVertex(256, 256), q3 = AddVertex(256, 192), q4 = AddVertex(256, 128);
    for (auto [from, to] : {std::pair{x, p1}, {p1, p2}, {p2, p3}, {p3, x}, {x, q1}, {q1, q2}, {q2, q3}, {q3, q4}, {q4, x}})
        AddLineDef(from, to, AddSideDef(s));
    LevelChanged = 0;
    GeometryChanged = 0;
    ExpectRefused([&] { DivideSector(q3, q1); }, "Cannot find a closed path from Vertex #6 to Vertex #4",
                  "Check if Sector #0 is closed (cannot go past Vertex #3)");
}

TEST_F(OperationTest, DividingAcrossHalvesTwoWallsAndJoinsTheirMiddles)
{
    int16_t s = AddSector();
    AddRoom(0, 0, 128, 128, s);  // 0 west, 1 north, 2 east, 3 south
    LevelChanged = 0;
    GeometryChanged = 0;
    Run("", [] { DivideSectorAcross(1, 3); });
    EXPECT_EQ(DescribeLevel(), "V 0,0 0,128 128,128 128,0 64,0 64,128 | L 0>1:0/- 1>5:1/- 2>3:2/- 3>4:3/- 4>0:4/-"
                               " 5>2:5/- 5>4:6/7 | S 0 0 1 1 0 1 0 1 | Z 2");
}

TEST_F(OperationTest, DividingAcrossWhatCannotBeDividedChangesNothing)
{
    struct Case
    {
        const char *what;
        int16_t l1, l2;
        std::string line1, line2 = "";
    };
    // Room A (0,0)-(128,128) is walls 0..3 of Sector 0; room B (200,0)-(264,64) walls 4..7
    // of Sector 1; wall 8 is a LineDef of Sector 0 one unit long; inside room A, across
    // its middle, stands the room C (48,32)-(80,96), walls 9..12 of Sector 2.
    const Case cases[] = {
        {"walls of two rooms", 1, 5, "LineDefs #1 and #5 are not adjacent to the same Sector"},
        {"a wall too short to halve", 1, 8, ""},
        {"a room in the way", 1, 3, "Cannot find a closed path from Vertex #15 to Vertex #14",
         "There is no SideDef starting from Vertex #15 on Sector #2"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddRoom(0, 0, 128, 128, AddSector());
        AddRoom(200, 0, 264, 64, AddSector());
        AddLineDef(AddVertex(300, 300), AddVertex(301, 300), AddSideDef(0));
        AddRoom(48, 32, 80, 96, AddSector());
        LevelChanged = 0;
        GeometryChanged = 0;
        ExpectRefused([&] { DivideSectorAcross(c.l1, c.l2); }, c.line1, c.line2);
    }
}

TEST_F(OperationTest, DeletingTheWallBetweenTwoRoomsJoinsThem)
{
    AddTwoRooms(64);
    Sectors[1].special = 5;
    SelectionList list = ListOf({2});
    Run("", [&] { DissolveLineDefs(&list); });
    // The east room (the shared wall's first side) stays and becomes Sector 0.
    EXPECT_EQ(DescribeLevel(), "V 0,0 0,64 64,64 64,0 128,64 128,0 | L 0>1:0/- 1>2:1/- 3>0:2/- 2>4:3/- 4>5:4/- 5>3:5/-"
                               " | S 0 0 0 0 0 0 | Z 1");
    EXPECT_EQ(Sectors[0].special, 5);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
}

TEST_F(OperationTest, DeletingBothWallsBetweenTheSameTwoSectorsLeavesOne)
{
    // Two rooms joined by two two-sided walls: the west room's east wall is split by v6.
    AddTwoRooms(64);
    int16_t v6 = AddVertex(64, 32);
    SplitLineDef(2, v6);  // 2: v3 > v6 and 7: v6 > v2, each east room on the right
    Sectors[0].special = 1;
    Sectors[1].special = 2;
    SelectionList list = ListOf({7, 2});
    Run("", [&] { DissolveLineDefs(&list); });
    EXPECT_EQ(SectorCount, 1);
    EXPECT_EQ(Sectors[0].special, 2);
    EXPECT_EQ(LineDefCount, 6);
    EXPECT_EQ(SideDefCount, 6);
}

TEST_F(OperationTest, DeletingWallsChecksTheWholeListFirst)
{
    struct Case
    {
        const char *what;
        std::vector<int16_t> list;
        std::string line1, line2 = "";
    };
    const Case cases[] = {
        {"a one-sided wall after a good one", {2, 0}, "ERROR: LineDef #0 has only one side"},
        {"a side bound to no Sector", {2, 7}, "ERROR: LineDef #7 has two sides, but one", "side is not bound to any Sector"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddTwoRooms(64);
        int16_t v6 = AddVertex(0, -64);
        AddLineDef(v6, 0, AddSideDef(0), AddSideDef(-1));  // LineDef 7
        LevelChanged = 0;
        GeometryChanged = 0;
        SelectionList list = ListOf(c.list);
        ExpectRefused([&] { DissolveLineDefs(&list); }, c.line1, c.line2);
        ForgetSelection(&list);
    }
}

TEST_F(OperationTest, ASectorIsNeverAbsorbedIntoItself)
{
    AddTwoRooms(64);
    SelectionList list = ListOf({1, 1, 0});
    AbsorbSectors(&list);
    EXPECT_EQ(SectorCount, 1);
    for (int16_t i = 0; i < SideDefCount; i++)
        EXPECT_EQ(SideDefs[i].sector, 0);
    ForgetSelection(&list);
}
