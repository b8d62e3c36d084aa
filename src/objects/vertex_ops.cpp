// Removing a vertex between two LineDefs, and merging several vertices into one.
#include <cstdio>
#include <vector>

#include "level/level.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "ui/input.h"

// A vertex can go when exactly one LineDef ends at it and exactly one other starts there,
// and the two do not form a loop of two LineDefs (joining those would leave a LineDef from
// a vertex to itself). Each vertex that cannot go gets a notice; the others still go.
void DissolveVertices(SelectionList list)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        int16_t v = node->objNum;
        int16_t endsHere = -1, startsHere = -1;
        int ending = 0, starting = 0;
        for (int16_t i = 0; i < LineDefCount; i++)
        {
            if (LineDefs[i].end == v)
            {
                endsHere = i;
                ending++;
            }
            if (LineDefs[i].start == v)
            {
                startsHere = i;
                starting++;
            }
        }
        if (ending != 1 || starting != 1 || LineDefs[endsHere].start == LineDefs[startsHere].end)
        {
            char line1[80];
            snprintf(line1, sizeof line1, "Cannot delete Vertex #%d and join the LineDefs", v);
            RefuseWithNotice(line1, "The Vertex must be the start of one LineDef and the end of another one");
            continue;
        }
        LineDefs[endsHere].end = LineDefs[startsHere].end;
        RemoveObject(ObjLineDefs, startsHere);
        RemoveObject(ObjVertexes, v);
        LevelChanged = 1;
        GeometryChanged = 1;
        // The entries still to come keep naming the same vertices.
        for (SelectionNode *later = node->next; later != nullptr; later = later->next)
            if (later->objNum > v)
                later->objNum--;
    }
}

// Vertex k, the first entry, stays where it is and takes over the LineDefs of the others.
// A LineDef between two listed vertices, or one that would run from k to k (or to another
// vertex at k's place), is deleted with the vertices rather than left with no length.
void FuseVertices(SelectionList *list)
{
    int16_t k = -1;
    if (*list != nullptr)
    {
        k = (*list)->objNum;
        UnSelectObject(list, k);
    }
    if (*list == nullptr)
    {
        RefuseWithNotice("You must select at least two vertices", nullptr);
        return;
    }
    std::vector<char> listed(static_cast<size_t>(VertexCount), 0);
    for (SelectionNode *node = *list; node != nullptr; node = node->next)
        listed[static_cast<size_t>(node->objNum)] = 1;
    auto atK = [&](int16_t v) { return v == k || (Vertexes[v].x == Vertexes[k].x && Vertexes[v].y == Vertexes[k].y); };
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        LineDef &lineDef = LineDefs[i];
        if (listed[static_cast<size_t>(lineDef.start)])
        {
            if (!listed[static_cast<size_t>(lineDef.end)] && !atK(lineDef.end))
                lineDef.start = k;
        }
        else if (listed[static_cast<size_t>(lineDef.end)] && !atK(lineDef.start))
            lineDef.end = k;
    }
    RemoveObjects(ObjVertexes, list);
    LevelChanged = 1;
    GeometryChanged = 1;
}
