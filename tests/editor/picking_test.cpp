// Picking the object under the pointer and selecting every object in a rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "editor/selection.h"
#include "objects/level_fixture.h"
#include "objects/objects.h"

typedef std::vector<int16_t> Numbers;

namespace
{
// Two rooms 128 units wide side by side (Sector 0 west, Sector 1 east, drawn by
// AddTwoRooms) and a Sector 2 that no LineDef faces.
class TwoRooms : public LevelTest
{
protected:
    void SetUp() override
    {
        LevelTest::SetUp();
        AddTwoRooms(128);
        // No LineDef faces Sector 2, so no ray can return it, yet every sector selection below
        // includes it.
        AddSector();
    }
};
}  // namespace

TEST_F(TwoRooms, TheSectorAtAPointIsFoundByARayTowardEast)
{
    struct Case
    {
        const char *what;
        int16_t x, y;
        int16_t sector;
    };
    // From (64, 64) the first wall met going east is x 128, and its side facing the point gives
    // the sector. From (-50, 64) the first wall is x 0, whose facing side has no SideDef, so the
    // result is -1.
    const Case cases[] = {
        {"inside the west room, the nearest wall east runs upward: its left side", 64, 64, 0},
        {"inside the east room, the nearest wall east runs downward: its right side", 192, 64, 1},
        {"a point on a wall takes that wall's crossing", 128, 64, 0},
        {"west of the map, the one-sided wall east of it runs upward", -50, 64, -1},
        {"east of every LineDef", 300, 64, -1},
        {"at the height of horizontal walls and vertices: none is crossed", 64, 128, -1},
        {"a vertex at the point's height counts as below it", 64, 0, 0},
        {"just under the top", 200, 127, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindObjectInBox(ObjSectors, c.x, c.y, c.x, c.y), c.sector) << c.what;
}

TEST_F(TwoRooms, TheSectorRayStartsAtTheRectanglesCentre)
{
    struct Case
    {
        int16_t x0, y0, x1, y1;
        int16_t sector;
    };
    // The centre is each sum halved: (-300 + 400) / 2 = 50 lies in the west room, while (-400 +
    // 300) / 2 = -50 lies west of the map.
    const Case cases[] = {
        {60, 60, 68, 68, 0},      {68, 68, 60, 60, 0},  {120, 10, 200, 90, 1},  // centre (160, 50)
        {-300, 64, 400, 64, 0},                                                 // centre (50, 64)
        {-400, 0, 300, 128, -1},                                                // centre (-50, 64)
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindObjectInBox(ObjSectors, c.x0, c.y0, c.x1, c.y1), c.sector)
            << "(" << c.x0 << ", " << c.y0 << ")-(" << c.x1 << ", " << c.y1 << ")";
}

TEST_F(LevelTest, TheSectorRayTruncatesTowardZero)
{
    int16_t sector = AddSector();
    // The centre of (-3, 0)-(0, 0) is x = -1; a wall at x = -2 lies west of it.
    AddLineDef(AddVertex(-2, 10), AddVertex(-2, -10), AddSideDef(sector));
    // Truncation gives (-3 + 0) / 2 = -1, not the floor -2, so the ray starts east of the wall and
    // crosses nothing.
    EXPECT_EQ(FindObjectInBox(ObjSectors, -3, 0, 0, 0), -1);
    EXPECT_EQ(FindObjectInBox(ObjSectors, -2, 0, -2, 0), sector);
    EmptyLevel();

    // From (10, 0) up to (8, 3), the crossing at y = 1 is 10 + (1 * -2) / 3 = 10.
    sector = AddSector();
    AddLineDef(AddVertex(10, 0), AddVertex(8, 3), -1, AddSideDef(sector));
    // The exact crossing is near 9.33, so without truncation the point at x 10 would lie east of
    // the wall and find nothing.
    EXPECT_EQ(FindObjectInBox(ObjSectors, 10, 1, 10, 1), sector);
    EXPECT_EQ(FindObjectInBox(ObjSectors, 11, 1, 11, 1), -1);
}

TEST_F(LevelTest, AmongCrossingsAtTheSameXTheLowerLineDefWins)
{
    int16_t first = AddSector(), second = AddSector();
    int16_t bottom = AddVertex(100, -50), top = AddVertex(100, 50);
    AddLineDef(bottom, top, -1, AddSideDef(first));
    AddLineDef(bottom, top, -1, AddSideDef(second));
    // Both LineDefs cross at x 100, and LineDef 0 wins.
    EXPECT_EQ(FindObjectInBox(ObjSectors, 0, 0, 0, 0), first);
    LineDefs[0].sideDef2 = -1;
    // Once LineDef 0 loses the side facing the point, the result is -1 rather than LineDef 1's
    // sector: the tie is settled before the sides are checked.
    EXPECT_EQ(FindObjectInBox(ObjSectors, 0, 0, 0, 0), -1);
}

TEST_F(LevelTest, TheSectorRayCrossesWallsWhoseEndsLieFarApart)
{
    // (29999 + 30000) * 60000 does not fit in 32 bits; the crossing is at x = 29999.
    int16_t sector = AddSector();
    AddLineDef(AddVertex(-30000, -30000), AddVertex(30000, 30000), -1, AddSideDef(sector));
    EXPECT_EQ(FindObjectInBox(ObjSectors, 0, 29999, 0, 29999), sector);
    // A point on the wall takes that wall's crossing, as in the two-room cases.
    EXPECT_EQ(FindObjectInBox(ObjSectors, 29999, 29999, 29999, 29999), sector);
    EXPECT_EQ(FindObjectInBox(ObjSectors, 30000, 29999, 30000, 29999), -1);
}

TEST_F(TwoRooms, ARoomMovedPastTheLevelBoundsCanStillBePicked)
{
    SelectionList east = ListOf({1});
    MoveObjectsTo(ObjSectors, nullptr, 0, 0, 0);
    MoveObjectsTo(ObjSectors, east, 1000, 0, 0);  // a move leaves the bounds as they were
    ASSERT_EQ(LevelMaxX, 256);
    // Picking is not limited to LevelMaxX: the east room, moved to start at x 1128, is still found
    // at x 1200.
    EXPECT_EQ(FindObjectInBox(ObjSectors, 1200, 64, 1200, 64), 1);
    EXPECT_EQ(FindObjectInBox(ObjSectors, 64, 64, 64, 64), 0);
    // The list built by ListOf is freed here.
    ForgetSelection(&east);
}

TEST_F(LevelTest, ThingsAndVertexesArePickedLowestNumberFirstEdgesIncluded)
{
    AddThing(10, 10);
    AddThing(20, 20);
    AddThing(15, 15);
    AddVertex(10, 10);
    AddVertex(20, 20);
    AddVertex(15, 15);
    struct Case
    {
        int16_t x0, y0, x1, y1;
        int16_t found;
    };
    // The objects are numbered 0 at (10, 10), 1 at (20, 20) and 2 at (15, 15). The box (12,
    // 12)-(25, 25) holds 1 and 2, and the lower number 1 wins. A box with x from 10 to 10 finds 0
    // on its edge. In (0, 16)-(30, 19), y 16 to 19 holds no object.
    const Case cases[] = {
        {12, 12, 25, 25, 1}, {25, 25, 12, 12, 1}, {14, 14, 16, 16, 2}, {20, 20, 20, 20, 1},
        {10, 10, 10, 30, 0}, {21, 0, 30, 30, -1}, {0, 16, 30, 19, -1},
    };
    for (const Case &c : cases)
        for (int16_t kind : {ObjThings, ObjVertexes})
            EXPECT_EQ(FindObjectInBox(kind, c.x0, c.y0, c.x1, c.y1), c.found)
                << "kind " << kind << " (" << c.x0 << ", " << c.y0 << ")-(" << c.x1 << ", " << c.y1 << ")";
}

TEST_F(TwoRooms, LineDefsArePickedByTouchingTheRectangle)
{
    struct Case
    {
        const char *what;
        int16_t x0, y0, x1, y1;
        int16_t found;
    };
    const Case cases[] = {
        {"an end inside", -4, -4, 4, 4, 0},
        {"the rectangle on a wall's middle", 60, 124, 68, 132, 1},
        {"corners in the other order", 68, 132, 60, 124, 1},
        {"touching an edge", 124, 60, 128, 68, 2},
        {"inside a room, away from the walls", 40, 40, 80, 80, -1},
        {"past the map", 300, 300, 310, 310, -1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FindObjectInBox(ObjLineDefs, c.x0, c.y0, c.x1, c.y1), c.found) << c.what;
}

TEST_F(TwoRooms, OtherKindsFindNothingAndSelectNothing)
{
    // Kind 0 is included as well, so a kind that is not listed also finds nothing.
    for (int16_t kind : std::vector<int16_t>{ObjSideDefs, ObjSegs, ObjNodes, ObjBlockmap, 0})
    {
        EXPECT_EQ(FindObjectInBox(kind, -1000, -1000, 1000, 1000), -1) << "kind " << kind;
        EXPECT_EQ(SelectInBox(kind, -1000, -1000, 1000, 1000), nullptr) << "kind " << kind;
    }
}

TEST_F(TwoRooms, SelectingInABoxListsTheHighestNumberFirst)
{
    AddThing(10, 10);
    AddThing(200, 10);
    AddThing(128, 128);
    struct Case
    {
        int16_t kind;
        int16_t x0, y0, x1, y1;
        Numbers selected;
    };
    // Things are numbered 0 at (10, 10), 1 at (200, 10) and 2 at (128, 128). The box 0..128 holds
    // 0 and 2, listed highest first as {2, 0}. A box whose east edge is 127 keeps only LineDef 0,
    // so a LineDef is not selected just by touching the box.
    const Case cases[] = {
        {ObjThings, 0, 0, 128, 128, {2, 0}},
        {ObjThings, 128, 128, 0, 0, {2, 0}},
        {ObjThings, 129, 0, 300, 300, {1}},
        {ObjVertexes, 0, 0, 128, 128, {3, 2, 1, 0}},
        {ObjVertexes, 128, -10, 300, 10, {5, 3}},
        {ObjLineDefs, 0, 0, 128, 128, {3, 2, 1, 0}},
        {ObjLineDefs, 0, 0, 127, 128, {0}},
        {ObjLineDefs, -1, -1, 257, 129, {6, 5, 4, 3, 2, 1, 0}},
        {ObjSectors, 0, 0, 128, 128, {2, 0}},
        {ObjSectors, 128, 0, 256, 128, {2, 1}},
        {ObjSectors, 0, 0, 256, 128, {2, 1, 0}},
        {ObjSectors, 10, 10, 20, 20, {2}},
        {ObjSectors, 0, 0, 127, 128, {2}},
    };
    for (const Case &c : cases)
    {
        SelectionList list = SelectInBox(c.kind, c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(NumbersOf(list), c.selected)
            << "kind " << c.kind << " (" << c.x0 << ", " << c.y0 << ")-(" << c.x1 << ", " << c.y1 << ")";
        // Each case's list is freed before the next case starts.
        ForgetSelection(&list);
    }
}
