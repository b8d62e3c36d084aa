// The view: centring, the zoom steps shared by every zoom command, the inverse transform,
// and moving the view onto an object.
#include <gtest/gtest.h>

#include "editor/map_screen.h"
#include "editor/selection.h"
#include "editor/view.h"
#include "level/level.h"
#include "ui/graphics.h"

TEST_F(MapScreenTest, CentringPutsThePointAndThePointerAtTheScreenCentre)
{
    PointerX = 5;
    PointerY = 7;
    CentreViewOn(1200, -300);
    EXPECT_EQ(ViewOriginX, 1200);
    EXPECT_EQ(ViewOriginY, -300);
    EXPECT_EQ(PointerX, 319);
    EXPECT_EQ(PointerY, 239);
}

TEST(NextViewScale, StepsBetweenTheInversesOfWholeNumbersThenDoubles)
{
    struct Case
    {
        float from;
        int16_t direction;
        float to;
    };
    const Case cases[] = {
        {1.0f / 8, 1, 1.0f / 7}, {1.0f / 2, 1, 1.0f}, {1.0f, 1, 2.0f},     {2.0f, 1, 4.0f},
        {4.0f, 1, 4.0f},         {3.0f, 1, 4.0f},     {1.0f, -1, 0.5f},    {0.5f, -1, 1.0f / 3},
        {4.0f, -1, 2.0f},        {0.1f, -1, 1.0f / 11}, {1.0f / 20, 1, 1.0f / 19}, {0.75f, 1, 3.0f},
        {2.0f, 0, 2.0f},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextViewScale(c.from, c.direction), c.to) << c.from << " by " << c.direction;
}

// From every 1/n a step lands exactly on the float nearest to 1/(n - 1) or 1/(n + 1); a
// step taken in single precision misses from n = 24 on.
TEST(NextViewScale, EveryStepFromOneNthLandsExactlyOnTheNeighbours)
{
    for (int n = 2; n <= 5000; n++)
    {
        float scale = static_cast<float>(1.0 / n);
        ASSERT_EQ(NextViewScale(scale, 1), static_cast<float>(1.0 / (n - 1))) << "1/" << n;
        ASSERT_EQ(NextViewScale(scale, -1), static_cast<float>(1.0 / (n + 1))) << "1/" << n;
    }
}

TEST(NextViewScale, RepeatedZoomingNeverDriftsNorPassesFour)
{
    float scale = 1.0f / 7;
    for (int i = 0; i < 6; i++)
        scale = NextViewScale(scale, 1);
    EXPECT_EQ(scale, 1.0f);
    for (int i = 0; i < 19; i++)
    {
        scale = NextViewScale(NextViewScale(scale, -1), 1);
        ASSERT_EQ(scale, 1.0f) << "after " << i + 1 << " pairs";
    }
    for (int i = 0; i < 5; i++)
        scale = NextViewScale(scale, 1);
    EXPECT_EQ(scale, 4.0f);
    for (int i = 0; i < 40; i++)
        scale = NextViewScale(scale, -1);
    for (int i = 0; i < 40; i++)
        scale = NextViewScale(scale, 1);
    EXPECT_EQ(scale, 4.0f);
    for (int i = 0; i < 2 + 30; i++)
        scale = NextViewScale(scale, -1);
    EXPECT_EQ(scale, 1.0f / 31);
}

TEST_F(MapScreenTest, TheInverseTransformTruncatesTowardZero)
{
    ViewOriginX = 100;
    ViewOriginY = -50;
    ViewScale = 1.0f / 3;
    EXPECT_EQ(ScreenToMapX(319), 100);
    // 1/3 is 0.33333334 as a float: 10 / 0.33333334 = 29.99999..., 29 toward zero.
    EXPECT_EQ(ScreenToMapX(329), 100 + 29);
    EXPECT_EQ(ScreenToMapX(315), 100 - 11);
    EXPECT_EQ(ScreenToMapY(229), -50 + 29);
    EXPECT_EQ(ScreenToMapY(249), -50 - 29);
    ViewScale = 2.0f;
    EXPECT_EQ(ScreenToMapX(322), 101);
    EXPECT_EQ(ScreenToMapY(236), -49);
    // The sum is taken in 16 bits.
    ViewOriginX = 32767;
    ViewScale = 1.0f;
    EXPECT_EQ(ScreenToMapX(321), -32767);
}

// Thing 1 lies 10 units east of Thing 0: picking at Thing 1 finds Thing 0 until the
// 4-pixel square around the centre is narrower than 10 units, at scale 1/2.
TEST_F(MapScreenTest, GoingToAThingZoomsInStepByStepUntilPickingFindsIt)
{
    AddThing(1000, 1000);
    AddThing(1010, 1000);
    ViewScale = 1.0f / 8;
    GoToObject(ObjThings, 1);
    EXPECT_EQ(ViewOriginX, 1010);
    EXPECT_EQ(ViewOriginY, 1000);
    EXPECT_EQ(PointerX, 319);
    EXPECT_EQ(PointerY, 239);
    EXPECT_EQ(ViewScale, 0.5f);

    // Found at once: the scale stays.
    ViewScale = 1.0f / 8;
    GoToObject(ObjThings, 0);
    EXPECT_EQ(ViewScale, 1.0f / 8);
}

TEST_F(MapScreenTest, GoingToAnObjectThatPickingNeverFindsStopsAtScaleFour)
{
    AddThing(0, 0);
    AddThing(0, 0);
    ViewScale = 1.0f / 20;
    GoToObject(ObjThings, 1);
    EXPECT_EQ(ViewScale, 4.0f);
}

TEST_F(MapScreenTest, GoingToAnObjectThatDoesNotExistLeavesTheView)
{
    AddThing(500, 500);
    ViewOriginX = 7;
    ViewOriginY = 8;
    ViewScale = 0.5f;
    for (int16_t kind : {ObjThings, ObjLineDefs, ObjVertexes, ObjSectors, ObjSideDefs})
        for (int16_t n : {-1, 1, 300})
        {
            GoToObject(kind, n);
            EXPECT_EQ(ViewOriginX, 7);
            EXPECT_EQ(ViewOriginY, 8);
            EXPECT_EQ(ViewScale, 0.5f);
        }
}

// A SideDef is shown by its lowest-numbered LineDef: LineDef 1, 10 units north of LineDef
// 0, is picked alone from scale 1/2 on.
TEST_F(MapScreenTest, GoingToASideDefZoomsOnItsLineDef)
{
    int16_t sector = AddSector();
    AddLineDef(AddVertex(0, 0), AddVertex(100, 0), AddSideDef(sector));
    AddSideDef(sector);  // SideDef 1, used by no LineDef
    int16_t used = AddSideDef(sector);
    AddLineDef(AddVertex(0, 10), AddVertex(100, 10), used);
    AddLineDef(AddVertex(0, 400), AddVertex(100, 400), used);

    ViewScale = 1.0f / 8;
    GoToObject(ObjSideDefs, used);
    EXPECT_EQ(ViewOriginX, 50);
    EXPECT_EQ(ViewOriginY, 10);
    EXPECT_EQ(ViewScale, 0.5f);

    // A SideDef that no LineDef uses sits at the centre of the level; nothing is picked, so
    // the scale stays.
    ViewScale = 1.0f / 8;
    GoToObject(ObjSideDefs, 1);
    EXPECT_EQ(ViewOriginX, 50);
    EXPECT_EQ(ViewOriginY, 200);
    EXPECT_EQ(ViewScale, 1.0f / 8);
}

// A U-shaped room: the average of its vertices, (150, 175), lies in the notch between its
// arms, outside it. The view goes next to LineDef 0, (0, 0)-(0, 300): its middle is
// (0, 150), the distance 152, k = 21, so the centre is (0 + 150/21, 150 + 25/21) = (7, 151),
// at the scale the view had.
TEST_F(MapScreenTest, GoingToASectorWhosePointLiesOutsideItShowsItsBoundary)
{
    int16_t sector = AddSector();
    const Vertex corners[] = {{0, 0},   {0, 300},   {100, 300}, {100, 100},
                              {200, 100}, {200, 300}, {300, 300}, {300, 0}};
    for (const Vertex &v : corners)
        AddVertex(v.x, v.y);
    for (int16_t i = 0; i < 8; i++)
        AddLineDef(i, static_cast<int16_t>((i + 1) % 8), AddSideDef(sector));
    ASSERT_EQ(FindObjectInBox(ObjSectors, 150, 175, 150, 175), -1);

    ViewScale = 1.0f / 3;
    GoToObject(ObjSectors, sector);
    EXPECT_EQ(ViewOriginX, 7);
    EXPECT_EQ(ViewOriginY, 151);
    EXPECT_EQ(ViewScale, 1.0f / 3);
    EXPECT_EQ(FindObjectInBox(ObjSectors, 7, 151, 7, 151), sector);
}

TEST_F(MapScreenTest, GoingToASectorThatHoldsItsPointCentresOnIt)
{
    AddRoom(0, 0, 256, 128, AddSector());
    ViewScale = 0.25f;
    GoToObject(ObjSectors, 0);
    EXPECT_EQ(ViewOriginX, 128);
    EXPECT_EQ(ViewOriginY, 64);
    EXPECT_EQ(ViewScale, 0.25f);
}
