// The test before a save that the game can load the level: every LineDef has a first
// SideDef and every SideDef's Sector exists, or the user is asked.
#include <gtest/gtest.h>

#include <string>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "editor/view.h"
#include "level/level.h"
#include "objects/geometry.h"
#include "startup/options.h"

// Each fault asks once, about the first faulty object; "yes" lets the save go on, "no"
// stops it with the view on the LineDef concerned. The level is never changed.
TEST_F(CheckTest, ALevelTheGameCannotLoadIsSavedOnlyWhenTheUserSaysSo)
{
    struct Case
    {
        const char *what;
        void (*damage)();
        std::string line1;
        int16_t lineDefShown;
    };
    const Case cases[] = {
        {"a wall without its SideDef (its Sector deleted)", [] { LineDefs[2].sideDef1 = -1; },
         "LineDef #2 has no first SideDef.", 2},
        {"the first of two such walls", [] { LineDefs[3].sideDef1 = LineDefs[1].sideDef1 = -1; },
         "LineDef #1 has no first SideDef.", 1},
        {"a first SideDef past the array", [] { LineDefs[0].sideDef1 = 8; }, "LineDef #0 has no first SideDef.", 0},
        {"a SideDef without a Sector", [] { SideDefs[3].sector = -1; }, "SideDef #3 has no Sector.", 3},
        {"a SideDef facing a Sector past the array", [] { SideDefs[1].sector = 1; },
         "SideDef #1 faces Sector #1, which does not exist.", 1},
    };
    for (const Case &c : cases)
        for (const char *answer : {"y", "n"})
        {
            SCOPED_TRACE(std::string(c.what) + ", answer " + answer);
            EmptyLevel();
            AddRoom(0, 0, 128, 128, AddSector());
            AddRoom(1000, 1000, 1128, 1128, 0);  // elsewhere, so that the view moves
            c.damage();
            LevelRecords before = CopyOfLevel();
            ViewOriginX = ViewOriginY = 5000;
            int16_t result = -1;
            RunCheck(std::string("key ") + answer, [&] { result = CheckGameCanLoad(); });
            EXPECT_TRUE(QuestionShown(c.line1, "The game cannot load this level. Save it anyway?"));
            EXPECT_EQ(result, answer[0] == 'y' ? 1 : 0);
            EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
            int16_t x = 5000, y = 5000;
            if (answer[0] == 'n')
                ObjectPosition(ObjLineDefs, c.lineDefShown, &x, &y);
            EXPECT_EQ(ViewOriginX, x);
            EXPECT_EQ(ViewOriginY, y);
        }
}

// A level the game can load, and any level in expert mode, is saved without a question.
TEST_F(CheckTest, ALoadableLevelOrExpertModeAsksNothing)
{
    AddRoom(0, 0, 128, 128, AddSector());
    AddSideDef(0);  // unused, but facing a Sector
    RunCheck("", [] { EXPECT_EQ(CheckGameCanLoad(), 1); });
    LineDefs[0].sideDef1 = -1;
    Expert = 1;
    RunCheck("", [] { EXPECT_EQ(CheckGameCanLoad(), 1); });
    Expert = 0;
}
