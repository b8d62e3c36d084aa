// The wheel and the middle button on the map, through the script's mouse lines: the wheel
// zooms about the pointer with the steps, limits and beep of "+" and "-"; the middle button
// dragged 4 pixels or more moves the map with the pointer, a middle click still edits, and
// the left and right buttons together never drag the map.
#include <gtest/gtest.h>

#include <string>

#include "editor/editor.h"
#include "editor/loop_fixture.h"
#include "editor/view.h"
#include "level/level.h"
#include "startup/options.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"

namespace
{
// The scale's inverse as the status line shows it: 3 for 1/3, and -2 for 2 (zoomed in).
int ScaleName(float scale)
{
    return scale >= 1 ? -static_cast<int>(scale) : static_cast<int>(1.0 / scale + 0.5);
}
}  // namespace

// Each notch is one step of "+" (up) or "-" (down), and the map point under the pointer,
// (100, 100) here, stays under it; past the limits the wheel beeps as the keys do.
TEST_F(EditorLoopTest, WheelZoomsAboutThePointerThroughTheKeysSteps)
{
    Start();
    Run("mouse 419 139");
    ASSERT_EQ(MapPointerX(), 100);
    ASSERT_EQ(MapPointerY(), 100);
    struct Case
    {
        const char *script;
        int scale;  // as ScaleName gives it
        int beeps;
    };
    const Case cases[] = {
        {"wheel up", -2, 0},    {"wheel up", -4, 0},     {"wheel up", -4, 1},  // "+" stops at 4
        {"wheel down", -2, 0},  {"wheel down 2", 2, 0},  {"wheel down", 3, 0},
        {"wheel down 3", 6, 0}, {"wheel up 5", -1, 0},   {"wheel up 2\nwheel down", -2, 0},
    };
    for (const Case &c : cases)
    {
        Run(c.script);
        EXPECT_EQ(ScaleName(ViewScale), c.scale) << c.script;
        EXPECT_EQ(BeepsHeard(), c.beeps) << c.script;
        EXPECT_EQ(MapPointerX(), 100) << c.script;
        EXPECT_EQ(MapPointerY(), 100) << c.script;
        EXPECT_EQ(loop.WheelNotches, 0) << "every notch served";
        UseScript("");  // counts the beeps afresh
    }
}

// Zoomed out to 1/21, "-" no longer zooms; nor does the wheel.
TEST_F(EditorLoopTest, WheelStopsAtTheFarthestScaleWithABeep)
{
    Start();
    ViewScale = 1.0f / 20;
    Run("wheel down");
    EXPECT_EQ(ScaleName(ViewScale), 21);
    EXPECT_EQ(BeepsHeard(), 0);
    Run("wheel down 2");
    EXPECT_EQ(ScaleName(ViewScale), 21);
    EXPECT_EQ(BeepsHeard(), 2);
}

// The map point under the pointer where the middle button went down stays under the
// pointer; the view's centre moves the other way.
TEST_F(EditorLoopTest, MiddleDragMovesTheMapWithThePointer)
{
    struct Case
    {
        float scale;
        const char *moves;  // with the middle button held, from (319, 239)
        int16_t originX, originY;
    };
    const Case cases[] = {
        {1.0f, "mouse 359 199 4", -40, -40},
        {1.0f, "mouse 323 239 4", -4, 0},                   // 4 pixels: a drag
        {1.0f, "mouse 319 235 4", 0, -4},
        {1.0f / 2, "mouse 359 199 4", -80, -80},
        {2.0f, "mouse 259 299 4", 30, 30},
        {1.0f, "mouse 359 199 4\nmouse 219 339 4", 100, 100},  // the last place counts
    };
    for (const Case &c : cases)
    {
        Start();
        ViewScale = c.scale;
        Run(std::string("mouse 319 239\nmouse 319 239 4\n") + c.moves);
        EXPECT_EQ(loop.MiddleState, MiddlePanning) << c.moves;
        EXPECT_EQ(ViewOriginX, c.originX) << c.moves;
        EXPECT_EQ(ViewOriginY, c.originY) << c.moves;
        EXPECT_EQ(MapPointerX(), 0) << "the grabbed point is under the pointer";
        EXPECT_EQ(MapPointerY(), 0);
        Run("mouse 319 239");
        EXPECT_EQ(ViewOriginX, c.originX) << "letting go leaves the map where it is";
        EXPECT_EQ(ViewOriginY, c.originY);
        EXPECT_EQ(loop.MiddleState, MiddleUp);
        EXPECT_EQ(BeepsHeard(), 0) << "a drag is no click: nothing to edit, no beep";
    }
}

// A middle click, moved less than 4 pixels while held, edits the object under the pointer:
// the Thing menu takes the Esc that would otherwise quit the editor.
TEST_F(EditorLoopTest, MiddleClickStillEdits)
{
    AddThing(40, 0);
    Start();
    Run("mouse 359 239\nmouse 359 239 4\nmouse 362 236 4\nmouse 362 236\nkey Esc");
    EXPECT_FALSE(loop.leave) << "the edit menu was open and took the Esc";
    EXPECT_EQ(ViewOriginX, 0);
    EXPECT_EQ(ViewOriginY, 0);
    Run("key Esc");
    EXPECT_TRUE(loop.leave) << "without a menu, Esc quits the unchanged level";
}

// A drag reaching an edge of the screen moves the map with the pointer only: the edge does
// not scroll it further meanwhile.
TEST_F(EditorLoopTest, MiddleDragAtTheEdgeDoesNotScroll)
{
    Start();
    Run("mouse 319 239\nmouse 319 239 4\nmouse 639 239 4\nwait 5");
    EXPECT_EQ(ViewOriginX, -320);
    EXPECT_EQ(ViewOriginY, 0);
}

// The left and right buttons held together edit, as before, and never drag the map.
TEST_F(EditorLoopTest, LeftAndRightTogetherDoNotDragTheMap)
{
    Start();
    Run("mouse 319 239\nmouse 319 239 3\nmouse 359 199 3\nmouse 359 199");
    EXPECT_EQ(ViewOriginX, 0);
    EXPECT_EQ(ViewOriginY, 0);
    EXPECT_EQ(loop.MiddleState, MiddleUp);
}

// A grid whose lines would lie closer than 4 pixels is not drawn, but objects still land
// on it.
TEST_F(EditorLoopTest, FarZoomHidesTheGridButKeepsSnapping)
{
    Start();
    loop.GridStep = 8;
    ViewScale = 0.25f;  // the lines would be 2 pixels apart
    Run("mouse 330 230\nkey Ins");
    ASSERT_EQ(ThingCount, 1);
    EXPECT_EQ(Things[0].x, 48);  // 44 to the grid
    EXPECT_EQ(Things[0].y, 40);  // 36 to the grid
    EXPECT_EQ(IndicesIn(0, 17, 639, 479 - 12).count(IndexOf(BLUE)), 0u);
}
