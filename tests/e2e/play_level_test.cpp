// F7 end to end: the real zem on the demo's E1M1 saves the level as F2 does and runs the
// play command of ZEM.INI, a stand-in game that records its arguments; without a command,
// or with a failing one, a notice says so and the editor goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "e2e/editor_run.h"
#include "ui/graphics.h"

namespace
{
const std::string DemoLevel = "e 1 1\nq\n";
const std::string Options = "reminder1 = no\nzoom = 1\n";

// The stand-in game in a folder with a blank in its name.
class PlayLevel : public EditorRun
{
protected:
    std::string games;

    void SetUp() override
    {
        EditorRun::SetUp();
        games = folder.Path() + "/my games";
        mkdir(games.c_str(), 0755);
        std::ofstream(games + "/varn") << "#!/bin/sh\n"
                                          "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$(dirname \"$0\")/ARGS.TXT\"\n"
                                          "exit ${STATUS:-0}\n";
        chmod((games + "/varn").c_str(), 0755);
    }

    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> lines;
        std::ifstream in(games + "/ARGS.TXT");
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
};
}  // namespace

// A Thing inserted, F7: the file name is asked as F2 asks it, the level is saved, and the
// game gets the archives and the level; Esc then leaves without a question.
TEST_F(PlayLevel, F7SavesAndRunsTheGameWithTheLevel)
{
    folder.Write("ZEM.INI", Options + "play = \"" + games + "/varn\" -iwad %m -file %p -warp %e %l\n");
    ZemRun run = Run(DemoLevel, "mouse 100 100\nwait 2\nkey Ins\nwait 2\nkey F7\nwait 2\nkey Enter\nwait 2\n"
                                "key Esc\nwait 2\n");
    ASSERT_TRUE(EndedNormally(run));
    SavedLevelArchive saved = Saved("E1M1.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.records.things.size(), DemoLevelRecords("E1M1").things.size() + 1);
    EXPECT_EQ(Arguments(), (std::vector<std::string>{"-iwad", "VARN.WAD", "-file", "E1M1.WAD", "-warp", "1", "1"}));
    EXPECT_EQ(Sounds("beep"), 0);
}

TEST_F(PlayLevel, WithoutACommandOrWithAFailingOneANoticeSaysSo)
{
    // No command: a notice, nothing saved, the level still changed (Esc asks).
    ZemRun run = Run(DemoLevel, "mouse 100 100\nwait 2\nkey Ins\nwait 2\nkey F7\nwait 2\nkey Enter\nwait 2\n"
                                "key Esc\nwait 2\nkey y\nwait 2\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_FALSE(folder.Exists("E1M1.WAD"));
    EXPECT_EQ(Sounds("beep"), 1);

    // A game that ends with status 4: saved, then a notice.
    folder.Write("ZEM.INI", Options + "play = \"" + games + "/varn\" %p\n");
    setenv("STATUS", "4", 1);
    run = Run(DemoLevel, "key F7\nwait 2\nkey Enter\nwait 2\nsnap notice.png\nkey Enter\nwait 2\nkey Esc\nwait 2\n");
    unsetenv("STATUS");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_TRUE(folder.Exists("E1M1.WAD"));
    EXPECT_EQ(Arguments(), std::vector<std::string>{"E1M1.WAD"});
    EXPECT_EQ(Sounds("beep"), 1);
    DecodedPng notice = Snap("notice.png");
    EXPECT_TRUE(PngShowsText(notice, 188 + 10, (479 - 53) / 2 + 18, "it ended with status 4", WHITE, LIGHTGRAY));
}
