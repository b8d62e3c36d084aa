// The statistics box and the check menu.
#include <gtest/gtest.h>

#include <string>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "objects/objects.h"
#include "ui/graphics.h"

namespace
{
// The statistics box, centred: (184, 189) to (454, 289).
constexpr int BoxX = (639 - 270) / 2, BoxY = (479 - 100) / 2;
}  // namespace

TEST_F(CheckTest, AnEmptyLevelsStatisticsAreZerosInGrey)
{
    FillScreen(BLUE);
    RunScripted("key Enter", [] { ShowLevelStatistics(-1, -1); });
    EXPECT_EQ(PixelAt(BoxX, BoxY), TranslateColor(WHITE));
    EXPECT_EQ(PixelAt(BoxX + 270, BoxY + 100), TranslateColor(DARKGRAY));
    EXPECT_EQ(PixelAt(BoxX + 271, BoxY + 100), TranslateColor(BLUE));
    EXPECT_TRUE(TextShownAt(BoxX + 10, BoxY + 5, "Statistics", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(BoxX + 10, BoxY + 25, "Number of Things:      0 (0 K)", DARKGRAY, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(BoxX + 10, BoxY + 35, "Number of Vertices:    0 (0 K)", DARKGRAY, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(BoxX + 10, BoxY + 45, "Number of LineDefs:    0 (0 K)", DARKGRAY, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(BoxX + 10, BoxY + 55, "Number of SideDefs:    0 (0 K)", DARKGRAY, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(BoxX + 10, BoxY + 65, "Number of Sectors:     0 (0 K)", DARKGRAY, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(BoxX + 10, BoxY + 85, "Press any key to continue...", YELLOW, LIGHTGRAY));
}

// Sizes are rounded to the nearest K: 51 Things of 10 bytes are 510 bytes, 0 K; 52 are
// 520, 1 K. 4 walls of 14 bytes, 4 SideDefs of 30, 4 vertices of 4, 1 Sector of 26.
TEST_F(CheckTest, TheStatisticsCountEachKindAndItsSize)
{
    AddRoom(0, 0, 64, 64, AddSector());
    for (int i = 0; i < 52; i++)
        AddThing(0, 0);
    RunScripted("key Esc", [] { ShowLevelStatistics(10, 20); });
    EXPECT_TRUE(TextShownAt(20, 45, "Number of Things:     52 (1 K)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(20, 55, "Number of Vertices:    4 (0 K)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(20, 65, "Number of LineDefs:    4 (0 K)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(20, 75, "Number of SideDefs:    4 (0 K)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(20, 85, "Number of Sectors:     1 (0 K)", BLACK, LIGHTGRAY));
    RemoveObject(ObjThings, 0);
    RunScripted("key Esc", [] { ShowLevelStatistics(10, 20); });
    EXPECT_TRUE(TextShownAt(20, 45, "Number of Things:     51 (0 K)", BLACK, LIGHTGRAY));
}

// The menu: titled when centred, and each line runs its check.
TEST_F(CheckTest, TheCheckMenuRunsTheChosenCheck)
{
    FillScreen(BLUE);
    RunCheck("key 1\nkey Enter", [] { RunLevelChecks(-1, -1); });
    EXPECT_TRUE(TextShownAt(BoxX + 10, BoxY + 5, "Statistics", WHITE, LIGHTGRAY));

    // From the menu bar: no title, the lines start at the top of the box, which the menu
    // moves left to end on the screen (8 * 31 + 53 = 301 pixels wide, so at 338).
    FillScreen(BLUE);
    RunCheck("key Esc", [] { RunLevelChecks(354, 19); });
    EXPECT_TRUE(TextShownAt(338 + 26, 19 + 8, "- Number of objects", WHITE, LIGHTGRAY));
    EXPECT_EQ(PixelAt(337, 30), TranslateColor(BLUE));

    // A level without faults: each check ends without a box.
    AddRoom(0, 0, 128, 128, AddSector());
    AddThing(64, 64, 1);
    for (const char *line : {"key 2", "key 3", "key 4", "key 5"})
        RunCheck(line, [] { RunLevelChecks(-1, -1); });
    EXPECT_EQ(BeepsHeard(), 0);
    EXPECT_EQ(LogText(), "\nVerifying Sectors...\n\nVerifying cross-references...\n\nVerifying textures...\n"
                         "\nVerifying texture names...\n");
}
