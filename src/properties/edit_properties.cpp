// Enter in the map editor: the property menus of the current mode's objects.
#include "level/level.h"
#include "properties/edit_kinds.h"
#include "properties/menus.h"

void EditObjectProperties(int16_t x, int16_t y, int16_t kind, SelectionList list)
{
    if (list == nullptr)
        return;
    switch (kind)
    {
    case ObjThings:
        EditThingProperties(x, y, list);
        break;
    case ObjVertexes:
        EditVertexProperties(x, y, list);
        break;
    case ObjLineDefs:
        EditLineDefProperties(x, y, list);
        break;
    case ObjSectors:
        EditSectorProperties(x, y, list);
        break;
    default:
        break;
    }
}
