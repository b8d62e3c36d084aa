// The window presenter: where the picture lies, which pixel the mouse is on, and a real
// window (on the dummy video driver) showing the screen and passing on keys and clicks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include "platform/device.h"
#include "platform/screen.h"
#include "support/dummy_window.h"

TEST(WindowPicture, TakesTheLargestWholeScaleCentredWithItsAspect)
{
    struct Case
    {
        int outW, outH, width, height;
        SDL_Rect dest;
    };
    const Case cases[] = {
        {640, 480, 640, 480, {0, 0, 640, 480}},        // exact fit
        {1400, 1000, 640, 480, {60, 20, 1280, 960}},   // scale 2, centred
        {1920, 1080, 320, 200, {160, 40, 1600, 1000}}, // scale 5, limited by the height
        {1000, 2000, 320, 200, {20, 700, 960, 600}},   // scale 3, limited by the width
        {1279, 959, 640, 480, {319, 239, 640, 480}},   // just short of scale 2
        {320, 240, 640, 480, {0, 0, 320, 240}},        // smaller window: shrunk to fit
        {100, 400, 640, 480, {0, 162, 100, 75}},
    };
    for (const Case &c : cases)
    {
        SDL_Rect d = FitPicture(c.outW, c.outH, c.width, c.height);
        EXPECT_EQ(d.x, c.dest.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(d.y, c.dest.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(d.w, c.dest.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(d.h, c.dest.h) << c.outW << "x" << c.outH;
    }
}

TEST(WindowPicture, MousePointsMapToFramebufferPixels)
{
    const SDL_Rect dest = {60, 20, 1280, 960};  // 640x480 at scale 2
    struct Case
    {
        double ox, oy;
        int x, y;
    };
    const Case cases[] = {{60, 20, 0, 0},       {61.9, 21.9, 0, 0}, {62, 22, 1, 1},     {360, 260, 150, 120},
                          {1339, 979, 639, 479}, {59, 19, -1, -1},  {1340, 980, 640, 480}};
    for (const Case &c : cases)
    {
        int x = 0, y = 0;
        PictureToScreen(dest, 640, 480, c.ox, c.oy, &x, &y);
        EXPECT_EQ(x, c.x) << c.ox;
        EXPECT_EQ(y, c.y) << c.oy;
    }
}

namespace
{
// A real window for one test, on SDL's dummy video driver (no display needed).
class DummyWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        environment_.emplace();
        unsetenv("ZEM_SCRIPT");
        ResetInputScript();
        std::string reason;
        ASSERT_TRUE(OpenDisplay(640, 480, 256, &reason)) << reason;
        ASSERT_NE(ScreenWindow(), nullptr);
    }

    void TearDown() override
    {
        CloseDisplay();
        ResetInputScript();
        environment_.reset();
    }

    // The colour the window shows at one of its pixels.
    static SDL_Color WindowPixel(int x, int y)
    {
        SDL_Surface *surface = SDL_GetWindowSurface(ScreenWindow());
        SDL_Color color = {0, 0, 0, 0};
        if (surface == nullptr || x >= surface->w || y >= surface->h)
            return color;
        SDL_LockSurface(surface);
        const uint8_t *row = static_cast<const uint8_t *>(surface->pixels) + y * surface->pitch;
        Uint32 pixel = 0;
        std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
        SDL_UnlockSurface(surface);
        SDL_GetRGB(pixel, surface->format, &color.r, &color.g, &color.b);
        return color;
    }

    std::optional<DummyWindowEnvironment> environment_;
};
}  // namespace

TEST_F(DummyWindow, ADelayShowsWhatWasDrawnBeforeIt)
{
    SetFillColor(4);  // white in the default palette
    FillBox(0, 0, 639, 479);
    PlatformDelay(1);
    SDL_Color shown = WindowPixel(10, 10);
    EXPECT_EQ(shown.r, 255);
    EXPECT_EQ(shown.g, 255);
    EXPECT_EQ(shown.b, 255);
}

TEST_F(DummyWindow, WindowKeysAndButtonsReachTheProgram)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_A;
    key.key.keysym.mod = KMOD_LSHIFT;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    EXPECT_EQ(PeekKeyboard(), 0x1E41);
    EXPECT_EQ(TakeKey(), 0x1E41);
    EXPECT_EQ(PeekKeyboard(), 0);

    // A click pressed and released between two reads is still seen once.
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 100;
    button.button.y = 50;
    ASSERT_EQ(SDL_PushEvent(&button), 1);
    button.type = SDL_MOUSEBUTTONUP;
    ASSERT_EQ(SDL_PushEvent(&button), 1);
    int x = 0, y = 0, buttons = 0;
    ReadMouse(&x, &y, &buttons);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 50);
    EXPECT_EQ(buttons, 2);
    ReadMouse(&x, &y, &buttons);
    EXPECT_EQ(buttons, 0);
}

// The window's close button asks the program to close as Esc does: the editor then asks
// about unsaved changes, and a dialog is cancelled.
TEST_F(DummyWindow, CloseButtonReadsAsEsc)
{
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    close.window.windowID = SDL_GetWindowID(ScreenWindow());
    ASSERT_EQ(SDL_PushEvent(&close), 1);
    EXPECT_EQ(TakeKey(), 0x011B);
}

// Waiting for input returns at once when a key is waiting, and otherwise when an event
// comes or the time is up.
TEST_F(DummyWindow, WaitingForInputEndsWithAnEvent)
{
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_Q;
    ASSERT_EQ(SDL_PushEvent(&key), 1);
    WaitForInput(10000);
    EXPECT_EQ(TakeKey(), 0x1071);
    WaitForInput(1);
    EXPECT_EQ(PeekKeyboard(), 0);
}

// The pointer gone out of the window is told apart from one resting at its edge: both are
// read at the edge, but only the first is outside. A move inside, a move back in, or the
// program placing the pointer brings it in again.
TEST_F(DummyWindow, ThePointerOutsideTheWindowIsSeen)
{
    const Uint32 window = SDL_GetWindowID(ScreenWindow());
    auto windowEvent = [&](SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.event = id;
        event.window.windowID = window;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        PollInput();
    };
    auto motion = [&](int x, int y)
    {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = window;
        event.motion.x = x;
        event.motion.y = y;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        PollInput();
    };
    EXPECT_TRUE(PointerInWindow());
    windowEvent(SDL_WINDOWEVENT_LEAVE);
    EXPECT_FALSE(PointerInWindow());
    windowEvent(SDL_WINDOWEVENT_ENTER);
    EXPECT_TRUE(PointerInWindow());

    // Moves beyond the edge arrive while a button is held.
    motion(-5, 100);
    EXPECT_FALSE(PointerInWindow());
    int x = 0, y = 0, buttons = 0;
    ReadMouse(&x, &y, &buttons);
    EXPECT_EQ(x, 0);
    motion(0, 100);
    EXPECT_TRUE(PointerInWindow());
    ReadMouse(&x, &y, &buttons);
    EXPECT_EQ(x, 0);

    windowEvent(SDL_WINDOWEVENT_LEAVE);
    WarpMouse(320, 240);
    EXPECT_TRUE(PointerInWindow());
}

// A window whose screen follows it: the screen takes the window's size when the program
// asks for it (not in the middle of whatever it draws), keeps its palette, is shown one
// pixel for one, and the mouse reaches all of it.
TEST_F(DummyWindow, FollowingScreenTakesTheWindowsSizeWhenAsked)
{
    CloseDisplay();
    SetScreenFollowsWindow(true);
    std::string reason;
    ASSERT_TRUE(OpenDisplay(640, 480, 256, &reason)) << reason;
    SetPaletteEntry(9, 1, 2, 3);
    SDL_SetWindowSize(ScreenWindow(), 1000, 700);
    PollInput();
    EXPECT_EQ(Screen.width, 640) << "the program has not asked yet";
    EXPECT_TRUE(ResizeScreenToWindow());
    EXPECT_EQ(Screen.width, 1000);
    EXPECT_EQ(Screen.height, 700);
    EXPECT_EQ(Screen.palette[9][2], 3);
    EXPECT_FALSE(ResizeScreenToWindow()) << "the new size is taken once";

    SetFillColor(4);  // white in the default palette
    FillBox(0, 0, 999, 699);
    PlatformDelay(1);
    SDL_Color shown = WindowPixel(990, 690);
    EXPECT_EQ(shown.r, 255);
    EXPECT_EQ(shown.b, 255);

    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 900;
    motion.motion.y = 650;
    ASSERT_EQ(SDL_PushEvent(&motion), 1);
    int x = 0, y = 0, buttons = 0;
    ReadMouse(&x, &y, &buttons);
    EXPECT_EQ(x, 900);
    EXPECT_EQ(y, 650);

    NoteWindowSize(640, 480);  // the next following window opens at the usual size
    SetScreenFollowsWindow(false);
}

// Without following (a video mode chosen by the user) the screen keeps the mode's size.
TEST_F(DummyWindow, ScreenOfAChosenModeKeepsItsSize)
{
    SDL_SetWindowSize(ScreenWindow(), 1300, 1000);
    PollInput();
    NoteWindowSize(1300, 1000);
    EXPECT_FALSE(ResizeScreenToWindow());
    EXPECT_EQ(Screen.width, 640);
    EXPECT_EQ(Screen.height, 480);
}

// The wheel's notches add up between two reads; a reader that does not ask for them lets
// them go.
TEST_F(DummyWindow, WheelNotchesAddUpUntilRead)
{
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 1;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    wheel.wheel.y = -3;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    int x = 0, y = 0, buttons = 0, notches = 0;
    ReadMouse(&x, &y, &buttons, &notches);
    EXPECT_EQ(notches, -1);
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    ReadMouse(&x, &y, &buttons, &notches);
    EXPECT_EQ(notches, -2) << "a flipped wheel turns the other way";
    wheel.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    ASSERT_EQ(SDL_PushEvent(&wheel), 1);
    ReadMouse(&x, &y, &buttons);
    ReadMouse(&x, &y, &buttons, &notches);
    EXPECT_EQ(notches, 0);
}
