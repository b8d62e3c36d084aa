#include "editor/selection.h"

#include <cstdlib>

#include "level/level.h"
#include "nodes/nodes.h"
#include "startup/errors.h"

int16_t IsSelected(SelectionList list, int16_t n)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        if (node->objNum == n)
            return 1;
    return 0;
}

// Puts n at the head of the list; the caller makes sure that n is not in it yet.
void SelectObject(SelectionList *list, int16_t n)
{
    if (n < 0)
        FatalError("BUG: SelectObject called with %d", n);
    SelectionNode *node = static_cast<SelectionNode *>(malloc(sizeof(SelectionNode)));
    if (node == nullptr)
        FatalError("out of memory for the selection list");
    node->next = *list;
    node->objNum = n;
    *list = node;
}

// Takes the node holding n out of the list; a number that is not in it changes nothing.
void UnSelectObject(SelectionList *list, int16_t n)
{
    if (n < 0)
        FatalError("BUG: UnSelectObject called with %d", n);
    for (SelectionNode **link = list; *link != nullptr; link = &(*link)->next)
        if ((*link)->objNum == n)
        {
            SelectionNode *node = *link;
            *link = node->next;
            free(node);
            return;
        }
}

void ForgetSelection(SelectionList *list)
{
    while (*list != nullptr)
    {
        SelectionNode *node = *list;
        *list = node->next;
        free(node);
    }
}

int16_t GetMaxObjectNumber(int16_t kind)
{
    switch (kind)
    {
    case ObjThings:
        return static_cast<int16_t>(ThingCount - 1);
    case ObjLineDefs:
        return static_cast<int16_t>(LineDefCount - 1);
    case ObjSideDefs:
        return static_cast<int16_t>(SideDefCount - 1);
    case ObjVertexes:
        return static_cast<int16_t>(VertexCount - 1);
    case ObjSegs:
        return static_cast<int16_t>(SegCount - 1);
    case ObjSSectors:
        return static_cast<int16_t>(SSectorCount - 1);
    case ObjSectors:
        return static_cast<int16_t>(SectorCount - 1);
    default:
        return -1;
    }
}
