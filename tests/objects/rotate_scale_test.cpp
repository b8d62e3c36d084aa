// Rotating and scaling a selection: the turn about the centre, the grid, and the refusals
// that keep every coordinate on the map and every LineDef longer than a point.
#include <gtest/gtest.h>

#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "objects/operations.h"

namespace
{
constexpr double Degree = 0.0174533;  // what the menu multiplies degrees by
}

// Things turned a quarter about their centre, rounded to the nearest unit: four at the
// corners of a square (centre (50, 50)), and three of its corners, whose centre (66.67,
// 33.33) is not whole and rounds to (67, 33).
TEST_F(OperationTest, RotatingThingsAQuarterTurnAboutTheirRoundedCentre)
{
    struct Case
    {
        const char *what;
        std::vector<Thing> before, after;
    };
    const Case cases[] = {
        // The offsets of -49.99... become -49: the things do not land exactly on the square.
        {"four Things",
         {{0, 0, 0, 3004, 7}, {100, 0, 0, 3004, 7}, {100, 100, 0, 3004, 7}, {0, 100, 0, 3004, 7}},
         {{100, 1, 0, 3004, 7}, {100, 100, 0, 3004, 7}, {1, 100, 0, 3004, 7}, {1, 1, 0, 3004, 7}}},
        {"three Things",
         {{0, 0, 0, 3004, 7}, {100, 0, 0, 3004, 7}, {100, 100, 0, 3004, 7}},
         {{100, -33, 0, 3004, 7}, {100, 66, 0, 3004, 7}, {1, 66, 0, 3004, 7}}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        std::vector<int16_t> all;
        for (const Thing &t : c.before)
        {
            all.push_back(static_cast<int16_t>(all.size()));
            AddThing(t.x, t.y);
        }
        LevelChanged = 0;
        SelectionList list = ListOf(all);
        Run("", [&] { TransformObjects(ObjThings, list, 90 * Degree, 1.0); });
        EXPECT_EQ(CopyOfLevel().things, c.after);
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(GeometryChanged, 0);
        ForgetSelection(&list);
    }
}

TEST_F(OperationTest, AVertexGoesToTheNearestGridPoint)
{
    for (auto [x, expected] : {std::pair<int16_t, int16_t>{13, 16}, {12, 16}, {11, 8}, {-4, 0}, {-5, -8}})
    {
        SCOPED_TRACE(x);
        EmptyLevel();
        AddVertex(x, 0);
        SelectionList list = ListOf({0});
        TransformObjects(ObjVertexes, list, 0.0, 1.0);
        EXPECT_EQ(Vertexes[0].x, expected);
        EXPECT_EQ(GeometryChanged, 1);
        ForgetSelection(&list);
    }
}

TEST_F(OperationTest, ScalingASectorMovesTheVertexesOfItsLineDefsOnly)
{
    AddTwoRooms(64);  // west room Sector 0: v0, v1, v2, v3
    SelectionList list = ListOf({0});
    Run("", [&] { TransformObjects(ObjSectors, list, 0.0, 2.0); });
    EXPECT_EQ(DescribeLevel(), "V -32,-32 -32,96 96,96 96,-32 128,64 128,0 | L 0>1:0/- 1>2:1/- 3>2:2/3 3>0:4/- 2>4:5/-"
                               " 4>5:6/- 5>3:7/- | S 0 0 1 0 0 1 1 1 | Z 2");
    ForgetSelection(&list);
}

TEST_F(OperationTest, RotatingLineDefsMovesEachVertexOnce)
{
    AddTwoRooms(64);
    SelectionList list = ListOf({0, 1, 3});  // the west room's outer walls, v0..v3
    Run("", [&] { TransformObjects(ObjLineDefs, list, 180 * Degree, 1.0); });
    EXPECT_EQ(DescribeLevel(), "V 64,64 64,0 0,0 0,64 128,64 128,0 | L 0>1:0/- 1>2:1/- 3>2:2/3 3>0:4/- 2>4:5/-"
                               " 4>5:6/- 5>3:7/- | S 0 0 1 0 0 1 1 1 | Z 2");
    ForgetSelection(&list);
}

TEST_F(OperationTest, ATransformThatWouldSpoilTheLevelIsRefused)
{
    struct Case
    {
        const char *what;
        int16_t kind;
        double angle, scale;
        std::string line2;  // "" when it only beeps
    };
    const Case cases[] = {
        {"a scale of 0 %", ObjVertexes, 0.0, 0.0, ""},
        {"a scale of 0 % on Things", ObjThings, 0.0, 0.0, ""},
        {"vertices past the edge", ObjVertexes, 0.0, 10.0, "Some would go beyond the map's edge (-32768 to 32767)"},
        {"LineDefs turned and stretched past the edge", ObjLineDefs, 45 * Degree, 2.0,
         "Some would go beyond the map's edge (-32768 to 32767)"},
        {"Things past the edge", ObjThings, 0.0, 10.0, "Some would go beyond the map's edge (-32768 to 32767)"},
        {"a wall shrunk to a point", ObjVertexes, 0.0, 0.01, "LineDef #0 would shrink to a single point"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        // A room near the map's edge, from x 28000 to 32000 and 8 units high, and two
        // Things at its corners; the cases select all four vertices, LineDefs or Things.
        AddRoom(28000, 0, 32000, 8, AddSector());
        AddThing(28000, 0);
        AddThing(32000, 8);
        LevelChanged = 0;
        GeometryChanged = 0;
        SelectionList list = c.kind == ObjThings ? ListOf({0, 1}) : ListOf({0, 1, 2, 3});
        ExpectRefused([&] { TransformObjects(c.kind, list, c.angle, c.scale); },
                      c.line2.empty() ? "" : "Cannot rotate and scale these objects", c.line2);
        ForgetSelection(&list);
    }
}
