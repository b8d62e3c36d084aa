// The test of player and deathmatch starts before a save.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "startup/options.h"
#include "ui/graphics.h"

namespace
{
// Thing type that counts as a DeathMatch start; the last case writes the same type as the literal
// 11.
constexpr int16_t Deathmatch = 11;

// One scenario: the Things placed on an empty level, the Expert setting, the keys fed to any
// question box, and the value CheckStartingPoints must return (1 when the level is saved, 0 when
// it goes back to the editor).
struct Case
{
    const char *what;
    std::vector<int16_t> types;  // the level's Things
    int16_t expert;
    const char *script;  // the answer, "" when no question is asked
    const char *question;  // the first line asked, "" for none
    int16_t result;
};

const char *const CrashLine = "you play with this level.  Do you really want to save it?";
const char *const PlayerLine = "use this level for multi-player games.  Press Y to return to the editor.";
const char *const DeathmatchLine = "starting points to play DeathMatch games.  Press Y to return to the editor.";

// The second line that goes with a question.
const char *SecondLine(const char *question)
{
    // The crash warning is recognised by its text; any other question naming DeathMatch pairs with
    // DeathmatchLine, and the rest with PlayerLine.
    if (strstr(question, "VARN will crash") != nullptr)
        return CrashLine;
    return strstr(question, "DeathMatch") != nullptr ? DeathmatchLine : PlayerLine;
}
}  // namespace

TEST_F(CheckTest, StartingPointsAskAboutWhatIsMissing)
{
    const std::string noDeathmatch = "Warning: there are no DeathMatch starting points.  You need at least four";
    // The cases fix the order: no player 1 is asked first, even in expert mode, where y saves and
    // n does not; then the lowest missing of players 2 and 3, where Y returns to the editor and
    // any other key saves; then fewer than four DeathMatch starts.
    const Case cases[] = {
        {"no player 1, saved anyway", {2, 3, 4}, 0, "key y",
         "Warning: there is no player 1 starting point!  VARN will crash if", 1},
        {"no player 1, not saved", {}, 0, "key n", "Warning: there is no player 1 starting point!  VARN will crash if",
         0},
        {"no player 1 is asked even in expert mode", {2}, 1, "key Y",
         "Warning: there is no player 1 starting point!  VARN will crash if", 1},
        {"players 1 and 2: player 3 is named; Y returns to the editor", {1, 2, 4}, 0, "key y",
         "Warning: there is no player 3 starting point.  You will not be able to", 0},
        {"players 1 and 2: any other key saves", {1, 2}, 0, "key Enter",
         "Warning: there is no player 3 starting point.  You will not be able to", 1},
        {"only player 1: the lowest missing is 2", {1, 4}, 0, "key n",
         "Warning: there is no player 2 starting point.  You will not be able to", 1},
        {"expert mode asks nothing more", {1}, 1, "", "", 1},
        {"four players, no deathmatch", {1, 2, 3, 4}, 0, "key y", noDeathmatch.c_str(), 0},
        {"one deathmatch start", {4, 3, 2, 1, Deathmatch}, 0, "key Esc",
         "Warning: there is only one DeathMatch starting point.  You need at least four", 1},
        {"three deathmatch starts", {1, 2, 3, 4, Deathmatch, Deathmatch, Deathmatch}, 0, "key y",
         "Warning: there are only 3 DeathMatch starting points.  You need at least four", 0},
        {"four deathmatch starts", {1, 2, 3, 4, Deathmatch, Deathmatch, Deathmatch, Deathmatch}, 0, "", "", 1},
        {"four players and five deathmatch starts", {1, 2, 3, 4, 11, 11, 11, 11, 11, 3004}, 0, "", "", 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case starts from an empty level so Things from earlier cases do not pile up.
        EmptyLevel();
        for (int16_t type : c.types)
            AddThing(0, 0, type);
        Expert = c.expert;
        // The blue background lets the cases without a question prove that nothing was drawn: the
        // centre pixel stays blue.
        FillScreen(BLUE);
        // If the check never returns, -1 stays and the comparison fails.
        int16_t result = -1;
        RunCheck(c.script, [&] { result = CheckStartingPoints(); });
        EXPECT_EQ(result, c.result);
        if (*c.question != '\0')
        {
            // The question box is centred and as wide as its longer line.
            const char *second = SecondLine(c.question);
            // For example, a 70-character longer line gives 8 * 70 + 22 = 582 pixels, so x = (639
            // - 582) / 2 + 10 = 38.
            int width = 8 * static_cast<int>(std::max(strlen(c.question), strlen(second))) + 22;
            // The box is 53 pixels high, so its top is (479 - 53) / 2 = 213 and the first line
            // sits at 221.
            int x = (639 - width) / 2 + 10, y = (479 - 53) / 2 + 8;
            EXPECT_TRUE(TextShownAt(x, y, c.question, WHITE, LIGHTGRAY));
            EXPECT_TRUE(TextShownAt(x, y + 10, second, WHITE, LIGHTGRAY));
        }
        else
            EXPECT_EQ(PixelAt(319, 239), TranslateColor(BLUE));
    }
    // Expert is shared state, so it is reset here for the tests that follow.
    Expert = 0;
}

TEST_F(CheckTest, AMissingPlayerOneStartBeeps)
{
    RunCheck("key y", [] { CheckStartingPoints(); });
    EXPECT_EQ(BeepsHeard(), 1);
    // With player 1 present, the player 2 question that the next run asks comes without a beep.
    AddThing(0, 0, 1);
    RunCheck("key y", [] { CheckStartingPoints(); });
    EXPECT_EQ(BeepsHeard(), 0);
}
