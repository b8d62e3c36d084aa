// Drawn paths below the editor: where a click lands, which sides a path may take, and
// building closed paths into small levels, including the refusals that leave the level
// exactly as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "objects/draw_path.h"
#include "objects/objects.h"
#include "objects/operation_fixture.h"

namespace
{
std::vector<DrawCorner> Square(int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// The Sector that the first or second side of a LineDef faces, -1 for none.
int16_t Facing(int16_t lineDef, int side)
{
    int16_t sideDef = side == 1 ? LineDefs[lineDef].sideDef1 : LineDefs[lineDef].sideDef2;
    return sideDef < 0 ? -1 : SideDefs[sideDef].sector;
}
}  // namespace

// A room from (0,0) to (128,128); the reach is 4 map units.
TEST_F(OperationTest, ClicksLandOnVertexesThenLineDefsThenTheGrid)
{
    AddRoom(0, 0, 128, 128, AddSector());  // v0 (0,0) v1 (0,128) v2 (128,128) v3 (128,0)
    struct Case
    {
        const char *what;
        int32_t x, y;
        int16_t gridX, gridY;
        DrawTarget expected;
    };
    const Case cases[] = {
        {"a vertex within reach", 3, 2, 0, 0, {TargetVertex, 0, 0, 0}},
        {"a vertex before a LineDef nearer", 126, 3, 128, 0, {TargetVertex, 3, 128, 0}},
        {"a LineDef, at the grid point moved onto it", 2, 61, 0, 64, {TargetLineDef, 0, 0, 64}},
        {"a LineDef without grid", 2, 61, 2, 61, {TargetLineDef, 0, 0, 61}},
        {"a LineDef whose grid point is beyond its end", 130, 10, 256, 0, {TargetLineDef, 2, 128, 10}},
        {"open map on the grid", 64, 64, 56, 72, {TargetFree, -1, 56, 72}},
        {"just out of reach", 64, 133, 64, 133, {TargetFree, -1, 64, 133}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        DrawTarget target = FindDrawTarget(c.x, c.y, c.gridX, c.gridY, 4.0);
        EXPECT_EQ(target.kind, c.expected.kind);
        EXPECT_EQ(target.number, c.expected.number);
        EXPECT_EQ(target.x, c.expected.x);
        EXPECT_EQ(target.y, c.expected.y);
    }
}

TEST_F(OperationTest, APathNeverCrossesOrRetracesItself)
{
    const std::vector<DrawCorner> path = {{0, 0}, {100, 0}, {100, 100}};
    struct Case
    {
        const char *what;
        DrawCorner next;
        bool closing, allowed;
    };
    const Case cases[] = {
        {"on to a new corner", {0, 100}, false, true},
        {"closing the triangle", {0, 0}, true, true},
        {"no length", {100, 100}, false, false},
        {"back along the last side", {100, 50}, false, false},
        {"crossing the first side", {50, -50}, false, false},
        {"onto the first side", {50, 0}, false, false},
        {"onto the first corner without closing", {0, 0}, false, false},
        {"onto a corner before", {100, 0}, false, false},
        {"through the first corner", {-100, -100}, false, false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(PathSideAllowed(path, c.next, c.closing), c.allowed);
    }
    EXPECT_FALSE(PathSideAllowed({{0, 0}, {100, 0}}, {0, 0}, true)) << "two corners close nothing";
    EXPECT_FALSE(PathSideAllowed({{0, 0}, {100, 0}, {100, 100}, {50, 0}}, {0, 0}, true))
        << "the closing side runs back along the first";
}

TEST_F(OperationTest, PathsMeetTheLevelByCornersCrossingsAndVertexes)
{
    AddRoom(0, 0, 128, 128, AddSector());
    EXPECT_FALSE(PathMeetsLevel(Square(200, 0, 300, 100), true));
    EXPECT_FALSE(PathMeetsLevel(Square(32, 32, 96, 96), true));
    EXPECT_TRUE(PathMeetsLevel(Square(128, 0, 300, 100), true)) << "a corner on a vertex";
    EXPECT_TRUE(PathMeetsLevel(Square(128, 64, 300, 100), true)) << "a corner on a LineDef";
    EXPECT_TRUE(PathMeetsLevel(Square(64, 32, 300, 100), true)) << "sides crossing walls";
    EXPECT_TRUE(PathMeetsLevel({{128, -64}, {128, 200}, {300, 200}}, true)) << "a side over a vertex";
    EXPECT_FALSE(PathMeetsLevel({{128, -64}, {300, 200}, {128, 200}}, false))
        << "open, the side along the wall left out";
}

// A pillar inside the part of a room that a path divides off goes with that part.
TEST_F(OperationTest, DrawnDivisionTakesThePillarsOfItsPart)
{
    int16_t room = AddSector();
    AddRoom(0, 0, 256, 128, room);
    int16_t pillar = AddRoom(32, 32, 64, 64, room);
    for (int16_t l = pillar; l < pillar + 4; l++)
        std::swap(LineDefs[l].start, LineDefs[l].end);  // its walls face outwards, into the room
    std::vector<int16_t> made;
    Run("", [&] { EXPECT_TRUE(BuildDrawnPath({{128, 0}, {128, 128}}, false, &made)); });
    ASSERT_EQ(made.size(), 1u);
    ASSERT_EQ(SectorCount, 2);
    EXPECT_EQ(Facing(made[0], 1), 0);
    EXPECT_EQ(Facing(made[0], 2), 1);
    for (int16_t l = pillar; l < pillar + 4; l++)
        EXPECT_EQ(Facing(l, 1), 1) << "pillar wall " << l;
    EXPECT_EQ(Facing(0, 1), 1) << "the west wall";
}

// A shape drawn round a room in empty space, touching nothing: the room's walls get a
// second side facing the new Sector round it.
TEST_F(OperationTest, ShapeDrawnRoundARoomTakesItsWalls)
{
    int16_t room = AddRoom(0, 0, 128, 128, AddSector());
    std::vector<int16_t> made;
    Run("", [&] { EXPECT_TRUE(BuildDrawnPath(Square(-128, -128, 256, 256), true, &made)); });
    ASSERT_EQ(SectorCount, 2);
    for (int16_t l = room; l < room + 4; l++)
    {
        EXPECT_EQ(Facing(l, 1), 0);
        EXPECT_EQ(Facing(l, 2), 1);
        EXPECT_EQ(LineDefs[l].flags, 4);
    }
    for (int16_t l : made)
    {
        EXPECT_EQ(Facing(l, 1), 1);
        EXPECT_EQ(LineDefs[l].sideDef2, -1);
    }
}

// A path from one room to another through empty space closes nothing; a shape the counts
// have no room for draws nothing. Both leave the level as it was.
TEST_F(OperationTest, DrawingsThatCloseNothingOrDoNotFitAreRefused)
{
    AddRoom(0, 0, 128, 128, AddSector());
    AddRoom(256, 0, 384, 128, AddSector());
    std::vector<int16_t> made;
    ExpectRefused([&] { BuildDrawnPath({{128, 64}, {256, 64}}, false, &made); }, "Cannot draw this shape",
                  "The path does not close any area");
    while (VertexCount < 32765)
        AddObject(ObjVertexes, ExactPosition, 1000, 1000);
    ExpectRefused([&] { BuildDrawnPath(Square(500, 500, 600, 600), true, &made); }, "Cannot draw this shape",
                  "The level cannot hold so many objects");
    EXPECT_TRUE(made.empty());
}

namespace
{
// Whether, for every Sector, each vertex has as many of its sides arriving as leaving.
bool EverySectorBalanced()
{
    std::vector<std::vector<int>> balance(static_cast<size_t>(SectorCount),
                                          std::vector<int>(static_cast<size_t>(VertexCount), 0));
    // A side adds one at the vertex it leaves and takes one at the vertex it arrives at.
    auto side = [&](int16_t sector, int16_t leaves, int16_t arrives) {
        if (sector < 0)
            return;
        balance[static_cast<size_t>(sector)][static_cast<size_t>(leaves)]++;
        balance[static_cast<size_t>(sector)][static_cast<size_t>(arrives)]--;
    };
    for (int16_t l = 0; l < LineDefCount; l++)
    {
        side(Facing(l, 1), LineDefs[l].start, LineDefs[l].end);
        side(Facing(l, 2), LineDefs[l].end, LineDefs[l].start);
    }
    for (const std::vector<int> &sector : balance)
        for (int b : sector)
            if (b != 0)
                return false;
    return true;
}

// A room from (0,0) to (256,128), Sector 0, with a solid pillar from (96,32) to (160,96)
// whose walls face the room; returns the pillar's first wall.
int16_t RoomWithPillar()
{
    int16_t room = AddSector();
    AddRoom(0, 0, 256, 128, room);
    int16_t pillar = AddRoom(96, 32, 160, 96, room);
    for (int16_t l = pillar; l < pillar + 4; l++)
        std::swap(LineDefs[l].start, LineDefs[l].end);
    return pillar;
}
}  // namespace

// A path across a room through a pillar divides the room round it; the pillar stays solid,
// with no LineDef through it.
TEST_F(OperationTest, DrawnDivisionThroughAPillarLeavesItSolid)
{
    int16_t pillar = RoomWithPillar();
    std::vector<int16_t> made;
    Run("", [&] { EXPECT_TRUE(BuildDrawnPath({{128, 0}, {128, 128}}, false, &made)); });
    EXPECT_EQ(SectorCount, 2);
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(LineDefCount, 14) << "8 walls, 4 halves of the walls cut, 2 pieces";
    EXPECT_EQ(VertexCount, 12);
    for (int16_t l : made)
    {
        EXPECT_EQ(Vertexes[LineDefs[l].start].x, 128);
        EXPECT_EQ(Facing(l, 1), 0);
        EXPECT_EQ(Facing(l, 2), 1);
    }
    for (int16_t l = 0; l < LineDefCount; l++)
    {
        if (std::find(made.begin(), made.end(), l) == made.end())
        {
            EXPECT_EQ(LineDefs[l].sideDef2, -1) << "every wall of the room and the pillar stays one-sided: " << l;
        }
    }
    EXPECT_EQ(Facing(pillar, 1), 1) << "the pillar's west wall";
    EXPECT_TRUE(EverySectorBalanced());
}

// A path from wall to wall along a pillar's side takes the pillar's wall as a piece of the
// path and leaves the pillar solid.
TEST_F(OperationTest, DrawnDivisionAlongAPillarLeavesItSolid)
{
    int16_t pillar = RoomWithPillar();
    std::vector<int16_t> made;
    Run("", [&] { EXPECT_TRUE(BuildDrawnPath({{0, 32}, {256, 32}}, false, &made)); });
    EXPECT_EQ(SectorCount, 2);
    EXPECT_EQ(made.size(), 2u);
    for (int16_t l = pillar; l < pillar + 4; l++)
        EXPECT_EQ(LineDefs[l].sideDef2, -1) << "pillar wall " << l;
    EXPECT_TRUE(EverySectorBalanced());
}
