// Ins in the editor: vertices marked one after the other are joined by LineDefs (closing
// the figure with Shift held), marked LineDefs get a new Sector on their free sides, and
// otherwise one object is inserted at the pointer, copying the current one.
#include <cstring>

#include "editor/commands.h"
#include "level/level.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "platform/keys.h"
#include "properties/menus.h"
#include "ui/dialogs.h"
#include "ui/input.h"

namespace
{
int32_t LengthOf(SelectionList list)
{
    int32_t n = 0;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        n++;
    return n;
}

// The lowest-numbered LineDef between the two vertices, either way round, or -1.
int16_t LineDefBetween(int16_t a, int16_t b)
{
    for (int16_t n = 0; n < LineDefCount; n++)
        if ((LineDefs[n].start == a && LineDefs[n].end == b) || (LineDefs[n].start == b && LineDefs[n].end == a))
            return n;
    return -1;
}

// The LineDef between two vertices: an existing one, or a new one from `start` to `end`.
int16_t JoinVertexes(int16_t start, int16_t end)
{
    int16_t n = LineDefBetween(start, end);
    if (n >= 0)
        return n;
    AddObject(ObjLineDefs, -1, 0, 0);
    n = static_cast<int16_t>(LineDefCount - 1);
    LineDefs[n].start = start;
    LineDefs[n].end = end;
    return n;
}

// The vertices q1 ... qk of the selection (q1 marked last, at its head) joined in turn;
// each list entry becomes the LineDef that leaves its vertex, so the list ends as the
// selection of the new LineDefs.
void JoinSelectedVertexes(EditorLoop *loop)
{
    int32_t k = LengthOf(loop->Selection);
    bool close = k >= 3 && (loop->shiftState & (ShiftRight | ShiftLeft)) != 0;
    if (!RoomForObjects(0, close ? k : k - 1, 0, 0))
    {
        Beep();
        return;
    }
    loop->EditMode = ObjLineDefs;
    int16_t first = loop->Selection->objNum;
    SelectionNode **link = &loop->Selection;
    for (; (*link)->next != nullptr; link = &(*link)->next)
    {
        SelectionNode *node = *link;
        node->objNum = JoinVertexes(node->next->objNum, node->objNum);
        loop->CurrentObject = node->objNum;
    }
    // *link is the last entry, which still holds qk. It is dropped by its place in the
    // list: a LineDef number before it may equal the vertex number.
    if (close)
    {
        (*link)->objNum = JoinVertexes(first, (*link)->objNum);
        loop->CurrentObject = (*link)->objNum;
    }
    else
        ForgetSelection(link);
}

// A new Sector on the selected LineDefs: each gets a new SideDef facing it, as its first
// side or, when it has one, as its second (the LineDef then becomes two-sided and the new
// Sector copies the heights, flats and light of the Sector on its first side).
void SectorOnSelectedLineDefs(EditorLoop *loop)
{
    for (SelectionNode *node = loop->Selection; node != nullptr; node = node->next)
    {
        const LineDef &lineDef = LineDefs[node->objNum];
        if (lineDef.sideDef1 >= 0 && lineDef.sideDef2 >= 0)
        {
            char text[64];
            snprintf(text, sizeof text, "LineDef #%d already has two SideDefs", node->objNum);
            Beep();
            ShowNotice(-1, -1, "Error: cannot add the new Sector", text);
            return;
        }
    }
    if (!RoomForObjects(0, 0, LengthOf(loop->Selection), 1))
    {
        Beep();
        return;
    }
    loop->EditMode = ObjSectors;
    AddObject(ObjSectors, -1, 0, 0);
    int16_t sector = static_cast<int16_t>(SectorCount - 1);
    loop->CurrentObject = sector;
    for (SelectionNode *node = loop->Selection; node != nullptr; node = node->next)
    {
        AddObject(ObjSideDefs, -1, 0, 0);
        int16_t side = static_cast<int16_t>(SideDefCount - 1);
        SideDefs[side].sector = sector;
        LineDef &lineDef = LineDefs[node->objNum];
        if (lineDef.sideDef1 < 0)
        {
            lineDef.sideDef1 = side;
            continue;
        }
        int16_t facing = SideDefs[lineDef.sideDef1].sector;
        if (facing >= 0)
        {
            Sector &made = Sectors[sector];
            const Sector &other = Sectors[facing];
            made.floorHeight = other.floorHeight;
            made.ceilingHeight = other.ceilingHeight;
            memcpy(made.floorTexture, other.floorTexture, sizeof made.floorTexture);
            memcpy(made.ceilingTexture, other.ceilingTexture, sizeof made.ceilingTexture);
            made.light = other.light;
        }
        lineDef.sideDef2 = side;
        lineDef.flags = 4;
        SetName8(SideDefs[side].normalTexture, "-");
        SetName8(SideDefs[lineDef.sideDef1].normalTexture, "-");
    }
    ForgetSelection(&loop->Selection);
    SelectObject(&loop->Selection, sector);
}

// One object of the mode at the pointer (snapped to the grid), copying the current one.
void InsertOneObject(EditorLoop *loop)
{
    ForgetSelection(&loop->Selection);
    int16_t x = SnapToGrid(MapPointerX(), loop->GridStep), y = SnapToGrid(MapPointerY(), loop->GridStep);
    int16_t before = GetMaxObjectNumber(loop->EditMode);
    AddObject(loop->EditMode, loop->CurrentObject, x, y);
    if (GetMaxObjectNumber(loop->EditMode) == before)
        return;  // the level is full: AddObject beeped
    loop->CurrentObject = GetMaxObjectNumber(loop->EditMode);
    if (loop->EditMode == ObjLineDefs)
    {
        LineDef &lineDef = LineDefs[loop->CurrentObject];
        if (!AskLineDefVertices(-1, -1, "Choose the two vertices for the new LineDef", &lineDef.start, &lineDef.end))
        {
            RemoveObject(ObjLineDefs, loop->CurrentObject);
            loop->CurrentObject = -1;
        }
    }
    else if (loop->EditMode == ObjVertexes)
    {
        SelectObject(&loop->Selection, loop->CurrentObject);
        // A vertex merged into another or splitting a LineDef leaves numbers that changed.
        if (ResolveOverlaps(&loop->Selection))
            loop->CurrentObject = -1;
        ForgetSelection(&loop->Selection);
    }
}
}  // namespace

void InsertCommand(EditorLoop *loop)
{
    if (loop->EditMode == ObjVertexes && loop->Selection != nullptr && loop->Selection->next != nullptr)
        JoinSelectedVertexes(loop);
    else if (loop->EditMode == ObjLineDefs && loop->Selection != nullptr)
        SectorOnSelectedLineDefs(loop);
    else
        InsertOneObject(loop);
}
