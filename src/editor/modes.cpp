// Changing the editing mode. Tab and Shift+Tab step through Things, Vertexes, LineDefs and
// Sectors and carry the selection into the new mode where the two modes are related: the
// vertices of selected LineDefs, the LineDefs between selected vertices, the LineDefs of
// selected Sectors, the Sectors enclosed by selected LineDefs.
#include <initializer_list>

#include "editor/commands.h"
#include "level/level.h"
#include "startup/options.h"

namespace
{
// The order that Tab steps through; Shift+Tab steps back.
const int16_t ModeCycle[] = {ObjThings, ObjVertexes, ObjLineDefs, ObjSectors};
constexpr int ModeCount = 4;

int16_t StepMode(int16_t mode, int step)
{
    for (int i = 0; i < ModeCount; i++)
        if (ModeCycle[i] == mode)
            return ModeCycle[(i + step + ModeCount) % ModeCount];
    return ObjThings;
}

// The Sector that SideDef d faces, or -1.
int16_t SectorOfSide(int16_t d)
{
    return d >= 0 && d < SideDefCount ? SideDefs[d].sector : -1;
}

bool FacesSelectedSector(const LineDef &lineDef, SelectionList sectors)
{
    int16_t s1 = SectorOfSide(lineDef.sideDef1), s2 = SectorOfSide(lineDef.sideDef2);
    return (s1 >= 0 && IsSelected(sectors, s1)) || (s2 >= 0 && IsSelected(sectors, s2));
}
}  // namespace

SelectionList ConvertSelection(int16_t from, int16_t to, SelectionList *list)
{
    SelectionList result = nullptr;
    if (from == ObjSectors && to == ObjLineDefs)
    {
        for (int16_t n = 0; n < LineDefCount; n++)
            if (FacesSelectedSector(LineDefs[n], *list))
                SelectObject(&result, n);
    }
    else if (from == ObjLineDefs && to == ObjVertexes)
    {
        for (SelectionNode *node = *list; node != nullptr; node = node->next)
            for (int16_t vertex : {LineDefs[node->objNum].start, LineDefs[node->objNum].end})
                if (!IsSelected(result, vertex))
                    SelectObject(&result, vertex);
    }
    else if (from == ObjLineDefs && to == ObjSectors)
    {
        // A Sector stays only when every LineDef facing it is selected.
        for (int16_t s = 0; s < SectorCount; s++)
            SelectObject(&result, s);
        for (int16_t n = 0; n < LineDefCount; n++)
            if (!IsSelected(*list, n))
                for (int16_t side : {LineDefs[n].sideDef1, LineDefs[n].sideDef2})
                {
                    int16_t s = SectorOfSide(side);
                    if (s >= 0 && IsSelected(result, s))
                        UnSelectObject(&result, s);
                }
    }
    else if (from == ObjVertexes && to == ObjLineDefs)
    {
        for (int16_t n = 0; n < LineDefCount; n++)
            if (IsSelected(*list, LineDefs[n].start) && IsSelected(*list, LineDefs[n].end))
                SelectObject(&result, n);
    }
    ForgetSelection(list);
    return result;
}

void ChangeEditMode(EditorLoop *loop, ModeChange change)
{
    int16_t mode = loop->EditMode;
    switch (change)
    {
    case NextMode:
    case LastMode:
        mode = StepMode(loop->EditMode, change == NextMode ? 1 : -1);
        loop->Selection = ConvertSelection(loop->EditMode, mode, &loop->Selection);
        break;
    case ToThings:
    case ToLineDefs:
    case ToVertexes:
    case ToSectors:
    {
        static const int16_t chosen[] = {ObjThings, ObjLineDefs, ObjVertexes, ObjSectors};
        mode = chosen[change - ToThings];
        ForgetSelection(&loop->Selection);
        break;
    }
    }
    loop->EditMode = mode;
    loop->CurrentObject = Select0 && GetMaxObjectNumber(mode) >= 0 ? 0 : -1;
    loop->PreviousObject = -1;
    loop->DragMode = 0;
    loop->SelectionBoxActive = 0;
    loop->RedrawNeeded = 1;
}
