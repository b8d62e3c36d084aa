// The check menu, reached from the menu bar or by its key.
#include "checks/checks.h"
#include "ui/dialogs.h"

// Shows the check menu and runs the chosen check: item 1 shows the object counts, items 2 to 5 run
// the four verifications, and any other result does nothing.
void RunLevelChecks(int16_t x, int16_t y)
{
    // The menu has a title only when x is -1, the centred position.
    switch (ShowMenu(x, y, x == -1 ? "Check level consistency" : nullptr, "Number of objects",
                     "Check if all Sectors are closed", "Check all cross-references", "Check for missing textures",
                     "Check texture names", nullptr))
    {
    case 1:
        ShowLevelStatistics(-1, -1);
        break;
    case 2:
        VerifySectorClosure();
        break;
    case 3:
        VerifyReferences();
        break;
    case 4:
        VerifyMissingTextures();
        break;
    case 5:
        VerifyTextureNames();
        break;
    default:
        break;
    }
}
