// Help > About: ZEM's name, version and build date, the archives in use and where the
// manual is, in a box that any key closes.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "editor/about.h"
#include "level/level_archive.h"
#include "startup/banner.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"

namespace
{
class AboutTest : public LevelArchiveTest
{
protected:
    std::unique_ptr<DialogScreen> screen = std::make_unique<DialogScreen>();
};

// The box is 500 pixels wide, its lines 10 apart from 24 below its top; with no patch
// archive it has nine lines.
constexpr int Left = (639 - 500) / 2 + 10;
constexpr int Top = (479 - (90 + 56)) / 2;
int LineY(int n)
{
    return Top + 24 + 10 * n;
}
}  // namespace

TEST_F(AboutTest, TheBoxNamesTheVersionTheArchivesAndTheManual)
{
    OpenMainArchive({{"THINGS", {}}});
    RunScripted("key Space", [] { ShowAbout(); });
    EXPECT_TRUE(TextShownAt(Left, Top + 8, "ZEM: Zemtool, the VARN level editor", LIGHTCYAN, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(Left, LineY(0), std::string("Version ") + ZemVersion + ", built " + __DATE__, BLACK,
                            LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(Left, LineY(3), "  MAIN.WAD", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(Left, LineY(5), "  (none)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(Left, LineY(8), "  " + ManualPath().substr(0, 56), BLACK, LIGHTGRAY));
}

// The manual is found in the current folder first, else beside the program or in the
// folder above it (the source tree of a build folder).
TEST_F(AboutTest, TheManualIsFoundBesideZem)
{
    char resolved[PATH_MAX];
    ASSERT_NE(realpath(ZEM_SOURCE_DIR "/ZEM.TXT", resolved), nullptr);
    EXPECT_EQ(ManualPath(), resolved);
    folder.Write("ZEM.TXT", "the manual");
    EXPECT_EQ(ManualPath(), "ZEM.TXT");
}
