// Removing a vertex between two LineDefs and merging vertices: the records before and
// after, the refusals, and that no LineDef is left running from a point to itself.
#include <gtest/gtest.h>

#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "objects/operations.h"

namespace
{
// A chain of LineDefs i > i + 1 through `count` vertices at (16 i, 0), each one-sided
// facing Sector 0.
void AddChain(int16_t count)
{
    int16_t sector = AddSector();
    for (int16_t i = 0; i < count; i++)
        AddVertex(static_cast<int16_t>(16 * i), 0);
    for (int16_t i = 0; i + 1 < count; i++)
        AddLineDef(i, static_cast<int16_t>(i + 1), AddSideDef(sector));
    LevelChanged = 0;
    GeometryChanged = 0;
}
}  // namespace

TEST_F(OperationTest, DissolvingVertexesJoinsTheirTwoLineDefs)
{
    struct Case
    {
        const char *what;
        std::vector<int16_t> list;
        const char *after;
    };
    const Case cases[] = {
        {"one vertex", {2}, "V 0,0 16,0 48,0 64,0 | L 0>1:0/- 1>2:1/- 2>3:2/- | S 0 0 0 | Z 1"},
        {"7 and 3 of a chain, 3 first: the vertex numbered 7 still goes", {3, 7},
         "V 0,0 16,0 32,0 64,0 80,0 96,0 128,0 144,0 | L 0>1:0/- 1>2:1/- 2>3:2/- 3>4:3/- 4>5:4/- 5>6:5/- 6>7:6/-"
         " | S 0 0 0 0 0 0 0 | Z 1"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddChain(c.list.size() == 1 ? 5 : 10);
        SelectionList list = ListOf(c.list);
        Run("", [&] { DissolveVertices(list); });
        EXPECT_EQ(DescribeLevel(), c.after);
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(GeometryChanged, 1);
        EXPECT_EQ(BeepsHeard(), 0);
        ForgetSelection(&list);
    }
}

TEST_F(OperationTest, AVertexThatDoesNotJoinExactlyTwoLineDefsStays)
{
    struct Case
    {
        const char *what;
        int16_t vertex;
    };
    // v0 > v1 > v2 > v3 > v0 is a room; v3 also ends a third LineDef from v4; v5 > v6 and
    // v6 > v5 form a loop of two; v7 starts two LineDefs; v8 only ends one; v9 has none.
    const Case cases[] = {
        {"a vertex that only ends a LineDef", 8},
        {"a vertex that three LineDefs meet", 3},
        {"a vertex of a loop of two LineDefs", 5},
        {"a vertex that two LineDefs start from", 7},
        {"a vertex without LineDefs", 9},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddRoom(0, 0, 64, 64, AddSector());
        int16_t v4 = AddVertex(128, 128), v5 = AddVertex(200, 0), v6 = AddVertex(200, 64), v7 = AddVertex(300, 0),
                v8 = AddVertex(300, 64);
        AddVertex(400, 0);
        AddLineDef(v4, 3);
        AddLineDef(v5, v6);
        AddLineDef(v6, v5);
        AddLineDef(v7, v8);
        AddLineDef(v7, v4);
        LevelChanged = 0;
        GeometryChanged = 0;
        SelectionList list = ListOf({c.vertex});
        ExpectRefused([&] { DissolveVertices(list); },
                      "Cannot delete Vertex #" + std::to_string(c.vertex) + " and join the LineDefs",
                      "The Vertex must be the start of one LineDef and the end of another one");
        ForgetSelection(&list);
    }
}

TEST_F(OperationTest, DissolvingGoesOnAfterAVertexThatStays)
{
    AddChain(5);
    SelectionList list = ListOf({0, 2});
    Run("key Enter", [&] { DissolveVertices(list); });
    EXPECT_EQ(BeepsHeard(), 1);
    EXPECT_EQ(DescribeLevel(), "V 0,0 16,0 48,0 64,0 | L 0>1:0/- 1>2:1/- 2>3:2/- | S 0 0 0 | Z 1");
    ForgetSelection(&list);
}

TEST_F(OperationTest, FusingMovesTheLineDefsOfTheOthersToTheFirstVertex)
{
    // A room v0..v3 and three loose vertices: v4 and v5 joined to v6 by LineDefs, v6 on
    // its own place.
    AddRoom(0, 0, 64, 64, AddSector());
    int16_t v4 = AddVertex(200, 0), v5 = AddVertex(200, 64), v6 = AddVertex(300, 0);
    AddLineDef(v4, v6);
    AddLineDef(v5, v6);
    AddLineDef(v4, v5);
    LevelChanged = 0;
    GeometryChanged = 0;
    struct Case
    {
        const char *what;
        std::vector<int16_t> list;
        const char *after;
    };
    const Case cases[] = {
        {"a corner of the room takes the loose ones; the LineDef between two of them goes", {2, 4, 5},
         "V 0,0 0,64 64,64 64,0 300,0 | L 0>1:0/- 1>2:1/- 2>3:2/- 3>0:3/- 2>4:-/- 2>4:-/- | S 0 0 0 0 | Z 1"},
        {"a LineDef between the first vertex and another listed one goes", {6, 4},
         "V 0,0 0,64 64,64 64,0 200,64 300,0 | L 0>1:0/- 1>2:1/- 2>3:2/- 3>0:3/- 4>5:-/- 5>4:-/- | S 0 0 0 0 | Z 1"},
        {"two corners of the room: the wall between them goes", {0, 1},
         "V 0,0 64,64 64,0 200,0 200,64 300,0 | L 0>1:0/- 1>2:1/- 2>0:2/- 3>5:-/- 4>5:-/- 3>4:-/- | S 0 0 0 | Z 1"},
    };
    LevelRecords start = CopyOfLevel();
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        for (const Vertex &v : start.vertexes)
            AddVertex(v.x, v.y);
        AddSector();
        for (const SideDef &s : start.sideDefs)
            AddSideDef(s.sector);
        for (const LineDef &l : start.lineDefs)
            AddLineDef(l.start, l.end, l.sideDef1, l.sideDef2);
        SelectionList list = ListOf(c.list);
        Run("", [&] { FuseVertices(&list); });
        EXPECT_EQ(DescribeLevel(), c.after);
        EXPECT_EQ(list, nullptr);
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(GeometryChanged, 1);
    }
}

TEST_F(OperationTest, FusingNeverLeavesALineDefOfNoLength)
{
    // v2 lies at v0's place; v1 > v2 would become v0 > v2 when v1 merges into v0.
    int16_t v0 = AddVertex(0, 0), v1 = AddVertex(64, 0), v2 = AddVertex(0, 0), v3 = AddVertex(64, 64);
    AddLineDef(v1, v2);
    AddLineDef(v1, v3);
    SelectionList list = ListOf({v0, v1});
    Run("", [&] { FuseVertices(&list); });
    EXPECT_EQ(DescribeLevel(), "V 0,0 0,0 64,64 | L 0>2:-/- | S | Z 0");
}

TEST_F(OperationTest, FusingOneVertexIsRefused)
{
    AddRoom(0, 0, 64, 64, AddSector());
    LevelChanged = 0;
    GeometryChanged = 0;
    SelectionList list = ListOf({2});
    ExpectRefused([&] { FuseVertices(&list); }, "You must select at least two vertices");
    EXPECT_EQ(list, nullptr);  // the first vertex has left the list
}
