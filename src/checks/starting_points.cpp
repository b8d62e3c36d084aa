// The test of the player and deathmatch starts, made before every save.
#include <cstdio>

#include "checks/checks.h"
#include "level/level.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/input.h"

namespace
{
// Counts the Things by type in one pass, then asks at most one question. A missing player 1 start
// is asked about even in expert mode; the other players and the deathmatch count are checked only
// outside it, and only the first shortfall found is shown. It returns 1 when saving may go on.
constexpr int16_t DeathmatchStartType = 11;
// Players 1 to 4 start at Things of types 1 to 4.
constexpr int PlayerCount = 4;
// Deathmatch games want at least this many starts.
constexpr int WantedDeathmatchStarts = 4;
}  // namespace

int16_t CheckStartingPoints()
{
    // Indexed by Thing type, so slot 0 stays unused and slots 1 to 4 mark players 1 to 4.
    bool player[PlayerCount + 1] = {};
    int deathmatchStarts = 0;
    for (int16_t i = 0; i < ThingCount; i++)
    {
        int16_t type = Things[i].type;
        if (type >= 1 && type <= PlayerCount)
            player[type] = true;
        else if (type == DeathmatchStartType)
            deathmatchStarts++;
    }
    if (!player[1])
    {
        Beep();
        // Here a yes means save anyway, so the answer is returned as it is.
        return AskConfirmation(-1, -1, "Warning: there is no player 1 starting point!  VARN will crash if",
                               "you play with this level.  Do you really want to save it?");
    }
    if (Expert)
        return 1;

    char line1[100];
    const char *line2;
    int missing = 2;
    // Finds the lowest missing player from 2 up: with starts for players 1, 2 and 4, missing stops
    // at 3, and it reaches 5 when all are present.
    while (missing <= PlayerCount && player[missing])
        missing++;
    if (missing <= PlayerCount)
    {
        snprintf(line1, sizeof line1,
                 "Warning: there is no player %d starting point.  You will not be able to", missing);
        line2 = "use this level for multi-player games.  Press Y to return to the editor.";
    }
    else if (deathmatchStarts < WantedDeathmatchStarts)
    {
        if (deathmatchStarts == 0)
            snprintf(line1, sizeof line1, "Warning: there are no DeathMatch starting points.  You need at least four");
        else if (deathmatchStarts == 1)
            snprintf(line1, sizeof line1,
                     "Warning: there is only one DeathMatch starting point.  You need at least four");
        else
            snprintf(line1, sizeof line1,
                     "Warning: there are only %d DeathMatch starting points.  You need at least four",
                     deathmatchStarts);
        line2 = "starting points to play DeathMatch games.  Press Y to return to the editor.";
    }
    else
        return 1;
    // These questions say Y returns to the editor, so a yes gives 0 and a no lets the save go on.
    return AskConfirmation(-1, -1, line1, line2) ? 0 : 1;
}
