// Spreading floor or ceiling heights evenly over a row of Sectors: stairs and slopes.
#include <cstddef>

#include "level/level.h"
#include "objects/operations.h"

namespace
{
// Sets the height chosen by `field` of each listed Sector on a straight line from the
// first Sector's height to the last one's, in list order.
void SpreadHeights(SelectionList list, int16_t Sector::*field)
{
    int32_t n = 0;
    SelectionNode *last = nullptr;
    for (SelectionNode *node = list; node != nullptr; node = node->next, n++)
        last = node;
    if (n < 2)
        return;
    int32_t first = Sectors[list->objNum].*field, rise = (Sectors[last->objNum].*field) - first;
    int32_t d = 0;
    for (SelectionNode *node = list; node != nullptr; node = node->next, d++)
        Sectors[node->objNum].*field = static_cast<int16_t>(first + rise * d / (n - 1));
    LevelChanged = 1;
}
}  // namespace

void SpreadFloorHeights(SelectionList list)
{
    SpreadHeights(list, &Sector::floorHeight);
}

void SpreadCeilingHeights(SelectionList list)
{
    SpreadHeights(list, &Sector::ceilingHeight);
}
