// The clean-up after a drag: coincident vertices merged, LineDefs split where a vertex
// lies on them, superimposed LineDefs merged; the questions, the answers and the result.
#include <gtest/gtest.h>

#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "objects/operations.h"
#include "startup/options.h"

namespace
{
const char *const SameQuestion[] = {"Some Vertices occupy the same position", "Do you want to merge them into one?"};
const char *const OnLineQuestion[] = {"Some Vertices are on a LineDef", "Do you want to split the LineDef there?"};
const char *const SuperimposedQuestion[] = {"Some LineDefs are superimposed", "Do you want to merge them into one?"};

// A room v0..v3 from (0,0) to (64,64), and a loose LineDef v4 > v5 from (200,0) whose end
// v5 is dragged: to (x, y).
void RoomAndDraggedLine(int16_t x, int16_t y)
{
    AddRoom(0, 0, 64, 64, AddSector());
    int16_t v4 = AddVertex(200, 0), v5 = AddVertex(x, y);
    AddLineDef(v4, v5, AddSideDef(0));
    LevelChanged = 0;
    GeometryChanged = 0;
}
}  // namespace

TEST_F(OperationTest, AVertexDroppedOnAnotherIsMergedIntoIt)
{
    // v5 dropped on the room's corner v2 (64,64).
    RoomAndDraggedLine(64, 64);
    SelectionList list = ListOf({5});
    int16_t result = 0;
    Run("key y", [&] { result = ResolveOverlaps(&list); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(QuestionShown(SameQuestion[0], SameQuestion[1]));
    EXPECT_EQ(DescribeLevel(), "V 0,0 0,64 64,64 64,0 200,0 | L 0>1:0/- 1>2:1/- 2>3:2/- 3>0:3/- 4>2:4/- | S 0 0 0 0 0 | Z 1");
    EXPECT_EQ(NumbersOf(list), std::vector<int16_t>{2});  // the stationary vertex takes its place
    EXPECT_EQ(GeometryChanged, 1);
    ForgetSelection(&list);
}

TEST_F(OperationTest, LineDefsBetweenTwoMergedVertexesGo)
{
    // The room's corner v1 (0,64) dragged onto v2 (64,64): the wall v1 > v2 goes.
    AddRoom(0, 0, 64, 64, AddSector());
    Vertexes[1] = {64, 64};
    SelectionList list = ListOf({1});
    Run("key y", [&] { ResolveOverlaps(&list); });
    EXPECT_EQ(DescribeLevel(), "V 0,0 64,64 64,0 | L 0>1:0/- 1>2:1/- 2>0:2/- | S 0 0 0 | Z 1");
    ForgetSelection(&list);
}

TEST_F(OperationTest, RefusingToMergeStopsTheCleanUp)
{
    // v5 dropped on v2, and the listed v6 lies on the room's wall v0 > v1: nothing is asked
    // about the wall once the merge is refused.
    RoomAndDraggedLine(64, 64);
    AddVertex(2, 32);
    LevelChanged = 0;
    SelectionList list = ListOf({5, 6});
    LevelRecords before = CopyOfLevel();
    int16_t result = 0;
    Run("key n", [&] { result = ResolveOverlaps(&list); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 0);
    ForgetSelection(&list);
}

TEST_F(OperationTest, AVertexBesideALineDefSplitsIt)
{
    struct Case
    {
        const char *what;
        int16_t x, y;
        const char *script;
        int16_t result;
        const char *after;  // nullptr: unchanged
    };
    const Case cases[] = {
        {"2 units beside the middle of the west wall, confirmed", 2, 32, "key y", 1,
         "V 0,0 0,64 64,64 64,0 200,0 2,32 | L 0>5:0/- 1>2:1/- 2>3:2/- 3>0:3/- 4>5:4/- 5>1:5/- | S 0 0 0 0 0 0 | Z 1"},
        {"2 units beside it, refused", 2, 32, "key n", 1, nullptr},
        {"4 units beside it", 4, 32, "", 0, nullptr},
        {"3 units beside it, the last unit that counts", -3, 32, "key y", 1,
         "V 0,0 0,64 64,64 64,0 200,0 -3,32 | L 0>5:0/- 1>2:1/- 2>3:2/- 3>0:3/- 4>5:4/- 5>1:5/- | S 0 0 0 0 0 0 | Z 1"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        RoomAndDraggedLine(c.x, c.y);
        std::string before = DescribeLevel();
        SelectionList list = ListOf({5});
        int16_t result = -1;
        Run(c.script, [&] { result = ResolveOverlaps(&list); });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(DescribeLevel(), c.after != nullptr ? c.after : before);
        if (c.result == 1)
        {
            EXPECT_TRUE(QuestionShown(OnLineQuestion[0], OnLineQuestion[1]));
        }
        ForgetSelection(&list);
    }
}

TEST_F(OperationTest, SplittingATwoSidedLineDefCopiesBothSides)
{
    AddTwoRooms(64);
    int16_t v = AddVertex(65, 32);
    SelectionList list = ListOf({v});
    Expert = 1;  // no questions
    Run("", [&] { ResolveOverlaps(&list); });
    EXPECT_EQ(LineDefs[2], (LineDef{3, v, 1, 0, 0, 2, 3}));
    EXPECT_EQ(LineDefs[7], (LineDef{v, 2, 1, 0, 0, 8, 9}));
    EXPECT_EQ(SideDefs[8].sector, 1);
    EXPECT_EQ(SideDefs[9].sector, 0);
    ForgetSelection(&list);
}

TEST_F(OperationTest, OneSidedLineDefsJoiningTheSameVertexesBecomeOneTwoSided)
{
    // Two rooms drawn apart and dragged together: the east room's corner v6 is dropped on
    // the west room's corner v3, so that the east room's wall v6 > v2 and the west room's
    // wall v2 > v3 then join the same two corners, in opposite directions.
    int16_t west = AddSector(), east = AddSector();
    AddRoom(0, 0, 64, 64, west);  // walls 0..3; wall 2 runs v2 (64,64) > v3 (64,0)
    int16_t v4 = AddVertex(128, 64), v5 = AddVertex(128, 0), v6 = AddVertex(64, 0);
    AddLineDef(2, v4, AddSideDef(east));
    AddLineDef(v4, v5, AddSideDef(east));
    AddLineDef(v5, v6, AddSideDef(east));
    AddLineDef(v6, 2, AddSideDef(east));  // runs up the shared wall, the east room on its right
    LevelChanged = 0;
    GeometryChanged = 0;
    SelectionList list = ListOf({v6});
    int16_t result = 0;
    Run("key y\nkey y", [&] { result = ResolveOverlaps(&list); });
    EXPECT_EQ(result, 1);
    EXPECT_TRUE(QuestionShown(SuperimposedQuestion[0], SuperimposedQuestion[1]));
    EXPECT_EQ(LineDefCount, 7);
    EXPECT_EQ(LineDefs[2], (LineDef{2, 3, 4, 0, 0, 2, 7}));
    EXPECT_EQ(SideDefs[7].sector, east);
    EXPECT_EQ(SideDefCount, 8);
    ForgetSelection(&list);
}

TEST_F(OperationTest, ThreeSuperimposedLineDefsBecomeOne)
{
    int16_t v0 = AddVertex(0, 0), v1 = AddVertex(0, 64), v2 = AddVertex(64, 64), v3 = AddVertex(0, 64);
    AddSector();
    AddLineDef(v0, v1, AddSideDef(0));
    AddLineDef(v1, v0, AddSideDef(0));
    AddLineDef(v0, v1);
    AddLineDef(v3, v2);  // v3 is dragged onto v1
    SelectionList list = ListOf({v3});
    Expert = 1;
    Run("", [&] { ResolveOverlaps(&list); });
    EXPECT_EQ(DescribeLevel(), "V 0,0 0,64 64,64 | L 0>1:0/1 1>2:-/- | S 0 0 | Z 1");
    EXPECT_EQ(LineDefs[0].flags, 4);
    ForgetSelection(&list);
}

TEST_F(OperationTest, RefusingOneSuperimposedPairAsksAgainForTheNext)
{
    // After v4 merges into v0, LineDefs 0, 1 and 2 all join v0 and v1: the pair (0, 1) is
    // refused, the pair (0, 2) merged, and then (1, 2) is gone with 2.
    int16_t v0 = AddVertex(0, 0), v1 = AddVertex(0, 64), v4 = AddVertex(0, 0);
    AddSector();
    AddLineDef(v0, v1, AddSideDef(0));
    AddLineDef(v1, v0, AddSideDef(0));
    AddLineDef(v4, v1);
    SelectionList list = ListOf({v4});
    Run("key y\nkey n\nkey y", [&] { ResolveOverlaps(&list); });
    EXPECT_EQ(DescribeLevel(), "V 0,0 0,64 | L 0>1:0/- 1>0:1/- | S 0 0 | Z 1");
    ForgetSelection(&list);
}

TEST_F(OperationTest, ExpertModeAsksNothing)
{
    RoomAndDraggedLine(64, 64);
    Expert = 1;
    SelectionList list = ListOf({5});
    int16_t result = 0;
    Run("", [&] { result = ResolveOverlaps(&list); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(VertexCount, 5);
    ForgetSelection(&list);
}

TEST_F(OperationTest, AVertexAtTheEndOfALineDefIsNotASplit)
{
    // v4 and v5 both lie at the room's corner v1 (0,64); v4 is listed and merges into v1,
    // which then lies on v5's LineDef v5 > v6 only at that LineDef's own end: splitting
    // there would leave a LineDef of no length.
    AddRoom(0, 0, 64, 64, AddSector());
    int16_t v4 = AddVertex(0, 64), v5 = AddVertex(0, 64), v6 = AddVertex(-64, 64);
    AddLineDef(v5, v6);
    SelectionList list = ListOf({v4});
    Expert = 1;
    Run("", [&] { ResolveOverlaps(&list); });
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const Vertex &start = Vertexes[LineDefs[i].start], &end = Vertexes[LineDefs[i].end];
        EXPECT_FALSE(start.x == end.x && start.y == end.y) << "LineDef " << i << " has no length";
    }
    EXPECT_EQ(LineDefCount, 5);
    ForgetSelection(&list);
}

TEST_F(OperationTest, AVertexOnALongWallFarAcrossTheMapSplitsIt)
{
    // Walls long enough to cross many cells of the clean-up's grid: a diagonal one and a
    // horizontal one along the map's southern edge; vertices dropped beside each.
    int16_t a = AddVertex(-20000, -20000), b = AddVertex(20000, 20000);
    int16_t c = AddVertex(-32768, -32768), d = AddVertex(32767, -32768);
    AddLineDef(a, b);
    AddLineDef(c, d);
    int16_t onDiagonal = AddVertex(12345, 12347), onEdge = AddVertex(-100, -32766), away = AddVertex(0, 100);
    SelectionList list = ListOf({onDiagonal, onEdge, away});
    Expert = 1;
    int16_t result = 0;
    Run("", [&] { result = ResolveOverlaps(&list); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(DescribeLevel(), "V -20000,-20000 20000,20000 -32768,-32768 32767,-32768 12345,12347 -100,-32766 0,100"
                               " | L 0>4:-/- 2>5:-/- 4>1:-/- 5>3:-/- | S | Z 0");
    ForgetSelection(&list);
}
