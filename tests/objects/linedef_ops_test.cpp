// Turning LineDefs round, halving them, and the lowest free tag.
#include <gtest/gtest.h>

#include <cstdlib>

#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "objects/operations.h"

TEST_F(OperationTest, FlippingKeepsTheSidesInPlaceAndSwappingExchangesThem)
{
    // LineDef 2 starts as 3→2 with SideDefs 2/3; LineDef 0 starts as 0→1 with SideDefs 0/-1.
    AddTwoRooms(64);
    SelectionList list = ListOf({2, 0});
    // With 1, the ends swap and the SideDefs swap with them: 3→2 with 2/3 becomes 2→3 with 3/2, so
    // each SideDef stays on the same side of the wall.
    ReverseLineDefs(list, 1);
    EXPECT_EQ(LineDefs[2], (LineDef{2, 3, 1, 0, 0, 3, 2}));
    EXPECT_EQ(LineDefs[0], (LineDef{1, 0, 1, 0, 0, -1, 0}));
    EXPECT_EQ(GeometryChanged, 1);
    // With 0, the ends stay as they are and only the SideDefs swap, here from 3/2 back to 2/3.
    ReverseLineDefs(list, 0);
    EXPECT_EQ(LineDefs[2], (LineDef{2, 3, 1, 0, 0, 2, 3}));
    EXPECT_EQ(LineDefs[0], (LineDef{1, 0, 1, 0, 0, 0, -1}));
    ForgetSelection(&list);
}

TEST_F(OperationTest, LowestFreeTag)
{
    // On an empty level, no tag is in use.
    EXPECT_EQ(LowestFreeTag(), 1);
    AddRoom(0, 0, 64, 64, AddSector(3));
    LineDefs[0].tag = 1;
    LineDefs[2].tag = 2;
    // Tags 1 and 2 on LineDefs and tag 3 on the Sector are taken, so the answer is 4.
    EXPECT_EQ(LowestFreeTag(), 4);
    LineDefs[1].tag = 4;
    LineDefs[3].tag = -5;
    // With 4 now taken as well, the answer is 5; the tag -5 holds back no positive tag.
    EXPECT_EQ(LowestFreeTag(), 5);
}

TEST_F(OperationTest, HalvingPutsANewVertexNearTheMiddle)
{
    struct Case
    {
        const char *what;
        int16_t x0, y0, x1, y1;
        const char *after;
    };
    // In each expected string, the new vertex is number 2. LineDef 0 is cut back to end there, and
    // the new LineDef 1 runs from 2 to the old end with a new SideDef 1 in Sector 0.
    const Case cases[] = {
        {"(0,0) to (20,0): the middle snaps down to (8,0)", 0, 0, 20, 0, "V 0,0 20,0 8,0 | L 0>2:0/- 2>1:1/- | S 0 0 | Z 1"},
        {"(0,0) to (-20,-20): (-10,-10) snaps to (-16,-16)", 0, 0, -20, -20,
         "V 0,0 -20,-20 -16,-16 | L 0>2:0/- 2>1:1/- | S 0 0 | Z 1"},
        {"(0,0) to (6,0): the grid point is the start, so the middle itself", 0, 0, 6, 0,
         "V 0,0 6,0 3,0 | L 0>2:0/- 2>1:1/- | S 0 0 | Z 1"},
        {"(8,8) to (15,17): the grid point (8,8) is the start", 8, 8, 15, 17,
         "V 8,8 15,17 11,12 | L 0>2:0/- 2>1:1/- | S 0 0 | Z 1"},
        {"(0,0) to (2,0): 2 units long", 0, 0, 2, 0, "V 0,0 2,0 1,0 | L 0>2:0/- 2>1:1/- | S 0 0 | Z 1"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddSector();
        int16_t start = AddVertex(c.x0, c.y0), end = AddVertex(c.x1, c.y1);
        AddLineDef(start, end, AddSideDef(0));
        // type, tag and xOffset are given values that are not defaults, so the checks below show
        // they are copied to the new LineDef and SideDef.
        LineDefs[0].type = 7;
        LineDefs[0].tag = 3;
        SideDefs[0].xOffset = 5;
        LevelChanged = 0;
        GeometryChanged = 0;
        SelectionList list = ListOf({0});
        // The empty script sends no keys; a successful halving is expected to open nothing that
        // needs them.
        Run("", [&] { HalveLineDefs(list); });
        EXPECT_EQ(DescribeLevel(), c.after);
        EXPECT_EQ(LineDefs[1].type, 7);
        EXPECT_EQ(LineDefs[1].tag, 3);
        EXPECT_EQ(SideDefs[1].xOffset, 5);
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(GeometryChanged, 1);
        EXPECT_EQ(BeepsHeard(), 0);
        ForgetSelection(&list);
    }
}

TEST_F(OperationTest, HalvingATwoSidedLineDefCopiesBothSidesAndLeavesTheListAlone)
{
    AddTwoRooms(64);
    SelectionList list = ListOf({2, 0});
    Run("", [&] { HalveLineDefs(list); });
    // New records are appended in list order: LineDef 2 first, giving vertex 6 (64,32), LineDef 7
    // and SideDefs 8/9; then LineDef 0, giving vertex 7 (0,32), LineDef 8 and SideDef 10.
    EXPECT_EQ(DescribeLevel(),
              "V 0,0 0,64 64,64 64,0 128,64 128,0 64,32 0,32 | L 0>7:0/- 1>2:1/- 3>6:2/3 3>0:4/- 2>4:5/- 4>5:6/- 5>3:7/-"
              " 6>2:8/9 7>1:10/- | S 0 0 1 0 0 1 1 1 1 0 0 | Z 2");
    EXPECT_EQ(NumbersOf(list), (std::vector<int16_t>{2, 0}));
    ForgetSelection(&list);
}

TEST_F(OperationTest, ALineDefShorterThanTwoUnitsIsNotHalved)
{
    // Every case is under 2 units along both axes, including the zero-length LineDef.
    for (int16_t dx : {0, 1})
        for (int16_t dy : {0, 1})
        {
            SCOPED_TRACE("from (0,0) to (" + std::to_string(dx) + "," + std::to_string(dy) + ")");
            EmptyLevel();
            AddLineDef(AddVertex(0, 0), AddVertex(dx, dy));
            LevelChanged = 0;
            GeometryChanged = 0;
            SelectionList list = ListOf({0});
            // An empty first line means no notice is expected, only one beep and an unchanged
            // level.
            ExpectRefused([&] { HalveLineDefs(list); }, "");
            ForgetSelection(&list);
        }
}

TEST_F(OperationTest, HalvingWhenTheVertexesAreFullChangesNothing)
{
    AddSector();
    AddLineDef(AddVertex(0, 0), AddVertex(64, 0), AddSideDef(0));
    // Fill the vertex array up to the last number a count can hold.
    Vertexes = static_cast<Vertex *>(realloc(Vertexes, sizeof(Vertex) * 32767));
    for (int32_t i = VertexCount; i < 32767; i++)
        Vertexes[i] = {static_cast<int16_t>(i % 1000), static_cast<int16_t>(i / 1000)};
    VertexCount = 32767;
    LevelChanged = 0;
    GeometryChanged = 0;
    SelectionList list = ListOf({0});
    ExpectRefused([&] { HalveLineDefs(list); }, "");
    ForgetSelection(&list);
}
