// The misc. operations menu: for each editing mode the operations on the selection, each
// row checking the size of the selection first, as the table of the menu's lines below.
#include <cstdio>

#include "editor/selection.h"
#include "level/level.h"
#include "objects/editor_menus.h"
#include "objects/operations.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/dialogs.h"

namespace
{
// The lines after "Rotate and scale %s", by mode.
const char *const VertexLines[] = {"Delete Vertex and join LineDefs", "Merge several Vertices into one",
                                   "Add a LineDef and split Sector"};
const char *const LineDefLines[] = {"Split LineDef (add new Vertex)", "Split LineDefs and Sector",
                                    "Delete LineDefs and join Sectors", "Flip LineDef",
                                    "Swap SideDefs", "Align textures (Y offset)",
                                    "Align textures (X offset)"};
const char *const SectorLines[] = {"Make door from Sector", "Make lift from Sector", "Distribute Sector floor heights",
                                   "Distribute Sector ceiling heights"};

struct ModeLines
{
    int16_t mode;
    const char *const *lines;
    int16_t count;
};
// Each count must equal the length of its array, and 2 plus the largest count (7) must fit the
// nine slots of the lines array in MiscOperationsMenu.
const ModeLines MenuLines[] = {{ObjVertexes, VertexLines, 3}, {ObjLineDefs, LineDefLines, 7}, {ObjSectors, SectorLines, 4}};

// Walks the whole list; an empty list gives 0.
int CountOf(SelectionList list)
{
    int n = 0;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        n++;
    return n;
}

// Beeps and says what the selection should have been, unless it is right.
bool Selected(bool enough, const char *notice)
{
    // Gives back `enough` unchanged, so a caller can test the size and refuse in one condition.
    if (!enough)
        RefuseWithNotice(notice, nullptr);
    return enough;
}

// The SideDefs of the selected LineDefs, the last-picked LineDef's first: each LineDef's
// first and then second side are put in front of the list in turn.
SelectionList SideDefsOf(SelectionList lineDefs)
{
    SelectionList sideDefs = nullptr;
    for (SelectionNode *node = lineDefs; node != nullptr; node = node->next)
    {
        if (LineDefs[node->objNum].sideDef1 >= 0)
            SelectObject(&sideDefs, LineDefs[node->objNum].sideDef1);
        if (LineDefs[node->objNum].sideDef2 >= 0)
            SelectObject(&sideDefs, LineDefs[node->objNum].sideDef2);
    }
    return sideDefs;
}

// "Rotate and scale": the angle in degrees and the scale in percent.
void RotateAndScale(int16_t mode, SelectionList selection)
{
    // Only Things and Vertexes need two or more; a single LineDef or Sector is transformed through
    // its vertices.
    if ((mode == ObjThings || mode == ObjVertexes) && CountOf(selection) < 2)
    {
        char notice[60];
        snprintf(notice, sizeof notice, "You must select more than one %s", ObjectTypeName(mode));
        RefuseWithNotice(notice, nullptr);
        return;
    }
    int16_t degrees = 0, percent = 100;
    // 0.0174533 is pi/180, so 90 degrees becomes about 1.5708 radians; 150 percent becomes a
    // factor of 1.5.
    if (AskTwoIntegers(-1, -1, "rotation angle (\xF8)", "scale (%)", 360, 1000, &degrees, &percent))
        TransformObjects(mode, selection, degrees * 0.0174533, percent * 0.01);
}

void VertexOperation(int16_t line, SelectionList *selection)
{
    switch (line)
    {
    case 3:
        DissolveVertices(*selection);
        // The dissolved vertices are removed, which renumbers vertices, so the list is dropped
        // rather than left naming other vertices.
        ForgetSelection(selection);
        break;
    case 4:
        // FuseVertices empties the list itself, so there is nothing to forget here.
        FuseVertices(selection);
        break;
    case 5:
        if (Selected(CountOf(*selection) == 2, "You must select exactly two Vertices"))
        {
            // Takes the first two nodes; SelectObject puts new entries in front, so the first is
            // the last one picked.
            DivideSector((*selection)->objNum, (*selection)->next->objNum);
            ForgetSelection(selection);
        }
        break;
    }
}

void LineDefOperation(int16_t line, SelectionList *selection)
{
    switch (line)
    {
    case 3:
        HalveLineDefs(*selection);
        break;
    case 4:
        if (Selected(CountOf(*selection) == 2, "You must select exactly two LineDefs"))
        {
            DivideSectorAcross((*selection)->objNum, (*selection)->next->objNum);
            ForgetSelection(selection);
        }
        break;
    case 5:
        DissolveLineDefs(selection);
        break;
    case 6:
        // withVertices 1 swaps ends and sides together, so each SideDef stays on its side of the
        // line.
        ReverseLineDefs(*selection, 1);
        break;
    case 7:
        // An expert skips the question; anyone else swaps only after confirming.
        if (Expert || AskConfirmation(-1, -1, "Warning: the Sector references are also swapped",
                                      "You may get strange results if you don't know what you are doing..."))
            ReverseLineDefs(*selection, 0);
        break;
    case 8:
    case 9:
    {
        // A temporary list of SideDefs built for the alignment and freed after it; the user's
        // LineDef selection is left as it was.
        SelectionList sideDefs = SideDefsOf(*selection);
        if (line == 8)
            AlignYOffsets(&sideDefs);
        else
            AlignXOffsets(&sideDefs);
        ForgetSelection(&sideDefs);
        break;
    }
    }
}

void SectorOperation(int16_t line, SelectionList *selection)
{
    // Counted once, before the switch, for all four lines.
    int count = CountOf(*selection);
    switch (line)
    {
    case 3:
        if (Selected(count == 1, "You must select exactly one Sector"))
            BuildDoor((*selection)->objNum);
        break;
    case 4:
        if (Selected(count == 1, "You must select exactly one Sector"))
            BuildLift((*selection)->objNum);
        break;
    case 5:
        if (Selected(count >= 3, "You must select three or more Sectors"))
            SpreadFloorHeights(*selection);
        break;
    case 6:
        if (Selected(count >= 3, "You must select three or more Sectors"))
            SpreadCeilingHeights(*selection);
        break;
    }
}
}  // namespace

void MiscOperationsMenu(int16_t x, int16_t y, int16_t mode, SelectionList *selection)
{
    char rotate[60];
    snprintf(rotate, sizeof rotate, "Rotate and scale %s", ObjectKindName(mode));
    const char *lines[9] = {"Find first free tag number", rotate};
    int16_t count = 2;
    for (const ModeLines &row : MenuLines)
        if (row.mode == mode)
            for (int16_t i = 0; i < row.count; i++)
                lines[count++] = row.lines[i];
    int16_t line = ShowMenuArray(x, y, x == -1 ? "Misc. Operations" : nullptr, count, nullptr, lines, nullptr);
    // 0 means no line was chosen.
    if (line == 0)
        return;
    if (line > 1 && *selection == nullptr)
    {
        char notice[60];
        snprintf(notice, sizeof notice, "You must select at least one %s", ObjectTypeName(mode));
        RefuseWithNotice(notice, nullptr);
        return;
    }
    if (line == 1)
    {
        char notice[40];
        // Shows -1 when LowestFreeTag finds every tag in use.
        snprintf(notice, sizeof notice, "First free tag number: %d", LowestFreeTag());
        ShowNotice(-1, -1, notice, nullptr);
    }
    else if (line == 2)
        RotateAndScale(mode, *selection);
    else if (mode == ObjVertexes)
        VertexOperation(line, selection);
    else if (mode == ObjLineDefs)
        LineDefOperation(line, selection);
    else if (mode == ObjSectors)
        SectorOperation(line, selection);
}
