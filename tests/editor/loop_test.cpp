// The editor loop, pass by pass, on the headless screen: its start, the pointer's map
// point, picking, the mouse buttons, the menu bar, the coordinates box, edge scrolling,
// numbers that no longer exist, the own pointer, and the ways an editor is asked to close.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "editor/editor.h"
#include "editor/loop_fixture.h"
#include "editor/pointer.h"
#include "editor/view.h"
#include "level/level.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "properties/info_panels.h"
#include "startup/options.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"

TEST_F(EditorLoopTest, StartClampsTheInitialZoomAndCentresTheViewOnTheLevel)
{
    struct Case
    {
        int16_t zoom, clamped;
    };
    const Case cases[] = {{0, 1}, {-3, 1}, {1, 1}, {8, 8}, {20, 20}, {35, 20}};
    LevelMinX = -100;
    LevelMaxX = 301;
    LevelMinY = -51;
    LevelMaxY = 30;
    for (const Case &c : cases)
    {
        InitialZoom = c.zoom;
        StartEditorLoop(&loop, 1, 1, 0);
        EXPECT_EQ(InitialZoom, c.clamped) << c.zoom;
        EXPECT_EQ(ViewScale, static_cast<float>(1.0 / c.clamped)) << c.zoom;
        EXPECT_EQ(ViewOriginX, 100);
        EXPECT_EQ(ViewOriginY, -10);  // -21 / 2 truncates toward zero
        EXPECT_EQ(PointerX, ScreenCenterX);
        EXPECT_EQ(PointerY, ScreenCenterY);
        EXPECT_EQ(loop.EditMode, ObjThings);
        EXPECT_EQ(loop.CurrentObject, -1);
    }
}

// A new level holds nothing of the level it replaces: its first save must build every
// lump, so it starts with the geometry changed, but with nothing to save yet.
TEST_F(EditorLoopTest, NewLevelStartsWithItsGeometryChangedAndNothingElse)
{
    LevelChanged = 1;
    GeometryChanged = 1;
    StartEditorLoop(&loop, 1, 1, 0);
    EXPECT_EQ(LevelChanged, 0);
    EXPECT_EQ(GeometryChanged, 0);
    StartEditorLoop(&loop, 1, 1, 1);
    EXPECT_EQ(LevelChanged, 0);
    EXPECT_EQ(GeometryChanged, 1);
}

// Far from the map's centre the pointer's map point stops at the edge of the 16-bit map;
// it never wraps around to the other side.
TEST_F(EditorLoopTest, MapPointIsHeldWithinTheMap)
{
    struct Case
    {
        int16_t origin;
        int16_t pointer;  // x; y lies as far above the centre as x right of it
        float scale;
        int16_t mapped;   // x and y alike
    };
    const Case cases[] = {
        {0, 329, 1.0f, 10},
        {32760, 339, 1.0f, 32767},
        {32760, 639, 1.0f / 20, 32767},
        {-32760, 0, 1.0f / 20, -32768},
        {-32768, 318, 1.0f, -32768},
        {100, 319, 1.0f / 3, 100},
    };
    for (const Case &c : cases)
    {
        ViewOriginX = ViewOriginY = c.origin;
        ViewScale = c.scale;
        PointerX = c.pointer;
        PointerY = static_cast<int16_t>(ScreenCenterY - (c.pointer - ScreenCenterX));
        EXPECT_EQ(MapPointerX(), c.mapped) << c.origin << " " << c.pointer;
        EXPECT_EQ(MapPointerY(), c.mapped) << c.origin << " " << c.pointer;
    }
}

TEST(SnapToGrid, GivesTheNearestGridPointHalvesUpward)
{
    struct Case
    {
        int16_t value, grid, snapped;
    };
    const Case cases[] = {
        {100, 0, 100},      {100, 8, 104},      {99, 8, 96},       {-100, 8, -96},  {-101, 8, -104},
        {128, 256, 256},    {127, 256, 0},      {32767, 8, 32760}, {32767, 256, 32512},
        {-32768, 256, -32768},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SnapToGrid(c.value, c.grid), c.snapped) << c.value << " on " << c.grid;
}

TEST_F(EditorLoopTest, PickingFollowsThePointerAndKeepsTheLastObjectTouched)
{
    AddThing(40, 0);
    AddThing(-40, 0);
    Start();
    Run("mouse 359 239");
    EXPECT_EQ(loop.CurrentObject, 0);
    Run("mouse 319 100");
    EXPECT_EQ(loop.CurrentObject, 0) << "nothing under the pointer: the last object stays";
    Run("hold lshift on\nmouse 279 239");
    EXPECT_EQ(loop.CurrentObject, 0) << "Shift holds the current object";
    Run("hold lshift off\nmouse 280 239");
    EXPECT_EQ(loop.CurrentObject, 1);
    EXPECT_EQ(SoundsHeard("tone 50 Hz 10 ms"), 2) << "each change of the current object clicks";
}

TEST_F(EditorLoopTest, CoordinatesBoxShowsThePointersMapPoint)
{
    Start();
    Run("mouse 359 199");
    EXPECT_TRUE(TextShownAt(ScreenMaxX - 170, 4, "40, 40 ", BLUE, LIGHTGRAY));
    Run("mouse 20 460");
    EXPECT_TRUE(TextShownAt(ScreenMaxX - 170, 4, "-299, -221", BLUE, LIGHTGRAY));
}

TEST_F(EditorLoopTest, LeftButtonMarksAndRightButtonDrags)
{
    AddThing(40, 0);
    Start();
    Run("mouse 359 239\nmouse 359 239 1\nmouse 359 239");
    EXPECT_EQ(NumbersOf(loop.Selection), std::vector<int16_t>{0});
    EXPECT_EQ(SoundsHeard("tone 440 Hz 10 ms"), 1);
    Run("mouse 359 239 2");
    EXPECT_EQ(loop.DragMode, 1);
    Run("mouse 379 219 2");
    EXPECT_EQ(Things[0].x, 60);
    EXPECT_EQ(Things[0].y, 20);
    Run("mouse 379 219");
    EXPECT_EQ(loop.DragMode, 0);
    EXPECT_EQ(LevelChanged, 1);
}

TEST_F(EditorLoopTest, SwappedButtonsMarkWithTheMiddleButton)
{
    AddThing(40, 0);
    SwapButtons = 1;
    Start();
    Run("mouse 359 239\nmouse 359 239 4\nmouse 359 239");
    EXPECT_EQ(NumbersOf(loop.Selection), std::vector<int16_t>{0});
}

// Holding the left button on a title opens its menu; between the titles it beeps. A
// release on the bar that opened the menu closes it without a choice.
TEST_F(EditorLoopTest, MenuBarOpensTheMenuUnderThePointer)
{
    AddThing(40, 0);
    Start();
    Run("mouse 359 239\nmouse 5 5 1\nmouse 5 5");
    EXPECT_EQ(BeepsHeard(), 1);
    EXPECT_EQ(loop.CurrentObject, 0);
    // The Edit menu opens right of the title's left end; its first line copies.
    Run("mouse 62 5 1\nwait 5\nmouse 62 5\nwait 2");
    EXPECT_EQ(ThingCount, 1) << "the release on the bar chose the first line";
    Run("mouse 62 5 1\nwait 5\nmouse 70 27 1\nwait 5\nmouse 70 27\nwait 2");
    EXPECT_EQ(ThingCount, 2) << "a line chosen in the menu";
}

// After a deletion or a merge, a number above the last object is dropped before anything
// is drawn or described.
TEST_F(EditorLoopTest, ObjectNumberPastTheEndIsDropped)
{
    AddThing(40, 0);
    Start();
    loop.CurrentObject = 3;
    loop.PreviousObject = 3;
    Run("mouse 319 100");
    EXPECT_EQ(loop.CurrentObject, -1);
}

TEST_F(EditorLoopTest, PointerAtAnEdgeScrollsUntilTheViewReachesTheBound)
{
    LevelMinX = LevelMinY = -100;
    LevelMaxX = LevelMaxY = 100;
    Start();
    Run("mouse 639 239");
    // Each pass moves the view by twice MoveSpeed at scale 1, and stops once the centre
    // has reached the bound.
    EXPECT_EQ(ViewOriginX, 120);
    Run("mouse 320 0");
    EXPECT_EQ(ViewOriginY, 120);
    int16_t x = ViewOriginX;
    Run("hold scrolllock on\nmouse 0 239\nwait 3");
    EXPECT_EQ(ViewOriginX, x) << "Scroll Lock holds the map";
}

// A pointer that goes on past the screen's edge out of the window is read at that edge but
// scrolls nothing; coming back in at the edge scrolls again.
TEST_F(EditorLoopTest, PointerOutsideTheWindowDoesNotScroll)
{
    struct Case
    {
        const char *out, *edge;
        int16_t *origin;
    };
    const Case cases[] = {{"mouse 700 239", "mouse 639 239", &ViewOriginX},
                          {"mouse -1 239", "mouse 0 239", &ViewOriginX},
                          {"mouse 320 -40", "mouse 320 0", &ViewOriginY},
                          {"mouse 320 480", "mouse 320 479", &ViewOriginY}};
    Start();
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.out);
        ViewOriginX = ViewOriginY = 0;
        Run(std::string(c.out) + "\nwait 10");
        EXPECT_EQ(ViewOriginX, 0);
        EXPECT_EQ(ViewOriginY, 0);
        Run(std::string(c.edge) + "\nwait 2\nmouse 320 240");
        EXPECT_NE(*c.origin, 0) << "back inside at the edge, the map scrolls";
    }
}

// The own pointer (option "fakecursor") is one XOR figure: it is on the screen after each
// pass and never drawn twice, also when the map is redrawn under it.
TEST_F(EditorLoopTest, OwnPointerIsDrawnOnceWhereThePointerIs)
{
    FakeCursor = 1;
    Start();
    Run("mouse 300 200");
    EXPECT_TRUE(OwnPointerDrawn());
    EXPECT_EQ(PixelAt(300 + 15, 200 + 13), IndexOf(YELLOW));
    Run("key 2\nmouse 310 210");
    EXPECT_EQ(PixelAt(310 + 15, 210 + 13), IndexOf(YELLOW));
    EXPECT_EQ(PixelAt(300 + 15, 200 + 13), 0) << "the old pointer is gone";
}

// Ctrl+C in the terminal while the editor runs reads as Esc: an unchanged level is left.
TEST_F(EditorLoopTest, InterruptSignalReadsAsEsc)
{
    Start();
    CatchInterrupts(true);
    raise(SIGINT);
    Run("wait 5");
    CatchInterrupts(false);
    EXPECT_TRUE(loop.leave);
}

// The shape menu (F9, or Objects from the menu bar, which first puts the pointer at the
// screen's centre) leaves exactly one own pointer on the screen, where the pointer is.
TEST_F(EditorLoopTest, OwnPointerSurvivesTheShapeMenuOnce)
{
    Start();
    FakeCursor = 1;
    Run("mouse 300 200\nkey F9\nkey Esc");
    EXPECT_TRUE(OwnPointerDrawn());
    EXPECT_EQ(PixelAt(300 + 15, 200 + 13), IndexOf(YELLOW));
    Run("mouse 300 10\nwait 2\nkey Alt+O\nkey Esc");
    EXPECT_EQ(PointerX, ScreenCenterX);
    EXPECT_EQ(PointerY, ScreenCenterY);
    EXPECT_EQ(PixelAt(ScreenCenterX + 15, ScreenCenterY + 13), IndexOf(YELLOW));
    EXPECT_NE(PixelAt(300 + 15, 10 + 13), IndexOf(YELLOW)) << "no pointer is left under the menu bar";
}

// A new level shows the empty info panel from its first screen on.
TEST_F(EditorLoopTest, NewLevelShowsTheEmptyInfoPanel)
{
    Start(1);
    Run("wait 2");
    std::vector<uint8_t> shown(Screen.pixels.begin(), Screen.pixels.end());
    ShowObjectInfo(ObjThings, -1);
    EXPECT_EQ(std::vector<uint8_t>(Screen.pixels.begin(), Screen.pixels.end()), shown);
    EXPECT_EQ(PixelAt(100, ScreenMaxY - 40), IndexOf(LIGHTGRAY)) << "the panel is there";
}
