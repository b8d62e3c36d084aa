// The test made before every save, unless in expert mode, that the game can load the level
// at all: the game reads every LineDef's first SideDef and every SideDef's Sector without
// asking whether they exist, and stops with a fault when one does not. A level may lack
// them while it is edited (deleting a Sector leaves its walls without SideDefs); the save
// asks before it writes such a level.
#include <cstdio>

#include "checks/checks.h"
#include "editor/view.h"
#include "level/level.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/input.h"

namespace
{
// Says what the game would stop on and asks; "no" shows the object on the map.
int16_t AskSavingAnyway(const char *line1, int16_t kind, int16_t object)
{
    Beep();
    if (AskConfirmation(-1, -1, line1, "The game cannot load this level. Save it anyway?"))
        return 1;
    GoToObject(kind, object);
    return 0;
}
}  // namespace

int16_t CheckGameCanLoad()
{
    if (Expert)
        return 1;
    char line[80];
    for (int16_t n = 0; n < LineDefCount; n++)
        if (LineDefs[n].sideDef1 < 0 || LineDefs[n].sideDef1 >= SideDefCount)
        {
            snprintf(line, sizeof line, "LineDef #%d has no first SideDef.", n);
            return AskSavingAnyway(line, ObjLineDefs, n);
        }
    for (int16_t n = 0; n < SideDefCount; n++)
    {
        int16_t sector = SideDefs[n].sector;
        if (sector >= 0 && sector < SectorCount)
            continue;
        if (sector < 0)
            snprintf(line, sizeof line, "SideDef #%d has no Sector.", n);
        else
            snprintf(line, sizeof line, "SideDef #%d faces Sector #%d, which does not exist.", n, sector);
        return AskSavingAnyway(line, ObjSideDefs, n);
    }
    return 1;
}
