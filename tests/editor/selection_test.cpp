// Selection lists: newest first, each number removed alone, negative numbers refused as
// internal errors; and the highest object number of each kind.
#include <gtest/gtest.h>

#include <vector>

#include "editor/selection.h"
#include "nodes/nodes.h"
#include "objects/level_fixture.h"
#include "support/fatal.h"

typedef std::vector<int16_t> Numbers;

TEST(SelectionList, NewNumbersGoToTheHead)
{
    SelectionList list = nullptr;
    SelectObject(&list, 3);
    SelectObject(&list, 5);
    SelectObject(&list, 7);
    // Each new number goes in at the head, so the list reads newest first.
    EXPECT_EQ(NumbersOf(list), (Numbers{7, 5, 3}));
    UnSelectObject(&list, 5);
    EXPECT_EQ(NumbersOf(list), (Numbers{7, 3}));
    EXPECT_EQ(IsSelected(list, 5), 0);
    EXPECT_EQ(IsSelected(list, 7), 1);
    EXPECT_EQ(IsSelected(list, 3), 1);
    ForgetSelection(&list);
}

TEST(SelectionList, UnSelectingTakesOutTheHeadTheTailOrNothing)
{
    struct Case
    {
        std::vector<int16_t> before;
        int16_t removed;
        std::vector<int16_t> after;
    };
    // Only the first match is removed: {2, 9, 2} without 2 leaves {9, 2}. Removing a number that
    // is absent, or removing from an empty list, changes nothing.
    const Case cases[] = {
        {{7, 5, 3}, 7, {5, 3}},  {{7, 5, 3}, 3, {7, 5}}, {{7, 5, 3}, 4, {7, 5, 3}},
        {{0}, 0, {}},            {{}, 2, {}},           {{2, 9, 2}, 2, {9, 2}},
    };
    for (const Case &c : cases)
    {
        SelectionList list = ListOf(c.before);
        UnSelectObject(&list, c.removed);
        EXPECT_EQ(NumbersOf(list), c.after) << "removing " << c.removed;
        ForgetSelection(&list);
    }
}

TEST(SelectionList, ForgettingEmptiesTheList)
{
    SelectionList list = ListOf({4, 8, 0});
    ForgetSelection(&list);
    EXPECT_EQ(list, nullptr);
    // Forgetting a list that is already empty is allowed and leaves it null.
    ForgetSelection(&list);
    EXPECT_EQ(list, nullptr);
    EXPECT_EQ(IsSelected(list, 0), 0);
}

TEST(SelectionList, NegativeNumbersAreInternalErrors)
{
    SelectionList list = ListOf({1});
    EXPECT_EQ(FatalMessageOf([&] { SelectObject(&list, -1); }), "BUG: SelectObject called with -1");
    EXPECT_EQ(FatalMessageOf([&] { UnSelectObject(&list, -32768); }), "BUG: UnSelectObject called with -32768");
    // Each refused call leaves the list exactly as it was.
    EXPECT_EQ(NumbersOf(list), (Numbers{1}));
    ForgetSelection(&list);
}

using MaxObjectNumber = LevelTest;

TEST_F(MaxObjectNumber, IsTheCountMinusOneOfEachCountedKind)
{
    AddRoom(0, 0, 64, 64, AddSector());  // 4 vertices, LineDefs and SideDefs
    AddSector();
    AddThing(8, 8);
    SegCount = 9;  // as the node builder leaves them while a level is saved
    SSectorCount = 2;
    struct Case
    {
        int16_t kind, highest;
    };
    // Counted kinds give their count minus one: four LineDefs give 3, and SegCount 9 gives 8.
    // Nodes, Reject, Blockmap and the unknown kinds 0 and 11 give -1 even here.
    const Case cases[] = {{ObjThings, 0},  {ObjLineDefs, 3}, {ObjSideDefs, 3}, {ObjVertexes, 3},
                          {ObjSectors, 1}, {ObjSegs, 8},     {ObjSSectors, 1}, {ObjNodes, -1},   {ObjReject, -1},  {ObjBlockmap, -1},
                          {0, -1},         {11, -1}};
    for (const Case &c : cases)
        EXPECT_EQ(GetMaxObjectNumber(c.kind), c.highest) << "kind " << c.kind;
    // Both counts go back to 0, so the values set above do not outlast this test.
    SegCount = 0;
    SSectorCount = 0;
}

TEST_F(MaxObjectNumber, IsMinusOneForAnEmptyLevel)
{
    for (int16_t kind : {ObjThings, ObjLineDefs, ObjSideDefs, ObjVertexes, ObjSegs, ObjSSectors, ObjSectors})
        EXPECT_EQ(GetMaxObjectNumber(kind), -1) << "kind " << kind;
}
