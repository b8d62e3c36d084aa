// A graphics screen without a display for one test: headless mode, the given video
// mode, a script when the test gives one; everything is put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

#include "editor/view.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"

class HeadlessScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setenv("ZEM_VIDEO", "headless", 1);
        unsetenv("ZEM_SCRIPT");
        unsetenv("ZEM_SOUND_LOG");
        ResetInputScript();
    }

    void TearDown() override
    {
        StopGraphics();
        CloseScreenMode();  // a framebuffer that WatchTextScreen set up
        unsetenv("ZEM_SCRIPT");
        ResetInputScript();
        ResetOptions();
        ViewOriginX = 0;
        ViewOriginY = 0;
        ViewScale = 1.0f;
    }

    // Starts graphics in a mode of the table (2 is 640x480 in 256 colours).
    void Start(int16_t mode)
    {
        VideoMode = mode;
        testing::internal::CaptureStdout();
        StartGraphics();
        testing::internal::GetCapturedStdout();
    }

    // On the text screen there is no framebuffer, so drawing there would go unseen: this
    // sets one up while graphics stay off, and whatever is drawn on it shows.
    static void WatchTextScreen() { SetScreenMode(640, 480, 256); }

    // The palette index at a pixel.
    static int Pixel(int x, int y) { return GetScreenPixel(x, y); }

    // How many pixels of the screen differ from index 0.
    static int CountLit()
    {
        int n = 0;
        for (uint8_t p : Screen.pixels)
            n += p != 0;
        return n;
    }
};
