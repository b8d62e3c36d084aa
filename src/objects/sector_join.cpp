// Joining Sectors: every side of the others comes to face the first one, and LineDefs
// between two Sectors can be deleted so that the two become one.
#include <cstdio>
#include <vector>

#include "level/level.h"
#include "objects/objects.h"
#include "objects/operations.h"

// A Sector is never merged into itself: an entry equal to the first one stays.
void AbsorbSectors(SelectionList *list)
{
    if (*list == nullptr)
        return;
    int16_t k = (*list)->objNum;
    UnSelectObject(list, k);
    UnSelectObject(list, k);
    if (*list == nullptr)
        return;
    std::vector<char> absorbed(static_cast<size_t>(SectorCount), 0);
    for (SelectionNode *node = *list; node != nullptr; node = node->next)
        absorbed[static_cast<size_t>(node->objNum)] = 1;
    for (int16_t i = 0; i < SideDefCount; i++)
        if (SideDefs[i].sector >= 0 && absorbed[static_cast<size_t>(SideDefs[i].sector)])
            SideDefs[i].sector = k;
    RemoveObjects(ObjSectors, list);
}

// Every LineDef of the list is checked before anything changes: each needs two sides, and
// both sides must face a Sector.
void DissolveLineDefs(SelectionList *list)
{
    char line1[80];
    for (SelectionNode *node = *list; node != nullptr; node = node->next)
    {
        const LineDef &lineDef = LineDefs[node->objNum];
        if (lineDef.sideDef1 < 0 || lineDef.sideDef2 < 0)
        {
            snprintf(line1, sizeof line1, "ERROR: LineDef #%d has only one side", node->objNum);
            RefuseWithNotice(line1, nullptr);
            return;
        }
        if (SideDefs[lineDef.sideDef1].sector < 0 || SideDefs[lineDef.sideDef2].sector < 0)
        {
            snprintf(line1, sizeof line1, "ERROR: LineDef #%d has two sides, but one", node->objNum);
            RefuseWithNotice(line1, "side is not bound to any Sector");
            return;
        }
    }
    for (SelectionNode *node = *list; node != nullptr; node = node->next)
    {
        const LineDef &lineDef = LineDefs[node->objNum];
        SelectionList pair = nullptr;
        SelectObject(&pair, SideDefs[lineDef.sideDef2].sector);
        SelectObject(&pair, SideDefs[lineDef.sideDef1].sector);
        AbsorbSectors(&pair);
        ForgetSelection(&pair);
    }
    RemoveObjects(ObjLineDefs, list);
}
