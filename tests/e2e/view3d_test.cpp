// The 3D view in the real editor: F6 on a Thing of the demo level, the picture the same
// after walking (and turning with the mouse) away and back, its help, and the notice
// outside the level.
#include <set>

#include "e2e/editor_run.h"
#include "level/level.h"
#include "ui/graphics.h"

namespace
{

using View3DRun = EditorRun;

const std::string DemoLevel = "e 1 1\nq\n";
const std::string NewLevel = "c 1 1\nq\n";

TEST_F(View3DRun, SamePictureAfterWalkingAwayAndBack)
{
    ZemRun run = Run(DemoLevel, "key t\nkey n\nwait 2\nkey F6\nwait 2\nsnap a.png\n"
                                "key Up\nkey Up\nkey Left\nkey Right\nkey .\nkey ,\nkey Down\nkey Down\nwait 2\n"
                                "mouse 339 200\nwait 2\nsnap turned.png\nmouse 299 200\nwait 2\n"
                                "snap b.png\nkey F1\nwait 2\nsnap help.png\nkey Space\nkey Esc\nwait 2\n"
                                "snap map.png\nkey q\n");
    ASSERT_TRUE(EndedNormally(run));
    DecodedPng a = Snap("a.png"), b = Snap("b.png");
    ASSERT_FALSE(a.indices.empty());
    EXPECT_EQ(a.indices, b.indices);
    EXPECT_NE(a.indices, Snap("turned.png").indices) << "the mouse turns the view";
    std::set<uint8_t> colours(a.indices.begin(), a.indices.end());
    EXPECT_GT(colours.size(), 8u);
    EXPECT_TRUE(PngShowsText(Snap("help.png"), 109, 172, "The 3D view's keys", YELLOW, LIGHTGRAY));
    EXPECT_TRUE(PngShowsText(Snap("map.png"), 20, 4, "File", WHITE, LIGHTGRAY)) << "back on the map";
    EXPECT_EQ(Sounds("beep"), 0);
}

TEST_F(View3DRun, OutsideTheLevelShowsANotice)
{
    ZemRun run = Run(NewLevel, "key F6\nwait 2\nsnap out.png\nkey Space\nwait 2\nkey Alt+M\nkey 3\nwait 2\n"
                               "snap menu.png\nkey Space\nwait 2\nkey Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_TRUE(PngShowsText(Snap("out.png"), 190, 226, "The pointer is outside the level", WHITE, LIGHTGRAY));
    EXPECT_TRUE(PngShowsText(Snap("menu.png"), 190, 226, "The pointer is outside the level", WHITE, LIGHTGRAY))
        << "the Modes menu's hot key 3";
    EXPECT_EQ(Sounds("beep"), 2);
}

}  // namespace
