// Dragging: the target snapped to the grid, the displacement from the reference point,
// each vertex moved once, 16-bit sums, and the change flags.
#include <gtest/gtest.h>

#include <vector>

#include "objects/level_fixture.h"
#include "objects/objects.h"

using MoveObjectsTest = LevelTest;

TEST_F(MoveObjectsTest, TheTargetSnapsToTheNearestGridPointHalvesUpward)
{
    struct Case
    {
        int16_t x, y, grid, snappedX, snappedY;
    };
    // With grid 8, 12 lies halfway and goes up to 16, -4 goes to 0, -5 to -8 and -13 to -16. Grids
    // of 0 or below leave the target as it is. 32767 on grid 256 rounds to 32768, which wraps to
    // -32768.
    const Case cases[] = {
        {13, -3, 8, 16, 0},     {12, -4, 8, 16, 0},   {11, -5, 8, 8, -8},      {-13, -4, 8, -16, 0},
        {7, 8, 16, 0, 16},      {100, -100, 0, 100, -100}, {100, -100, -8, 100, -100},
        {200, 127, 256, 256, 0}, {32767, 0, 256, -32768, 0},  // the sum wraps in 16 bits
    };
    AddThing(0, 0);
    for (const Case &c : cases)
    {
        SelectionList list = ListOf({0});
        Things[0].x = 0;
        Things[0].y = 0;
        // A call with no list sets the reference point without moving anything; the next call
        // moves by the snapped target minus that reference.
        MoveObjectsTo(ObjThings, nullptr, 0, 0, 0);
        MoveObjectsTo(ObjThings, list, c.x, c.y, c.grid);
        EXPECT_EQ(Things[0].x, c.snappedX) << "(" << c.x << ", " << c.y << ") on grid " << c.grid;
        EXPECT_EQ(Things[0].y, c.snappedY) << "(" << c.x << ", " << c.y << ") on grid " << c.grid;
        ForgetSelection(&list);
    }
}

TEST_F(MoveObjectsTest, ASecondStepToTheSameSnappedPointMovesNothing)
{
    AddThing(100, 100);
    AddThing(-50, 7);
    SelectionList list = ListOf({1, 0});
    EXPECT_EQ(MoveObjectsTo(ObjThings, nullptr, 0, 0, 8), 1);
    LevelChanged = 0;
    // (13, -3) snaps to (16, 0), so each Thing moves by (16, 0): 100 to 116 and -50 to -34.
    EXPECT_EQ(MoveObjectsTo(ObjThings, list, 13, -3, 8), 1);
    EXPECT_EQ(Things[0].x, 116);
    EXPECT_EQ(Things[0].y, 100);
    EXPECT_EQ(Things[1].x, -34);
    EXPECT_EQ(Things[1].y, 7);
    EXPECT_EQ(LevelChanged, 1);
    // Moving Things sets LevelChanged but not GeometryChanged.
    EXPECT_EQ(GeometryChanged, 0);
    LevelChanged = 0;
    // The target snaps to the reference again, so the displacement is zero: the call returns 0 and
    // leaves LevelChanged at 0.
    EXPECT_EQ(MoveObjectsTo(ObjThings, list, 13, -3, 8), 0);
    EXPECT_EQ(MoveObjectsTo(ObjThings, list, 15, 1, 8), 0);  // snaps to the same point
    EXPECT_EQ(Things[0].x, 116);
    EXPECT_EQ(LevelChanged, 0);
    // The reference is now (16, 0), and grid 0 keeps (20, -3) as it is, so the step is (4, -3).
    EXPECT_EQ(MoveObjectsTo(ObjThings, list, 20, -3, 0), 1);  // the reference moved along
    EXPECT_EQ(Things[0].x, 120);
    EXPECT_EQ(Things[0].y, 97);
    ForgetSelection(&list);
}

TEST_F(MoveObjectsTest, MovesWrapAroundIn16Bits)
{
    AddThing(32760, -32760);
    SelectionList list = ListOf({0});
    MoveObjectsTo(ObjThings, nullptr, -32768, 0, 0);
    // 32767 - (-32768) = 65535, which is -1 in 16 bits, so x becomes 32760 - 1 = 32759 and y
    // becomes -32760 + 16 = -32744.
    MoveObjectsTo(ObjThings, list, 32767, 16, 0);  // a displacement of -1 in 16 bits, and 16
    EXPECT_EQ(Things[0].x, 32759);
    EXPECT_EQ(Things[0].y, -32744);
    // The reference is now (32767, 16): dx = -32753 - 32767 = -65520, which is +16 in 16 bits, and
    // 32759 + 16 wraps to -32761; dy = 32767 - 16 = 32751.
    MoveObjectsTo(ObjThings, list, -32768 + 15, 32767, 0);  // +16 and 32751
    EXPECT_EQ(Things[0].x, -32761);
    EXPECT_EQ(Things[0].y, -32744 + 32751);
    ForgetSelection(&list);
}

namespace
{
// Two rooms sharing the wall from vertex 2 (64, 64) down to vertex 3 (64, 0); vertices 0, 1
// belong to the west room only, 4, 5 to the east room only, and vertex 6 to nothing.
class TwoRoomsToMove : public LevelTest
{
protected:
    void SetUp() override
    {
        // The test calls SetUp again for each case; LevelTest::SetUp empties the level first, so
        // every case rebuilds the same level.
        LevelTest::SetUp();
        AddTwoRooms(64);
        AddVertex(500, 500);
        AddSector();  // faced by no LineDef
        LevelChanged = 0;
        GeometryChanged = 0;
    }

    // Which vertices are not where they were built.
    static std::vector<int16_t> MovedVertexes(const LevelRecords &before)
    {
        std::vector<int16_t> moved;
        // Moves add no vertices, so the indices line up with the snapshot.
        for (int16_t i = 0; i < VertexCount; i++)
            if (Vertexes[i].x != before.vertexes[i].x || Vertexes[i].y != before.vertexes[i].y)
                moved.push_back(i);
        return moved;
    }
};
}  // namespace

TEST_F(TwoRoomsToMove, EachVertexOfTheMovedObjectsMovesOnceByTheDisplacement)
{
    struct Case
    {
        const char *what;
        int16_t kind;
        std::vector<int16_t> list;
        std::vector<int16_t> moved;
    };
    const Case cases[] = {
        {"two vertices", ObjVertexes, {5, 0}, {0, 5}},
        {"two LineDefs sharing vertex 2", ObjLineDefs, {2, 4}, {2, 3, 4}},
        {"the west room", ObjSectors, {0}, {0, 1, 2, 3}},
        {"the east room", ObjSectors, {1}, {2, 3, 4, 5}},
        {"both rooms", ObjSectors, {1, 0}, {0, 1, 2, 3, 4, 5}},
        {"a Sector that no LineDef faces", ObjSectors, {2}, {}},
    };
    for (const Case &c : cases)
    {
        SetUp();
        LevelRecords before = CopyOfLevel();
        int16_t minX = LevelMinX, maxX = LevelMaxX;
        SelectionList list = ListOf(c.list);
        // From (10, 10) to (13, 6) with no grid, every moved vertex shifts by (+3, -4).
        MoveObjectsTo(c.kind, nullptr, 10, 10, 0);
        EXPECT_EQ(MoveObjectsTo(c.kind, list, 13, 6, 0), 1) << c.what;
        // A vertex shared by two chosen objects, such as vertex 2 of LineDefs 2 and 4, moves once,
        // not twice.
        EXPECT_EQ(MovedVertexes(before), c.moved) << c.what;
        for (int16_t i : c.moved)
        {
            EXPECT_EQ(Vertexes[i].x, before.vertexes[i].x + 3) << c.what << ", vertex " << i;
            EXPECT_EQ(Vertexes[i].y, before.vertexes[i].y - 4) << c.what << ", vertex " << i;
        }
        // The unfaced Sector moves no vertex, so both flags stay 0 even though the call still
        // returns 1.
        EXPECT_EQ(LevelChanged, c.moved.empty() ? 0 : 1) << c.what;
        EXPECT_EQ(GeometryChanged, c.moved.empty() ? 0 : 1) << c.what;
        // The bounds are compared with the values taken before the move, and moving does not widen
        // them.
        EXPECT_EQ(LevelMinX, minX) << c.what;  // a move leaves the bounds as they were
        EXPECT_EQ(LevelMaxX, maxX) << c.what;
        ForgetSelection(&list);
    }
}

TEST_F(TwoRoomsToMove, OtherKindsMoveNothingButStillReportAStep)
{
    LevelRecords before = CopyOfLevel();
    SelectionList list = ListOf({0});
    MoveObjectsTo(ObjSideDefs, nullptr, 0, 0, 0);
    // For SideDefs the call reports a step, yet no record changes and LevelChanged stays 0.
    EXPECT_EQ(MoveObjectsTo(ObjSideDefs, list, 8, 8, 0), 1);
    EXPECT_EQ(FirstDifference(CopyOfLevel(), before), "");
    EXPECT_EQ(LevelChanged, 0);
    ForgetSelection(&list);
}
