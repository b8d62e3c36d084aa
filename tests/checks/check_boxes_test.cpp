// The fault report and the "Checking objects..." notice: their boxes, texts, keys and log.
#include <gtest/gtest.h>

#include <string>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "ui/graphics.h"

// A warning of two lines at (100, 100): at least 27 characters wide, here the 40 of the
// first line, so 8 * 40 + 22 = 342 pixels, and 73 high.
TEST_F(CheckTest, AWarningShowsItsLinesAndTellsEscFromOtherKeys)
{
    const std::string line1(40, 'A');
    FillScreen(BLUE);
    EXPECT_EQ(RunScripted("key Esc", [&] { return ReportCheckFailure(100, 100, line1.c_str(), "Second line", 0); }), 1);
    EXPECT_EQ(BeepsHeard(), 1);
    EXPECT_TRUE(TextShownAt(110, 108, "Verification failed:", RED, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 118, line1, WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 128, "Second line", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 148, "Press Esc to see the object,", YELLOW, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 158, "or any other key to continue", YELLOW, LIGHTGRAY));
    EXPECT_EQ(PixelAt(442, 150), TranslateColor(DARKGRAY));
    EXPECT_EQ(PixelAt(443, 150), TranslateColor(BLUE));
    EXPECT_EQ(PixelAt(200, 173), TranslateColor(DARKGRAY));
    EXPECT_EQ(PixelAt(200, 174), TranslateColor(BLUE));
    EXPECT_EQ(LogText(), "\t" + line1 + "\n\tSecond line\n");

    // Any other key goes on: the box is cleared and says so, 4 * 40 - 94 pixels in.
    EXPECT_EQ(RunScripted("key Space", [&] { return ReportCheckFailure(100, 100, line1.c_str(), "Second line", 0); }),
              0);
    EXPECT_TRUE(TextShownAt(100 + 160 - 94, 128, "Verifying other objects...", BLACK, LIGHTGRAY));
    EXPECT_EQ(IndicesIn(102, 102, 440, 120), std::set<uint8_t>{static_cast<uint8_t>(TranslateColor(LIGHTGRAY))});
}

// A fatal report of one line, centred: 44 characters wide (8 * 44 + 22 = 374) and 63 high,
// everything below the line one line higher; the log gets an empty line after it.
TEST_F(CheckTest, AFatalReportOfOneLineIsCentred)
{
    FillScreen(BLUE);
    RunScripted("key Esc", [] { return ReportCheckFailure(-1, -1, "ERROR: LineDef #3 has no first SideDef!", nullptr, 1); });
    int x = (639 - 374) / 2, y = (479 - 63) / 2;
    EXPECT_EQ(PixelAt(x, y), TranslateColor(WHITE));
    EXPECT_EQ(PixelAt(x - 1, y), TranslateColor(BLUE));
    EXPECT_EQ(PixelAt(x + 374, y + 63), TranslateColor(DARKGRAY));
    EXPECT_EQ(PixelAt(x + 375, y + 63), TranslateColor(BLUE));
    EXPECT_EQ(PixelAt(x + 10, y + 64), TranslateColor(BLUE));
    EXPECT_TRUE(TextShownAt(x + 10, y + 18, "ERROR: LineDef #3 has no first SideDef!", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(x + 10, y + 28, "VARN will crash if you play with this level.", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(x + 10, y + 48, "Press any key to see the object", YELLOW, LIGHTGRAY));
    EXPECT_EQ(LogText(), "\tERROR: LineDef #3 has no first SideDef!\n\n");
}

TEST_F(CheckTest, AFatalReportOfTwoLines)
{
    RunScripted("key x", [] { return ReportCheckFailure(50, 60, "One", "Two", 1); });
    EXPECT_TRUE(TextShownAt(50 + 4 * 44 - 94, 88, "Verifying other objects...", BLACK, LIGHTGRAY));
    RunScripted("key Esc", [] { return ReportCheckFailure(50, 60, "One", "Two", 1); });
    EXPECT_TRUE(TextShownAt(60, 98, "VARN will crash if you play with this level.", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(60, 118, "Press any key to see the object", YELLOW, LIGHTGRAY));
    EXPECT_EQ(PixelAt(50 + 374, 60 + 73), TranslateColor(DARKGRAY));
}

TEST_F(CheckTest, TheCheckingNoticeIsCentredWhenItHasNoPlace)
{
    FillScreen(BLUE);
    ShowCheckingNotice(-1, -1);
    int x = (639 - 172) / 2, y = (479 - 30) / 2;
    EXPECT_EQ(PixelAt(x, y), TranslateColor(WHITE));
    EXPECT_EQ(PixelAt(x + 172, y + 30), TranslateColor(DARKGRAY));
    EXPECT_EQ(PixelAt(x + 173, y + 30), TranslateColor(BLUE));
    EXPECT_TRUE(TextShownAt(x + 10, y + 5, "Checking objects...", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(x + 10, y + 15, "   Please wait", BLACK, LIGHTGRAY));
    ShowCheckingNotice(20, 30);
    EXPECT_TRUE(TextShownAt(30, 35, "Checking objects...", BLACK, LIGHTGRAY));
}
