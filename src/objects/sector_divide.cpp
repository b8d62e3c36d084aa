// Dividing a Sector in two by a new two-sided LineDef between two vertices of its
// boundary. The boundary is walked from the first vertex to the second with the Sector on
// the right; the LineDefs passed, and whatever lies inside the part they close off with the
// new LineDef, then face a new copy of the Sector.
#include <cstdio>
#include <vector>

#include "editor/selection.h"
#include "level/level.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "ui/input.h"

namespace
{
// Where the walk along Sector s's boundary goes from each vertex: the first LineDef in
// number order that leaves it with s on its right, and the vertex it leads to.
struct BoundaryStep
{
    int16_t lineDef = -1;
    int16_t to = -1;
};

std::vector<BoundaryStep> BoundarySteps(int16_t s)
{
    std::vector<BoundaryStep> steps(static_cast<size_t>(VertexCount));
    auto faces = [s](int16_t sideDef) { return sideDef >= 0 && SideDefs[sideDef].sector == s; };
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const LineDef &lineDef = LineDefs[i];
        BoundaryStep &fromStart = steps[static_cast<size_t>(lineDef.start)];
        if (faces(lineDef.sideDef1) && fromStart.lineDef < 0)
            fromStart = {i, lineDef.end};
        BoundaryStep &fromEnd = steps[static_cast<size_t>(lineDef.end)];
        if (faces(lineDef.sideDef2) && fromEnd.lineDef < 0)
            fromEnd = {i, lineDef.start};
    }
    return steps;
}

// The LineDefs from vertex a to vertex b along Sector s's boundary, or an empty list
// after a notice when the walk cannot get there. The walk takes at most one step per
// LineDef: a boundary that touches itself can lead it round a loop that misses both ends.
bool WalkBoundary(int16_t s, int16_t a, int16_t b, std::vector<int16_t> *path)
{
    std::vector<BoundaryStep> steps = BoundarySteps(s);
    char line1[80], line2[80];
    snprintf(line1, sizeof line1, "Cannot find a closed path from Vertex #%d to Vertex #%d", a, b);
    int16_t cur = a;
    for (int32_t taken = 0;; taken++)
    {
        const BoundaryStep &step = steps[static_cast<size_t>(cur)];
        if (step.lineDef < 0 || taken == LineDefCount)
        {
            if (cur == a)
                snprintf(line2, sizeof line2, "There is no SideDef starting from Vertex #%d on Sector #%d", cur, s);
            else
                snprintf(line2, sizeof line2, "Check if Sector #%d is closed (cannot go past Vertex #%d)", s, cur);
            RefuseWithNotice(line1, line2);
            return false;
        }
        path->push_back(step.lineDef);
        cur = step.to;
        if (cur == a)
        {
            snprintf(line1, sizeof line1, "Vertex #%d is not on the same Sector (#%d) as Vertex #%d", b, s, a);
            RefuseWithNotice(line1, nullptr);
            return false;
        }
        if (cur == b)
            return true;
    }
}

// A SideDef with no offsets and no textures, facing a Sector.
int16_t AddBareSideDef(int16_t sector)
{
    AddObject(ObjSideDefs, -1);
    SideDef &sideDef = SideDefs[SideDefCount - 1];
    sideDef.xOffset = 0;
    sideDef.yOffset = 0;
    SetName8(sideDef.upperTexture, "-");
    SetName8(sideDef.lowerTexture, "-");
    SetName8(sideDef.normalTexture, "-");
    sideDef.sector = sector;
    return static_cast<int16_t>(SideDefCount - 1);
}

// DivideSector, telling whether the Sector was divided.
bool DivideSectorBetween(int16_t a, int16_t b)
{
    char line1[80];
    if (a == b || (Vertexes[a].x == Vertexes[b].x && Vertexes[a].y == Vertexes[b].y))
    {
        snprintf(line1, sizeof line1, "Cannot split the Sector between Vertex #%d and Vertex #%d", a, b);
        RefuseWithNotice(line1, "The two Vertices are at the same place");
        return false;
    }
    int16_t s = FindObjectInBox(ObjSectors, Vertexes[a].x, Vertexes[a].y, Vertexes[b].x, Vertexes[b].y);
    if (s < 0)
    {
        snprintf(line1, sizeof line1, "There is no Sector between Vertex #%d and Vertex #%d", a, b);
        RefuseWithNotice(line1, nullptr);
        return false;
    }
    std::vector<int16_t> path;
    if (!WalkBoundary(s, a, b, &path))
        return false;
    if (!RoomForObjects(0, 1, 2, 1))
    {
        Beep();
        return false;
    }

    AddObject(ObjSectors, s);
    auto newSector = static_cast<int16_t>(SectorCount - 1);
    AddObject(ObjLineDefs, -1);
    auto divider = static_cast<int16_t>(LineDefCount - 1);
    LineDefs[divider].start = a;
    LineDefs[divider].end = b;
    LineDefs[divider].flags = 4;
    LineDefs[divider].type = 0;
    LineDefs[divider].tag = 0;
    LineDefs[divider].sideDef1 = AddBareSideDef(s);
    LineDefs[divider].sideDef2 = AddBareSideDef(newSector);

    for (int16_t n : path)
    {
        int16_t sideDef1 = LineDefs[n].sideDef1;
        int16_t facing = sideDef1 >= 0 && SideDefs[sideDef1].sector == s ? sideDef1 : LineDefs[n].sideDef2;
        SideDefs[facing].sector = newSector;
    }
    // Pillars and other LineDefs inside the new part move to the new Sector too.
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        int16_t sideDef1 = LineDefs[i].sideDef1, sideDef2 = LineDefs[i].sideDef2;
        if (sideDef1 >= 0 && SideDefs[sideDef1].sector == s && FindSectorOnSide(i, SideRight) == newSector)
            SideDefs[sideDef1].sector = newSector;
        if (sideDef2 >= 0 && SideDefs[sideDef2].sector == s && FindSectorOnSide(i, SideLeft) == newSector)
            SideDefs[sideDef2].sector = newSector;
    }
    LevelChanged = 1;
    GeometryChanged = 1;
    return true;
}

// What a halving adds and changes, to take it back.
struct HalvingUndo
{
    int16_t vertexCount, lineDefCount;
    int16_t end1, end2;
    int16_t levelChanged, geometryChanged;
    int16_t minX, maxX, minY, maxY;
};

// Deletes the records added since the snapshot (they are the last ones, so nothing else is
// renumbered) and puts back what the halving changed.
void UndoHalving(const HalvingUndo &undo, int16_t l1, int16_t l2)
{
    LineDefs[l1].end = undo.end1;
    LineDefs[l2].end = undo.end2;
    SelectionList added = nullptr;
    for (int16_t i = undo.lineDefCount; i < LineDefCount; i++)
        SelectObject(&added, i);
    RemoveObjects(ObjLineDefs, &added);
    for (int16_t v = undo.vertexCount; v < VertexCount; v++)
        SelectObject(&added, v);
    RemoveObjects(ObjVertexes, &added);
    LevelChanged = undo.levelChanged;
    GeometryChanged = undo.geometryChanged;
    LevelMinX = undo.minX;
    LevelMaxX = undo.maxX;
    LevelMinY = undo.minY;
    LevelMaxY = undo.maxY;
}

// Whether a SideDef reference faces one of the Sectors of a LineDef.
bool SharesSector(int16_t sideDef, const LineDef &other)
{
    if (sideDef < 0 || SideDefs[sideDef].sector < 0)
        return false;
    int16_t sector = SideDefs[sideDef].sector;
    return (other.sideDef1 >= 0 && SideDefs[other.sideDef1].sector == sector) ||
           (other.sideDef2 >= 0 && SideDefs[other.sideDef2].sector == sector);
}
}  // namespace

void DivideSector(int16_t a, int16_t b)
{
    DivideSectorBetween(a, b);
}

// When the Sector cannot be divided after all, the two halvings are taken back, so a
// refusal leaves the level as it was.
void DivideSectorAcross(int16_t l1, int16_t l2)
{
    if (!SharesSector(LineDefs[l1].sideDef1, LineDefs[l2]) && !SharesSector(LineDefs[l1].sideDef2, LineDefs[l2]))
    {
        char line1[80];
        snprintf(line1, sizeof line1, "LineDefs #%d and #%d are not adjacent to the same Sector", l1, l2);
        RefuseWithNotice(line1, nullptr);
        return;
    }
    HalvingUndo undo = {VertexCount,    LineDefCount,    LineDefs[l1].end, LineDefs[l2].end, LevelChanged,
                        GeometryChanged, LevelMinX,       LevelMaxX,        LevelMinY,        LevelMaxY};
    SelectionList both = nullptr;
    SelectObject(&both, l1);
    SelectObject(&both, l2);
    HalveLineDefs(both);
    ForgetSelection(&both);
    bool halved = VertexCount == undo.vertexCount + 2;
    if (!halved || !DivideSectorBetween(static_cast<int16_t>(VertexCount - 1), static_cast<int16_t>(VertexCount - 2)))
        UndoHalving(undo, l1, l2);
}
