// Y offsets measured from the reference heights, and heights spread over a row of Sectors.
#include <gtest/gtest.h>

#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "objects/operations.h"

TEST_F(OperationTest, TheReferenceHeightIsALowerNeighbouringCeiling)
{
    // Sector 0 from 0 to 128; Sector 1 with its ceiling at 96 (inside 0's range), Sector 2
    // at 200 (above it), Sector 3 at -8 (below 0's floor).
    const int16_t ceilings[] = {128, 96, 200, -8};
    for (int16_t c : ceilings)
    {
        int16_t s = AddSector();
        Sectors[s].floorHeight = -16;
        Sectors[s].ceilingHeight = c;
    }
    Sectors[0].floorHeight = 0;
    struct Case
    {
        int16_t otherSector;  // -2: a one-sided LineDef
        int16_t expected;
    };
    // The other side's ceiling becomes the reference only when it lies within Sector 0's range of
    // 0 to 128, as 96 does. 200, -8, an unbound other side and a one-sided LineDef all fall back
    // to Sector 0's own ceiling, 128.
    for (Case c : {Case{-2, 128}, Case{1, 96}, Case{2, 128}, Case{3, 128}, Case{-1, 128}})
    {
        SCOPED_TRACE(c.otherSector);
        int16_t side = AddSideDef(0);
        int16_t other = c.otherSector == -2 ? -1 : AddSideDef(c.otherSector);
        AddLineDef(AddVertex(0, 0), AddVertex(0, 64), other, side);
        EXPECT_EQ(SideDefReferenceHeight(side), c.expected);
    }
    // A SideDef bound to no Sector has a reference height of 0.
    int16_t unbound = AddSideDef(-1);
    EXPECT_EQ(SideDefReferenceHeight(unbound), 0);
}

TEST_F(OperationTest, AligningYOffsetsFollowsTheReferenceHeights)
{
    for (int16_t c : {128, 200, 0, 300})
    {
        int16_t s = AddSector();
        Sectors[s].floorHeight = -16;
        Sectors[s].ceilingHeight = c;
        AddSideDef(s);
        // SideDef s faces Sector s, so each offset depends only on that Sector's ceiling.
        SideDefs[s].yOffset = 99;
    }
    LevelChanged = 0;
    GeometryChanged = 0;
    SelectionList list = ListOf({0, 1, 2, 3});
    // The expected offsets equal (128 - ceiling) % 128 with the C++ remainder: 0, -72, 128 % 128 =
    // 0, and -172 % 128 = -44.
    AlignYOffsets(&list);
    // The call leaves the selection null, and only LevelChanged is set.
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(SideDefs[0].yOffset, 0);
    EXPECT_EQ(SideDefs[1].yOffset, -72);
    EXPECT_EQ(SideDefs[2].yOffset, 0);
    EXPECT_EQ(SideDefs[3].yOffset, -44);  // -172: the remainder keeps the sign
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 0);
}

TEST_F(OperationTest, SpreadingHeightsClimbsEvenlyFromTheFirstToTheLast)
{
    for (int16_t h : {0, 5, 99, 100})
    {
        int16_t s = AddSector();
        Sectors[s].floorHeight = h;
        Sectors[s].ceilingHeight = static_cast<int16_t>(h + 300);
    }
    LevelChanged = 0;
    SelectionList list = ListOf({0, 1, 2, 3});
    // The heights come from the first and last Sectors and each list position, not from the middle
    // values 5 and 99: 100 * 1 / 3 = 33 and 100 * 2 / 3 = 66.
    SpreadFloorHeights(list);
    EXPECT_EQ(Sectors[1].floorHeight, 33);
    EXPECT_EQ(Sectors[2].floorHeight, 66);
    EXPECT_EQ(Sectors[3].floorHeight, 100);
    EXPECT_EQ(LevelChanged, 1);
    ForgetSelection(&list);
    // Downwards, in the list's order, with truncation toward zero.
    list = ListOf({3, 2, 1, 0});
    Sectors[3].ceilingHeight = 400;
    Sectors[0].ceilingHeight = -32000;
    SpreadCeilingHeights(list);
    EXPECT_EQ(Sectors[2].ceilingHeight, 400 + (-32400 * 1) / 3);
    EXPECT_EQ(Sectors[1].ceilingHeight, 400 + (-32400 * 2) / 3);
    // Only the Sectors between the ends change, and only the ceilings move.
    EXPECT_EQ(Sectors[0].ceilingHeight, -32000);
    EXPECT_EQ(Sectors[0].floorHeight, 0);
    ForgetSelection(&list);
}
