// The editor commands of several steps on small levels: the selection carried from one
// mode into another, zooming about the pointer, joining vertices, and the numbers a
// clean-up leaves behind.
#include <gtest/gtest.h>

#include "editor/commands.h"
#include "editor/loop_fixture.h"
#include "editor/view.h"
#include "level/level.h"
#include "startup/options.h"
#include "ui/graphics.h"

namespace
{
// Sectors 0 to 5; LineDefs 0 to 5, LineDef n facing Sector n on its first side, and LineDef
// 6 between Sectors 3 and 5. Vertex pairs (2n, 2n + 1) for each.
void SixSectors()
{
    for (int16_t s = 0; s < 6; s++)
        AddSector();
    for (int16_t n = 0; n < 7; n++)
    {
        int16_t a = AddVertex(static_cast<int16_t>(16 * n), 0), b = AddVertex(static_cast<int16_t>(16 * n), 8);
        if (n < 6)
            AddLineDef(a, b, AddSideDef(n));
        else
            AddLineDef(a, b, AddSideDef(3), AddSideDef(5));
    }
}
}  // namespace

TEST_F(EditorLoopTest, SelectionIsCarriedBetweenRelatedModes)
{
    SixSectors();
    struct Case
    {
        const char *what;
        int16_t from, to;
        std::vector<int16_t> selected, converted;  // head first
    };
    const Case cases[] = {
        {"Sectors 3 and 5: every LineDef facing either", ObjSectors, ObjLineDefs, {5, 3}, {6, 5, 3}},
        {"LineDefs 3 and 6: Sectors all of whose LineDefs are selected", ObjLineDefs, ObjSectors, {6, 3}, {3}},
        {"LineDefs 3, 5, 6: Sectors 3 and 5", ObjLineDefs, ObjSectors, {6, 5, 3}, {5, 3}},
        {"LineDefs to their vertices, each once", ObjLineDefs, ObjVertexes, {0, 1}, {3, 2, 1, 0}},
        {"vertices to the LineDefs between them", ObjVertexes, ObjLineDefs, {0, 1, 2, 5}, {0}},
        {"Things to vertices: nothing", ObjThings, ObjVertexes, {0}, {}},
        {"Sectors to Things: nothing", ObjSectors, ObjThings, {1}, {}},
    };
    for (const Case &c : cases)
    {
        SelectionList list = ListOf(c.selected);
        SelectionList converted = ConvertSelection(c.from, c.to, &list);
        EXPECT_EQ(list, nullptr) << c.what;
        EXPECT_EQ(NumbersOf(converted), c.converted) << c.what;
        ForgetSelection(&converted);
    }
}

TEST_F(EditorLoopTest, TabAndShiftTabStepThroughTheModes)
{
    Start();
    const int16_t forward[] = {ObjVertexes, ObjLineDefs, ObjSectors, ObjThings};
    for (int16_t mode : forward)
    {
        ChangeEditMode(&loop, NextMode);
        EXPECT_EQ(loop.EditMode, mode);
    }
    const int16_t backward[] = {ObjSectors, ObjLineDefs, ObjVertexes, ObjThings};
    for (int16_t mode : backward)
    {
        ChangeEditMode(&loop, LastMode);
        EXPECT_EQ(loop.EditMode, mode);
    }
}

// The map point under the pointer stays where it is, and the scales stay exact however
// often "+" and "-" are pressed.
TEST_F(EditorLoopTest, ZoomKeepsThePointersMapPoint)
{
    Start();
    PointerX = 419;
    PointerY = 139;
    ViewScale = 1.0f / 3;
    int16_t x = MapPointerX(), y = MapPointerY();
    for (int i = 0; i < 3; i++)
    {
        ZoomAboutPointer(&loop, NextViewScale(ViewScale, 1));
        EXPECT_NEAR(MapPointerX(), x, 1);
        EXPECT_NEAR(MapPointerY(), y, 1);
    }
    EXPECT_EQ(ViewScale, 2.0f);
    for (int i = 0; i < 50; i++)
    {
        ZoomAboutPointer(&loop, NextViewScale(ViewScale, -1));
        ZoomAboutPointer(&loop, NextViewScale(ViewScale, 1));
    }
    EXPECT_EQ(ViewScale, 2.0f);
    EXPECT_EQ(loop.RedrawNeeded, 1);
}

// Vertices marked 2, 1, 0 (the list 0, 1, 2) are joined by new LineDefs 2 and 3; the last
// entry, vertex 2, leaves the list by its place, not by its number, which is also the
// number of the first new LineDef.
TEST_F(EditorLoopTest, JoiningVertexesKeepsEveryNewLineDefInTheSelection)
{
    for (int16_t i = 0; i < 3; i++)
        AddVertex(static_cast<int16_t>(64 * i), 0);
    int16_t a = AddVertex(0, 100), b = AddVertex(64, 100);
    AddLineDef(a, b);
    AddLineDef(b, a);
    Start();
    ChangeEditMode(&loop, ToVertexes);
    loop.Selection = ListOf({0, 1, 2});
    InsertCommand(&loop);
    EXPECT_EQ(loop.EditMode, ObjLineDefs);
    EXPECT_EQ(NumbersOf(loop.Selection), (std::vector<int16_t>{2, 3}));
    ASSERT_EQ(LineDefCount, 4);
    EXPECT_EQ(LineDefs[2].start, 1);
    EXPECT_EQ(LineDefs[2].end, 0);
    EXPECT_EQ(LineDefs[3].start, 2);
    EXPECT_EQ(LineDefs[3].end, 1);
    EXPECT_EQ(loop.CurrentObject, 3);
}

// When the clean-up after a drag merges or splits, the numbers the loop held may name
// other objects or none: the current object is dropped, and in LineDefs mode the
// selection too.
TEST_F(EditorLoopTest, CleanUpAfterADragForgetsOldNumbers)
{
    Expert = 1;
    int16_t v0 = AddVertex(0, 0), v1 = AddVertex(64, 0), v2 = AddVertex(0, 64), v3 = AddVertex(64, 64);
    AddLineDef(v0, v1);
    AddLineDef(v2, v3);
    Start();
    ChangeEditMode(&loop, ToLineDefs);
    loop.Selection = ListOf({1});
    loop.CurrentObject = 1;
    loop.DragMode = 1;
    // The drag brought LineDef 1 down onto LineDef 0.
    Vertexes[v2].y = 0;
    Vertexes[v3].y = 0;
    ToggleDrag(&loop);
    EXPECT_EQ(loop.DragMode, 0);
    EXPECT_EQ(loop.CurrentObject, -1);
    EXPECT_EQ(loop.Selection, nullptr);
    EXPECT_EQ(LineDefCount, 1);
    EXPECT_EQ(loop.RedrawNeeded, 1);
}

// A vertex inserted onto another is merged with it: the new number is gone.
TEST_F(EditorLoopTest, VertexInsertedOntoAnotherIsMergedAndNotKept)
{
    Expert = 1;
    AddVertex(40, 0);
    AddVertex(-40, 0);
    AddLineDef(0, 1);
    Start();
    ChangeEditMode(&loop, ToVertexes);
    PointerX = 319 + 40;
    PointerY = 239;
    InsertCommand(&loop);
    EXPECT_EQ(VertexCount, 2);
    EXPECT_EQ(loop.CurrentObject, -1);
    EXPECT_EQ(loop.Selection, nullptr);
}
