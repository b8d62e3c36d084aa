// Input scripts end to end: a "snap" shows what the lines before it did, the last key
// served and the screen finished, without a "wait" in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/editor_run.h"
#include "ui/graphics.h"

namespace
{
const std::string NewLevel = "c 1 1\nq\n";

class ScriptSnap : public EditorRun
{
};
}  // namespace

// Each key's effect is on the picture taken right after it: the info bar gone, the scale
// changed on the status line, the help box open.
TEST_F(ScriptSnap, ASnapRightAfterAKeyShowsTheKeysEffect)
{
    ZemRun run = Run(NewLevel, "snap start.png\nkey -\nsnap zoom.png\nkey I\nsnap nobar.png\nkey F1\nsnap help.png\n" +
                                   CloseHelpKeys() + "key Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_TRUE(PngShowsText(Snap("start.png"), 463, 471, "Scale: 1/1", BLACK, LIGHTGRAY));
    EXPECT_TRUE(PngShowsText(Snap("zoom.png"), 463, 471, "Scale: 1/2", BLACK, LIGHTGRAY));
    EXPECT_TRUE(PngShowsText(Snap("zoom.png"), 5, 471, "Editing Things on E1M1", BLACK, LIGHTGRAY));
    DecodedPng noBar = Snap("nobar.png");
    ASSERT_EQ(noBar.indices.size(), 640u * 480u);
    // Right of the info panel, where the status line was, the map shows.
    for (int x = 270; x < 640; x += 7)
        EXPECT_EQ(noBar.indices[471 * 640 + x], ColourIndex(BLACK)) << "the status line is gone at x = " << x;
    EXPECT_TRUE(PngShowsText(Snap("help.png"), 237, 70, "Zemtool", LIGHTCYAN, LIGHTGRAY));
}

// A picture preview is finished before the snap: the picture after the last typed letter
// is the one taken after a long wait.
TEST_F(ScriptSnap, ASnapAfterTypingWaitsForThePreview)
{
    const std::string typed = "key F5\nkey 1\ntext GRAY1\n";
    const std::string leave = "key Esc\nkey Esc\nkey Esc\n";
    ZemRun run = Run(NewLevel, typed + "snap at_once.png\n" + leave);
    ASSERT_TRUE(EndedNormally(run));
    run = Run(NewLevel, typed + "wait 200\nsnap waited.png\n" + leave);
    ASSERT_TRUE(EndedNormally(run));
    DecodedPng atOnce = Snap("at_once.png"), waited = Snap("waited.png");
    ASSERT_EQ(atOnce.indices.size(), 640u * 480u);
    ASSERT_EQ(waited.indices.size(), 640u * 480u);
    // The status line below differs from run to run: it shows the free memory.
    const size_t aboveStatusLine = 640u * (479 - 11);
    EXPECT_TRUE(std::equal(atOnce.indices.begin(), atOnce.indices.begin() + aboveStatusLine, waited.indices.begin()));
}
