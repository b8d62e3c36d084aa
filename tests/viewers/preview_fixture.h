// The previews' test bench: a scratch folder whose main archive a test writes, and the
// headless 640x480 screen with 256 colours on which the previews draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "level/level_archive.h"
#include "ui/dialogs_support.h"
#include "viewers/picture_lumps.h"

class PreviewTest : public LevelArchiveTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // While this script runs, no key is waiting: previews draw.
    static void NoKeyWaiting();

    // The screen's pixels after clearing it and running `draw`.
    template <typename Draw>
    static std::vector<uint8_t> ScreenAfter(Draw draw)
    {
        ClearScreenForTest();
        draw();
        return ScreenPixels();
    }
    static void ClearScreenForTest();
    static std::vector<uint8_t> ScreenPixels();

    std::unique_ptr<DialogScreen> screen;
};

// The first pixel (x, y) of the rectangle whose index differs from expected(x - x1, y - y1),
// as a message; "" when they all match.
template <typename Expected>
std::string FirstMismatch(int x1, int y1, int x2, int y2, Expected expected)
{
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
        {
            int want = expected(x - x1, y - y1);
            int got = PixelAt(x, y);
            if (got != want)
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " + std::to_string(got) +
                       ", not " + std::to_string(want);
        }
    return "";
}
