// Copying a selection. Copied LineDefs get copies of their vertices, shared vertices being
// copied once; copied Sectors get copies of their LineDefs and SideDefs. Each list entry
// then holds the number of the copy of the object it held.
#include <vector>

#include "level/level.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "ui/input.h"

namespace
{
// Whether an array can take `extra` more records, its count being a signed 16-bit number.
bool RoomFor(int16_t count, int32_t extra)
{
    return count + extra <= 32767;
}

int32_t LengthOf(SelectionList list)
{
    int32_t length = 0;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        length++;
    return length;
}

// How many different vertices the listed LineDefs end at.
int32_t VertexesOf(SelectionList lineDefs)
{
    std::vector<char> seen(static_cast<size_t>(VertexCount), 0);
    int32_t vertexes = 0;
    for (SelectionNode *node = lineDefs; node != nullptr; node = node->next)
        for (int16_t vertex : {LineDefs[node->objNum].start, LineDefs[node->objNum].end})
            if (!seen[static_cast<size_t>(vertex)])
            {
                seen[static_cast<size_t>(vertex)] = 1;
                vertexes++;
            }
    return vertexes;
}

void DuplicateThings(SelectionList list)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        AddObject(ObjThings, node->objNum, Things[node->objNum].x, Things[node->objNum].y);
        node->objNum = static_cast<int16_t>(ThingCount - 1);
    }
    LevelChanged = 1;
}

// A copied vertex sits on the 8-unit grid, at or below the original's position.
void DuplicateVertexes(SelectionList list)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        AddObject(ObjVertexes, node->objNum, Vertexes[node->objNum].x, Vertexes[node->objNum].y);
        node->objNum = static_cast<int16_t>(VertexCount - 1);
    }
    LevelChanged = 1;
    GeometryChanged = 1;
}

// The copies have no SideDefs; their ends are copies of the originals' vertices.
void DuplicateLineDefs(SelectionList list)
{
    // Each vertex of the originals once, newest first, and beside it its copy.
    SelectionList oldVertexes = nullptr, newVertexes = nullptr;
    std::vector<char> listed(static_cast<size_t>(VertexCount), 0);
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        AddObject(ObjLineDefs, node->objNum);
        node->objNum = static_cast<int16_t>(LineDefCount - 1);
        for (int16_t vertex : {LineDefs[node->objNum].start, LineDefs[node->objNum].end})
            if (!listed[static_cast<size_t>(vertex)])
            {
                listed[static_cast<size_t>(vertex)] = 1;
                SelectObject(&oldVertexes, vertex);
                SelectObject(&newVertexes, vertex);
            }
    }
    DuplicateVertexes(newVertexes);

    // The copies are numbered after every original, so no replaced end is taken for an
    // original one: each end can be looked up once.
    std::vector<int16_t> copyOf(listed.size(), -1);
    for (SelectionNode *o = oldVertexes, *c = newVertexes; o != nullptr; o = o->next, c = c->next)
        copyOf[static_cast<size_t>(o->objNum)] = c->objNum;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        LineDef &copy = LineDefs[node->objNum];
        copy.start = copyOf[static_cast<size_t>(copy.start)];
        copy.end = copyOf[static_cast<size_t>(copy.end)];
    }
    ForgetSelection(&oldVertexes);
    ForgetSelection(&newVertexes);
}

// A copied two-sided LineDef between a copied Sector and one that is not copied keeps, on
// the outer side, a SideDef facing the outer Sector.
void DuplicateSectors(SelectionList list)
{
    // Every LineDef facing a listed Sector once, newest first, and beside it its copy.
    SelectionList sourceLines = nullptr, copyLines = nullptr;
    std::vector<char> listed(static_cast<size_t>(LineDefCount), 0);
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        for (int16_t i = 0; i < LineDefCount; i++)
            if (!listed[static_cast<size_t>(i)] && LineDefFacesSector(i, node->objNum))
            {
                listed[static_cast<size_t>(i)] = 1;
                SelectObject(&sourceLines, i);
                SelectObject(&copyLines, i);
            }
    int32_t lines = LengthOf(sourceLines), sides = 0;
    for (SelectionNode *node = sourceLines; node != nullptr; node = node->next)
        sides += (LineDefs[node->objNum].sideDef1 >= 0) + (LineDefs[node->objNum].sideDef2 >= 0);
    if (!RoomFor(LineDefCount, lines) || !RoomFor(VertexCount, VertexesOf(sourceLines)) ||
        !RoomFor(SideDefCount, sides) || !RoomFor(SectorCount, LengthOf(list)))
    {
        Beep();
        ForgetSelection(&sourceLines);
        ForgetSelection(&copyLines);
        return;
    }
    // Like any copy of an empty list, no LineDefs copy nothing: a Sector that no LineDef
    // faces is copied alone and the geometry stays as it was.
    if (copyLines != nullptr)
        DuplicateLineDefs(copyLines);

    // The copies get copies of the originals' SideDefs; from here on the two lists hold
    // the new first and second SideDef of each copy (or -1).
    for (SelectionNode *s = sourceLines, *c = copyLines; s != nullptr; s = s->next, c = c->next)
    {
        int16_t first = -1, second = -1;
        if (LineDefs[s->objNum].sideDef1 >= 0)
        {
            AddObject(ObjSideDefs, LineDefs[s->objNum].sideDef1);
            first = static_cast<int16_t>(SideDefCount - 1);
            LineDefs[c->objNum].sideDef1 = first;
        }
        if (LineDefs[s->objNum].sideDef2 >= 0)
        {
            AddObject(ObjSideDefs, LineDefs[s->objNum].sideDef2);
            second = static_cast<int16_t>(SideDefCount - 1);
            LineDefs[c->objNum].sideDef2 = second;
        }
        s->objNum = first;
        c->objNum = second;
    }

    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        AddObject(ObjSectors, node->objNum);
        int16_t copy = static_cast<int16_t>(SectorCount - 1);
        for (SelectionNode *s = sourceLines, *c = copyLines; s != nullptr; s = s->next, c = c->next)
            for (int16_t sideDef : {s->objNum, c->objNum})
                if (sideDef >= 0 && SideDefs[sideDef].sector == node->objNum)
                    SideDefs[sideDef].sector = copy;
        node->objNum = copy;
    }
    ForgetSelection(&sourceLines);
    ForgetSelection(&copyLines);
}
}  // namespace

// A copy that would take an array past the highest count beeps and copies nothing.
void DuplicateObjects(int16_t kind, SelectionList list)
{
    if (list == nullptr)
        return;
    switch (kind)
    {
    case ObjThings:
        if (!RoomFor(ThingCount, LengthOf(list)))
            Beep();
        else
            DuplicateThings(list);
        break;
    case ObjVertexes:
        if (!RoomFor(VertexCount, LengthOf(list)))
            Beep();
        else
            DuplicateVertexes(list);
        break;
    case ObjLineDefs:
        if (!RoomFor(LineDefCount, LengthOf(list)) || !RoomFor(VertexCount, VertexesOf(list)))
            Beep();
        else
            DuplicateLineDefs(list);
        break;
    case ObjSectors:
        DuplicateSectors(list);
        break;
    default:
        break;
    }
}
