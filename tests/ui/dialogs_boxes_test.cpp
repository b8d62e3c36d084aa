// The boxes that show lines and wait for one key (confirmation, notice, "not
// implemented") and the progress message that does not wait.
#include <gtest/gtest.h>

#include <string>

#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "ui/input.h"

TEST(AskConfirmation, OnlyYConfirms)
{
    DialogScreen screen;
    struct Case
    {
        const char *script;
        int16_t expected;
    };
    // Only 'y' and 'Y' give 1; every other key, Alt+Y included, gives 0 without a beep.
    for (Case c : {Case{"key y", 1}, Case{"key Y", 1}, Case{"key n", 0}, Case{"key Enter", 0},
                   Case{"key Esc", 0}, Case{"key Alt+Y", 0}, Case{"key Space", 0}})
    {
        SCOPED_TRACE(c.script);
        // (-1, -1) centres the box, as the centred tests below compute.
        EXPECT_EQ(RunScripted(c.script, [] { return AskConfirmation(-1, -1, "Really?", nullptr); }), c.expected);
        EXPECT_EQ(BeepsHeard(), 0);
    }
}

TEST(AskConfirmation, AsksEvenInExpertMode)
{
    DialogScreen screen;
    int16_t saved = Expert;
    // The old value is put back so that later tests in the same process see it.
    Expert = 1;
    EXPECT_EQ(RunScripted("key n", [] { return AskConfirmation(-1, -1, "Really?", nullptr); }), 0);
    Expert = saved;
}

// One line: at least 46 characters (the hint), so 8 * 46 + 22 = 390 wide and 43 high.
TEST(AskConfirmation, OneLineBox)
{
    DialogScreen screen;
    FillScreen(BLUE);
    RunScripted("key y", [] { return AskConfirmation(100, 100, "Delete this object?", nullptr); });
    // Text starts 10 pixels right of and 8 below the box's corner, and the hint 20 below the first
    // line.
    EXPECT_TRUE(TextShownAt(110, 108, "Delete this object?", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 128, "Press Y to confirm, or any other key to cancel", YELLOW, LIGHTGRAY));
    EXPECT_TRUE(RaisedBoxAt(100, 100, 490, 143, BLUE));
}

// Two lines, the second longer than the hint: 8 * 50 + 22 = 422 wide and 53 high, centred.
TEST(AskConfirmation, TwoLineBoxCentred)
{
    DialogScreen screen;
    FillScreen(BLUE);
    const std::string second(50, 'M');
    RunScripted("key n", [&] { return AskConfirmation(-1, -1, "First line", second.c_str()); });
    // On 640 x 480: (639 - 422) / 2 = 108 and (479 - 53) / 2 = 213.
    int x = (639 - 422) / 2, y = (479 - 53) / 2;
    EXPECT_TRUE(RaisedBoxAt(x, y, x + 422, y + 53, BLUE));
    EXPECT_TRUE(TextShownAt(x + 10, y + 8, "First line", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(x + 10, y + 18, second, WHITE, LIGHTGRAY));
    // With two lines the hint moves down 10 pixels to y + 38.
    EXPECT_TRUE(TextShownAt(x + 10, y + 38, "Press Y to confirm, or any other key to cancel", YELLOW, LIGHTGRAY));
}

// At least 30 characters: 8 * 30 + 22 = 262 wide.
TEST(ShowNotice, WaitsForAnyKey)
{
    DialogScreen screen;
    FillScreen(BLUE);
    // Each script ends the notice without a beep; the box is checked after the last one.
    for (const char *script : {"key x", "key Esc", "key F10", "mouse 10 10 1\nkey Enter"})
    {
        SCOPED_TRACE(script);
        RunScripted(script, [] { ShowNotice(100, 100, "Level saved.", nullptr); });
        EXPECT_EQ(BeepsHeard(), 0);
    }
    EXPECT_TRUE(TextShownAt(110, 108, "Level saved.", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 128, "Press any key to continue...", YELLOW, LIGHTGRAY));
    EXPECT_TRUE(RaisedBoxAt(100, 100, 362, 143, BLUE));
}

TEST(ShowNotImplemented, FixedBoxBeepsAndWaits)
{
    DialogScreen screen;
    FillScreen(BLUE);
    RunScripted("key Enter", [] { ShowNotImplemented(); });
    // Of the boxes tested here, only this one beeps.
    EXPECT_EQ(BeepsHeard(), 1);
    // The box is fixed at (140, 220) to (500, 260) and is not sized to its text.
    EXPECT_TRUE(RaisedBoxAt(140, 220, 500, 260, BLUE));
    EXPECT_TRUE(TextShownAt(150, 230, "This function is not implemented... Yet!", RED, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(150, 245, "Press any key to return to the editor...", YELLOW, LIGHTGRAY));
}

// "Reading E1M1..." has 15 characters: 8 * 15 + 40 = 160 wide, 40 high.
TEST(ShowMessageBox, ClearsTheScreenAndReturnsAtOnce)
{
    DialogScreen screen;
    FillScreen(BLUE);
    // An empty script: the box returns without reading any key.
    RunScripted("", [] { ShowMessageBox(-1, -1, "Reading %s...", "E1M1"); });
    int x = (639 - 160) / 2, y = (479 - 40) / 2;
    // The corner far from the box is black, so the whole screen was cleared first.
    EXPECT_EQ(PixelAt(0, 0), IndexOf(BLACK));
    EXPECT_TRUE(RaisedBoxAt(x, y, x + 160, y + 40, BLACK));
    EXPECT_TRUE(TextShownAt(x + 20, y + 17, "Reading E1M1...", BLACK, LIGHTGRAY));
}

TEST(ShowMessageBox, LongTextIsCutAt119Characters)
{
    // Video mode 4 gives the 1024 x 768 screen that the centring below assumes.
    DialogScreen screen(4);
    const std::string longText(200, 'W');
    RunScripted("", [&] { ShowMessageBox(-1, -1, "%s", longText.c_str()); });
    // 8 * 119 + 40 = 992 wide on a 1024-pixel screen.
    int x = (1023 - 992) / 2, y = (767 - 40) / 2;
    EXPECT_TRUE(RaisedBoxAt(x, y, x + 992, y + 40, BLACK));
    EXPECT_TRUE(TextShownAt(x + 20, y + 17, longText.substr(0, 119), BLACK, LIGHTGRAY));
    // From the end of the 119th character to inside the right edge only background shows, so the
    // text was cut rather than drawn on.
    EXPECT_EQ(IndicesIn(x + 20 + 8 * 119, y + 17, x + 990, y + 24), std::set<uint8_t>{IndexOf(LIGHTGRAY)});
}
