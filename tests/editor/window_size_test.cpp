// The editor in a real window (SDL's dummy video driver, no display needed) whose size
// changes: the screen takes the window's size and the editor lays out the map, the menu
// bar, the status line and the info panel for it at the next pass. With a video mode
// chosen by the user, and on the headless screen, the size stays.
#include <gtest/gtest.h>

#include <optional>

#include "editor/editor.h"
#include "editor/loop_fixture.h"
#include "editor/view.h"
#include "level/level.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "startup/options.h"
#include "support/dummy_window.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
// The editor's screen moved from the headless screen into a dummy window for one test;
// the environment is put back and the screen is headless again afterwards.
class EditorWindowTest : public EditorLoopTest
{
protected:
    void OpenWindow(int16_t videoModeGiven)
    {
        environment_.emplace();
        StopGraphics();
        VideoMode = 2;
        VideoModeGiven = videoModeGiven;
        testing::internal::CaptureStdout();
        StartGraphics();
        testing::internal::GetCapturedStdout();
        InitMouse();
        ASSERT_NE(ScreenWindow(), nullptr);
    }

    void TearDown() override
    {
        if (ScreenWindow() != nullptr && VideoModeGiven == 0)
            NoteWindowSize(640, 480);  // the next following window opens at the usual size
        StopGraphics();
        environment_.reset();
        EditorLoopTest::TearDown();
    }

    std::optional<DummyWindowEnvironment> environment_;
};
}  // namespace

TEST_F(EditorWindowTest, ResizedWindowGetsAScreenOfItsSizeLaidOutAtOnce)
{
    OpenWindow(0);
    AddThing(40, 0);
    Start();
    Run("mouse 319 239");
    SDL_SetWindowSize(ScreenWindow(), 1000, 700);
    Run("wait 2");
    EXPECT_EQ(Screen.width, 1000);
    EXPECT_EQ(Screen.height, 700);
    EXPECT_EQ(ScreenMaxX, 999);
    EXPECT_EQ(ScreenMaxY, 699);
    EXPECT_EQ(ScreenCenterX, 499);
    EXPECT_EQ(ScreenCenterY, 349);
    // The map keeps its centre: the Thing 40 units right of it is drawn right of the new
    // centre; the menu bar spans the width, Help at its right end; the status line and the
    // info panel stand on the new bottom edge.
    EXPECT_EQ(PixelAt(499 + 40, 349), IndexOf(LIGHTRED)) << "a Trooper is light red";
    EXPECT_TRUE(TextShownAt(999 - 45 + 8, 4, "elp", WHITE, LIGHTGRAY));
    EXPECT_EQ(PixelAt(990, 9), IndexOf(LIGHTGRAY));
    EXPECT_EQ(TextAt(5, 699 - 8, 22, BLACK), "Editing Things on E1M1");
    EXPECT_EQ(PixelAt(100, 699 - 40), IndexOf(LIGHTGRAY)) << "the info panel";
    // The pointer reaches the whole new screen.
    Run("mouse 990 690");
    EXPECT_EQ(PointerX, 990);
    EXPECT_EQ(PointerY, 690);
}

// A window made smaller than 640x480 keeps a 640x480 screen, shown shrunk to fit.
TEST_F(EditorWindowTest, ScreenIsNeverSmallerThan640x480)
{
    OpenWindow(0);
    Start();
    struct Case
    {
        int width, height, screenWidth, screenHeight;
    };
    const Case cases[] = {{800, 600, 800, 600}, {500, 300, 640, 480}, {700, 400, 700, 480}, {9000, 900, 4096, 900}};
    for (const Case &c : cases)
    {
        NoteWindowSize(c.width, c.height);
        Run("wait 2");
        EXPECT_EQ(Screen.width, c.screenWidth) << c.width << "x" << c.height;
        EXPECT_EQ(Screen.height, c.screenHeight) << c.width << "x" << c.height;
        EXPECT_EQ(ScreenMaxY, c.screenHeight - 1);
    }
}

// With a video mode given by the user, the window shows that mode's picture scaled.
TEST_F(EditorWindowTest, ChosenVideoModeKeepsItsSize)
{
    OpenWindow(1);
    Start();
    SDL_SetWindowSize(ScreenWindow(), 1300, 1000);
    Run("wait 2");
    EXPECT_EQ(Screen.width, 640);
    EXPECT_EQ(Screen.height, 480);
    EXPECT_EQ(ScreenMaxX, 639);
}

// The headless screen has no window to follow.
TEST_F(EditorLoopTest, HeadlessScreenKeepsItsSize)
{
    Start();
    NoteWindowSize(1000, 700);
    Run("wait 2");
    EXPECT_EQ(Screen.width, 640);
    EXPECT_EQ(Screen.height, 480);
    EXPECT_EQ(ScreenMaxX, 639);
}
