// The wheel and the middle button end to end: the real zem binary on a new level (at scale
// 1, map (x, y) at pixel (319 + x, 239 - y)), where Ins puts a Thing after the map was
// zoomed with the wheel or dragged with the middle button; the saved level passes the BSP
// validator.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "e2e/editor_run.h"

namespace
{
// The mouse at a map point of the new level at scale 1, and a poll to take it.
std::string At(int x, int y)
{
    return "mouse " + std::to_string(319 + x) + " " + std::to_string(239 - y) + "\nwait 2\n";
}

// Quitting with a save: no player 1 start (saved all the same), the proposed E1M1.WAD, and
// the rebuild that a new level always needs.
const std::string SaveNewLevel = "key Q\nkey y\nkey Enter\nkey y\n";

class EditorMouse : public EditorRun
{
protected:
    void SetUp() override
    {
        EditorRun::SetUp();
        folder.Write("ZEM.INI", std::string("reminder1 = no\nzoom = 1\nselect0 = no\n"));
    }
};
}  // namespace

TEST_F(EditorMouse, WheelAndMiddleDragMoveWhereInsPutsAThing)
{
    struct Case
    {
        const char *what;
        std::string script;
        int16_t x, y;
        int beeps;
    };
    const std::string right100 = At(100, 0);
    const std::string centre = At(0, 0);
    const Case cases[] = {
        {"wheel up keeps the map point under the pointer", right100 + "wheel up\nwait 2\n" + centre, 50, 0, 0},
        {"wheel down keeps the map point under the pointer", right100 + "wheel down\nwait 2\n" + centre, -100, 0, 0},
        {"two notches up: scale 4", right100 + "wheel up 2\nwait 2\n" + centre, 75, 0, 0},
        {"three notches up: the third beeps", right100 + "wheel up 3\nwait 2\n" + centre, 75, 0, 1},
        {"a middle drag takes the map along", "mouse 319 239 4\nmouse 359 199 4\nmouse 359 199\nwait 2\n" + centre,
         -40, -40, 0},
        {"a middle drag at 1/2", "key 2\nmouse 319 239 4\nmouse 299 259 4\nmouse 299 259\nwait 2\n" + centre, 40, 40,
         0},
        {"moved 3 pixels: a click, which edits (nothing here: a beep)",
         "mouse 319 239 4\nmouse 322 236 4\nmouse 322 236\nwait 2\n" + centre, 0, 0, 1},
        {"left and right together do not drag", "mouse 319 239 3\nmouse 359 199 3\nmouse 359 199\nwait 2\n" + centre,
         0, 0, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        for (const char *name : {"E1M1.WAD", "E1M1.BAK"})
            std::remove((folder.Path() + "/" + name).c_str());
        ZemRun run = Run("c 1 1\nq\n", c.script + "key Ins\nwait 2\n" + SaveNewLevel);
        EXPECT_TRUE(EndedNormally(run));
        EXPECT_EQ(Sounds("beep"), c.beeps);
        SavedLevelArchive saved = Saved("E1M1.WAD");
        ASSERT_TRUE(saved.exists);
        EXPECT_EQ(saved.faults, std::vector<std::string>{});
        EXPECT_EQ(saved.records.things, (std::vector<Thing>{{c.x, c.y, 0, 3004, 7}}));
    }
}
