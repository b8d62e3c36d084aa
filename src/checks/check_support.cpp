/*
 * Helpers for the checks: bounds-checked SideDef-to-Sector lookup, repair confirmation, and fixed
 * 8-character name fields.
 */
#include "checks/check_support.h"

#include <cstring>

#include "level/level.h"
#include "startup/options.h"
#include "ui/dialogs.h"

int16_t SectorOfSideDef(int16_t sideDef)
{
    if (sideDef < 0 || sideDef >= SideDefCount)
        return -1;
    int16_t sector = SideDefs[sideDef].sector;
    // A stored sector outside 0..SectorCount-1 also gives -1; with SectorCount 5, sector 5 gives
    // -1.
    return sector >= 0 && sector < SectorCount ? sector : -1;
}

bool RepairWanted(SelectionList list, const char *question1, const char *question2)
{
    return list != nullptr && (Expert || AskConfirmation(-1, -1, question1, question2));
}

bool NameIs(const char field[8], const char *text)
{
    return strncmp(field, text, 8) == 0;
}

void SetNameField(char field[8], const char *text)
{
    // Zeroing first leaves NUL padding after a short text; an 8-character text fills the field
    // with no NUL.
    memset(field, 0, 8);
    memcpy(field, text, strnlen(text, 8));
}
