/*
 * Helpers for the dialog tests, which read the headless screen back pixel by pixel. DialogScreen
 * starts headless graphics with a sound log for this process and a released mouse, and stops them
 * again. UseScript loads the keys and mouse events to replay and empties the log, so BeepsHeard
 * then counts only the sounds that follow. The pixel checks compare screen indices with
 * TranslateColor's index for a colour, and text is matched cell by cell against the Font8x8
 * glyphs. BoxAt checks a box's edges, its two shared corners and the one-pixel ring around it.
 */
#include "ui/dialogs_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include <unistd.h>

#include "platform/device.h"
#include "platform/screen.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"

// The 8x8 glyphs that the screen draws text with (bit 7 is the leftmost pixel).
extern const uint8_t Font8x8[256][8];

// Where the headless speaker logs its beeps during the dialog tests; one file for each
// test process, since ctest runs several at once.
static std::string SoundLogName()
{
    // The process id keeps tests that run at once from sharing a log.
    return std::string(testing::TempDir()) + "zem_dialogs_sound." + std::to_string(getpid()) + ".log";
}

DialogScreen::DialogScreen(int16_t videoMode)
{
    // Set before StartGraphics, which reads them; ZEM_SCRIPT is unset so that no outside script
    // feeds input.
    setenv("ZEM_VIDEO", "headless", 1);
    setenv("ZEM_SOUND_LOG", SoundLogName().c_str(), 1);
    unsetenv("ZEM_SCRIPT");
    ResetInputScript();
    Quiet = 0;
    Quieter = 0;
    VideoMode = videoMode;
    // Start-up output is captured and dropped; on FatalExit the capture is ended before
    // rethrowing, so it is not left open.
    testing::internal::CaptureStdout();
    try
    {
        StartGraphics();
    }
    catch (const FatalExit &)
    {
        testing::internal::GetCapturedStdout();
        throw;
    }
    testing::internal::GetCapturedStdout();
    // No button stays held from an earlier test's script.
    SetInputScriptText("mouse 0 0 0", "dialog test set-up");
    int16_t x, y, buttons;
    GetMouseState(&x, &y, &buttons);
    InitMouse();
}

DialogScreen::~DialogScreen()
{
    StopGraphics();
    ResetInputScript();
    ResetOptions();
    unsetenv("ZEM_SOUND_LOG");
    // The per-process log is removed so that such files do not build up.
    std::remove(SoundLogName().c_str());
}

void UseScript(const std::string &script)
{
    SetInputScriptText(script.c_str(), "dialog test");
    // Emptying the log makes the counts start from zero for this script.
    std::remove(SoundLogName().c_str());
}

int BeepsHeard()
{
    return SoundsHeard("beep");
}

int SoundsHeard(const std::string &start)
{
    std::ifstream log(SoundLogName());
    int sounds = 0;
    for (std::string line; std::getline(log, line);)
        if (line.rfind(start, 0) == 0)
            sounds++;
    return sounds;
}

uint8_t PixelAt(int x, int y)
{
    return GetScreenPixel(x, y);
}

uint8_t IndexOf(int16_t color)
{
    return static_cast<uint8_t>(TranslateColor(color));
}

std::set<uint8_t> IndicesIn(int x1, int y1, int x2, int y2)
{
    std::set<uint8_t> found;
    // Both corners are inclusive; with x1 > x2 or y1 > y2 the set is empty.
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++)
            found.insert(GetScreenPixel(x, y));
    return found;
}

bool TextShownAt(int x, int y, const std::string &text, int16_t color, int16_t background)
{
    for (size_t i = 0; i < text.size(); i++)
        for (int row = 0; row < 8; row++)
            for (int column = 0; column < 8; column++)
            {
                uint8_t shown = GetScreenPixel(x + 8 * static_cast<int>(i) + column, y + row);
                // Background pixels must match too, so the right text on another background fails.
                if (shown != IndexOf(GlyphPixel(text[i], column, row) ? color : background))
                    return false;
            }
    return true;
}

bool GlyphPixel(char character, int column, int row)
{
    // Pixels outside the cell read as unlit, which lets callers shift a glyph, as the file-name
    // mark test does.
    if (column < 0 || column > 7 || row < 0 || row > 7)
        return false;
    // Bit 7 is column 0, so the mask is 0x80 shifted right by the column.
    return (Font8x8[static_cast<unsigned char>(character)][row] & (0x80 >> column)) != 0;
}

std::string TextAt(int x, int y, int length, int16_t color)
{
    std::string text;
    for (int i = 0; i < length; i++)
    {
        uint8_t cell[8] = {};
        for (int row = 0; row < 8; row++)
            for (int column = 0; column < 8; column++)
                if (GetScreenPixel(x + 8 * i + column, y + row) == IndexOf(color))
                    cell[row] |= static_cast<uint8_t>(0x80 >> column);
        // A cell that matches no glyph reads as '?'; pixels in other colours read as unlit.
        char found = '?';
        // Printable characters only, the blank first, so that an empty cell reads as one.
        for (int c = 32; c < 127 && found == '?'; c++)
            if (memcmp(cell, Font8x8[c], 8) == 0)
                found = static_cast<char>(c);
        text += found;
    }
    return text;
}

// The lines of a centred box at least minWidth characters wide, in white on light grey.
static bool CentredLinesShown(const std::string &line1, const std::string &line2, int minWidth)
{
    int w = std::max({minWidth, static_cast<int>(line1.size()), static_cast<int>(line2.size())});
    // Example: 12 characters, no second line, minWidth 30: w 30, width 262, left (639 - 262) / 2 =
    // 188, top (479 - 43) / 2 = 218.
    int left = (ScreenMaxX - (8 * w + 22)) / 2;
    int top = (ScreenMaxY - (line2.empty() ? 43 : 53)) / 2;
    return TextShownAt(left + 10, top + 8, line1, WHITE, LIGHTGRAY) &&
           (line2.empty() || TextShownAt(left + 10, top + 18, line2, WHITE, LIGHTGRAY));
}

bool NoticeShown(const std::string &line1, const std::string &line2)
{
    return CentredLinesShown(line1, line2, 30);
}

bool QuestionShown(const std::string &line1, const std::string &line2)
{
    return CentredLinesShown(line1, line2, 46);
}

testing::AssertionResult BoxAt(int x1, int y1, int x2, int y2, int16_t topLeft, int16_t bottomRight,
                               int16_t outside)
{
    // The two corners where an edge of each colour meets belong to whichever was drawn last.
    constexpr int16_t BoxCorner = -1;
    auto expect = [](int x, int y, int16_t color, const char *what) -> testing::AssertionResult {
        // Pixels off the screen are skipped, so a box that reaches the edge can still be checked.
        if (color == BoxCorner || x < 0 || y < 0 || x > ScreenMaxX || y > ScreenMaxY || PixelAt(x, y) == IndexOf(color))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << what << " at (" << x << ", " << y << ") has index "
                                           << static_cast<int>(PixelAt(x, y)) << ", not " << static_cast<int>(IndexOf(color));
    };
    // Rows just above and below and the top and bottom edges; the top-right and bottom-left
    // corners are left unchecked.
    for (int x = x1 - 1; x <= x2 + 1; x++)
        for (testing::AssertionResult result :
             {expect(x, y1 - 1, outside, "above the box"), expect(x, y2 + 1, outside, "below the box"),
              expect(x, y1, x < x1 || x > x2 ? outside : x == x2 ? BoxCorner : topLeft, "the top edge"),
              expect(x, y2, x < x1 || x > x2 ? outside : x == x1 ? BoxCorner : bottomRight, "the bottom edge")})
            if (!result)
                return result;
    for (int y = y1; y <= y2; y++)
        for (testing::AssertionResult result :
             {expect(x1 - 1, y, outside, "left of the box"), expect(x2 + 1, y, outside, "right of the box"),
              expect(x1, y, y == y2 ? BoxCorner : topLeft, "the left edge"),
              expect(x2, y, y == y1 ? BoxCorner : bottomRight, "the right edge")})
            if (!result)
                return result;
    return testing::AssertionSuccess();
}

testing::AssertionResult RaisedBoxAt(int x1, int y1, int x2, int y2, int16_t outside)
{
    // Raised: white top and left, dark grey bottom and right; SunkenBoxAt swaps them.
    return BoxAt(x1, y1, x2, y2, WHITE, DARKGRAY, outside);
}

testing::AssertionResult SunkenBoxAt(int x1, int y1, int x2, int y2, int16_t outside)
{
    return BoxAt(x1, y1, x2, y2, DARKGRAY, WHITE, outside);
}

void FillScreen(int16_t color)
{
    SetColor(color);
    DrawScreenBox(0, 0, ScreenMaxX, ScreenMaxY);
}
