// The shared geometric queries: the point that represents an object, whether a LineDef
// meets a rectangle, and the Sector on one side of a LineDef.
#include <gtest/gtest.h>

#include <vector>

#include "objects/geometry.h"
#include "objects/level_fixture.h"
#include "platform/int16.h"
#include "random/seeded_random.h"

namespace
{
// Two triangles meeting at vertex 0, with an unused vertex far away for the bounds
// (-5..100, -10..50, centre (47, 20)):
//   Sector 0: (0,0) (0,10) (5,0) by LineDefs 0, 1, 2 with SideDefs 0, 1, 2;
//   Sector 1: (0,0) (0,-10) (-5,0) by LineDefs 3, 4, 5 with SideDefs 3, 4, 5;
//   Sector 2 is faced by nothing; Sector 3 by SideDef 6, the second side of LineDefs 2 and 4;
//   SideDef 7 is on no LineDef.
// The side index answers every side of every LineDef as the plain scan does.
void ExpectIndexAgrees()
{
    const SideIndex index = BuildSideIndex();
    for (int16_t n = 0; n < LineDefCount; n++)
        for (int16_t side : {SideRight, SideLeft})
            ASSERT_EQ(FindSectorOnSide(n, side, index), FindSectorOnSide(n, side)) << "LineDef " << n << " side " << side;
}

class Triangles : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        for (int i = 0; i < 4; i++)
            AddSector();
        int16_t v0 = AddVertex(0, 0), v1 = AddVertex(0, 10), v2 = AddVertex(5, 0), v3 = AddVertex(0, -10),
                v4 = AddVertex(-5, 0);
        AddVertex(100, 50);
        AddLineDef(v0, v1, AddSideDef(0));
        AddLineDef(v1, v2, AddSideDef(0));
        AddLineDef(v2, v0, AddSideDef(0));
        AddLineDef(v0, v3, AddSideDef(1));
        AddLineDef(v3, v4, AddSideDef(1));
        AddLineDef(v4, v0, AddSideDef(1));
        int16_t shared = AddSideDef(3);
        LineDefs[2].sideDef2 = shared;
        LineDefs[4].sideDef2 = shared;
        AddSideDef(0);
        AddThing(-7, 33);
    }
};
}  // namespace

TEST_F(Triangles, EachKindIsRepresentedByItsPoint)
{
    struct Case
    {
        const char *what;
        int16_t kind, n;
        int16_t x, y;
    };
    const Case cases[] = {
        {"a Thing", ObjThings, 0, -7, 33},
        {"a vertex", ObjVertexes, 3, 0, -10},
        {"a LineDef's middle", ObjLineDefs, 1, 2, 5},
        {"a middle truncated toward zero", ObjLineDefs, 4, -2, -5},
        {"a SideDef: the middle of the first LineDef using it", ObjSideDefs, 6, 2, 0},
        {"a SideDef on no LineDef: the centre of the bounds", ObjSideDefs, 7, 47, 20},
        {"a Sector: the rounded average of its LineDefs' ends", ObjSectors, 0, 2, 3},
        {"a Sector left of and below the origin", ObjSectors, 1, -1, -2},
        {"a Sector of two LineDefs", ObjSectors, 3, 0, -2},
        {"a Sector that nothing faces: the centre of the bounds", ObjSectors, 2, 47, 20},
    };
    for (const Case &c : cases)
    {
        int16_t x = 1234, y = 1234;
        ObjectPosition(c.kind, c.n, &x, &y);
        EXPECT_EQ(x, c.x) << c.what;
        EXPECT_EQ(y, c.y) << c.what;
    }
}

TEST_F(Triangles, OtherKindsLeaveThePointAsItWas)
{
    for (int16_t kind : std::vector<int16_t>{ObjSegs, ObjNodes, ObjBlockmap, 0})
    {
        int16_t x = 1234, y = -4321;
        ObjectPosition(kind, 0, &x, &y);
        EXPECT_EQ(x, 1234);
        EXPECT_EQ(y, -4321);
    }
}

TEST_F(LevelTest, ALineDefTouchesABoxByAnEndOrByCrossingAnEdge)
{
    struct Case
    {
        const char *what;
        int16_t x0, y0, x1, y1;
        int16_t xMin, yMin, xMax, yMax;
        int16_t touches;
    };
    const Case cases[] = {
        {"start inside", 5, 5, 100, 100, 0, 0, 10, 10, 1},
        {"end on a corner", 100, 100, 10, 10, 0, 0, 10, 10, 1},
        {"through the box, no end inside", -10, 5, 20, 5, 0, 0, 10, 10, 1},
        {"diagonal through", -10, -20, 20, 40, 0, 0, 10, 10, 1},
        {"lying on the bottom edge", -10, 0, 20, 0, 0, 0, 10, 10, 1},
        {"crossing the bottom edge's line outside it", 20, -5, 30, 5, 0, 0, 10, 10, 0},
        {"passing the corner", -10, 9, 9, 30, 0, 0, 10, 10, 0},
        {"just touching the corner", -10, 0, 10, 20, 0, 0, 10, 10, 1},
        {"entirely left of it", -30, -30, -20, 40, 0, 0, 10, 10, 0},
        {"a point inside", 3, 3, 3, 3, 0, 0, 10, 10, 1},
        {"a point outside", 30, 3, 30, 3, 0, 0, 10, 10, 0},
        {"ends far apart, box near one end", -30000, -30000, 30000, 30000, 29990, 29990, 29995, 29995, 1},
        {"ends far apart, box beside the line", -30000, -30000, 30000, 30000, 29990, 29000, 29995, 29100, 0},
    };
    for (const Case &c : cases)
    {
        EmptyLevel();
        AddLineDef(AddVertex(c.x0, c.y0), AddVertex(c.x1, c.y1));
        EXPECT_EQ(LineDefTouchesBox(0, c.xMin, c.yMin, c.xMax, c.yMax), c.touches) << c.what;
    }
}

namespace
{
// The two rooms of AddTwoRooms, 128 units wide: west room Sector 0 from x 0 to 128, east room
// Sector 1 from 128 to 256, y 0 to 128. LineDefs: 0 west wall (up), 1 north of west
// (east), 2 shared wall (up, east room on its right), 3 south of west (west), 4 north of
// east (east), 5 east wall (down), 6 south of east (west).
class RoomsForRays : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        AddTwoRooms(128);
    }
};
}  // namespace

TEST_F(RoomsForRays, TheSectorOnASideIsSeenFromTheNearestLineDefThatWay)
{
    struct Case
    {
        const char *what;
        int16_t lineDef, side;
        int16_t sector;
    };
    const Case cases[] = {
        {"shared wall, right: east toward the east wall", 2, SideRight, 1},
        {"shared wall, left: west toward the west wall", 2, SideLeft, 0},
        {"any side but 1 is the left", 2, 0, 0},
        {"any side but 1 is the left, again", 2, 7, 0},
        {"west wall inward", 0, SideRight, 0},
        {"west wall outward: nothing there", 0, SideLeft, -1},
        {"north wall inward: a vertical ray down", 1, SideRight, 0},
        {"north wall outward", 1, SideLeft, -1},
        {"east wall inward", 5, SideRight, 1},
        {"south wall of the east room, outward", 6, SideLeft, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindSectorOnSide(c.lineDef, c.side), c.sector) << c.what;
    ExpectIndexAgrees();
}

TEST_F(LevelTest, AmongEqualHitsTheLineDefWhoseMiddleIsNearerWins)
{
    // From the middle (0, 0) of LineDef 0 a ray runs east. LineDefs 1 and 2 meet at (100, 0);
    // both are hit there, but the middle of 2 (x 100) is nearer than that of 1 (x 150).
    int16_t farSector = AddSector(), nearSector = AddSector();
    AddLineDef(AddVertex(0, -10), AddVertex(0, 10));
    int16_t meet = AddVertex(100, 0);
    AddLineDef(AddVertex(200, 50), meet, AddSideDef(farSector));
    AddLineDef(meet, AddVertex(100, 50), -1, AddSideDef(nearSector));
    EXPECT_EQ(FindSectorOnSide(0, SideRight), nearSector);
    ExpectIndexAgrees();
}

TEST_F(LevelTest, ADiagonalOrZeroLengthLineDefCastsAHorizontalRay)
{
    // A ray east from (5, 5) meets the wall at x 50; straight down it would meet the floor line.
    int16_t wallSector = AddSector(), floorSector = AddSector();
    AddLineDef(AddVertex(0, 0), AddVertex(10, 10));
    AddLineDef(AddVertex(50, -50), AddVertex(50, 50), -1, AddSideDef(wallSector));
    int16_t floorSide = AddSideDef(floorSector);
    AddLineDef(AddVertex(-20, -40), AddVertex(30, -40), floorSide, floorSide);
    EXPECT_EQ(FindSectorOnSide(0, SideRight), wallSector);

    // A zero-length LineDef looks west: the wall at x -50 runs upward, its first side east.
    int16_t westSector = AddSector();
    AddLineDef(AddVertex(-50, -50), AddVertex(-50, 50), AddSideDef(westSector));
    int16_t point = AddVertex(0, 5);
    AddLineDef(point, point);
    EXPECT_EQ(FindSectorOnSide(4, SideRight), westSector);
    EXPECT_EQ(FindSectorOnSide(4, SideLeft), westSector);
    ExpectIndexAgrees();
}

TEST_F(LevelTest, WallsAtTheEdgesOfTheMapAreFound)
{
    // A room from x -32768 to 32767: its outer walls lie on the extreme coordinates.
    int16_t room = AddSector();
    AddRoom(-32768, -100, 32767, 100, room);
    struct Case
    {
        int16_t lineDef, side, sector;
    };
    const Case cases[] = {{0, SideRight, room}, {2, SideRight, room}, {1, SideRight, room}, {3, SideRight, room},
                          {0, SideLeft, -1},    {2, SideLeft, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(FindSectorOnSide(c.lineDef, c.side), c.sector) << "LineDef " << c.lineDef << " side " << c.side;
    ExpectIndexAgrees();
}

TEST_F(LevelTest, TheSideIndexAnswersAsThePlainScanOnCrossingLines)
{
    // Long and short LineDefs at random over the whole map, many on band edges (multiples of
    // the band width), crossing each other, with sides in a few Sectors.
    SeededRandom random(20261213);
    for (int16_t s = 0; s < 4; s++)
        AddSector();
    auto coordinate = [&random]() {
        int v = random.Range(-32768, 32767);
        return static_cast<int16_t>(random.Range(0, 2) == 0 ? v / SideIndexBandWidth * SideIndexBandWidth : v);
    };
    for (int i = 0; i < 300; i++)
    {
        int16_t x = coordinate(), y = coordinate();
        int16_t start = AddVertex(x, y);
        int16_t end = i % 3 == 0 ? AddVertex(coordinate(), coordinate())
                                 : AddVertex(Clamp16(x + random.Range(-300, 300)), Clamp16(y + random.Range(-300, 300)));
        AddLineDef(start, end, AddSideDef(static_cast<int16_t>(random.Range(0, 3))),
                   random.Range(0, 1) ? AddSideDef(static_cast<int16_t>(random.Range(0, 3))) : -1);
    }
    ExpectIndexAgrees();
}
