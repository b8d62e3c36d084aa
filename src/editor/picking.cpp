// Finding the object under the pointer and every object inside a selection rectangle.
#include <cstdint>
#include <utility>
#include <vector>

#include "editor/selection.h"
#include "level/level.h"
#include "objects/geometry.h"
#include "platform/int16.h"

// Orders two corners so that the first is the lower-left one.
static void OrderCorners(int16_t *x0, int16_t *y0, int16_t *x1, int16_t *y1)
{
    if (*x0 > *x1)
        std::swap(*x0, *x1);
    if (*y0 > *y1)
        std::swap(*y0, *y1);
}

static bool InBox(int16_t x, int16_t y, int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    return x0 <= x && x <= x1 && y0 <= y && y <= y1;
}

// Whether both ends of LineDef n lie inside the rectangle.
static bool LineDefInBox(int16_t n, int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    const Vertex &start = Vertexes[LineDefs[n].start];
    const Vertex &end = Vertexes[LineDefs[n].end];
    return InBox(start.x, start.y, x0, y0, x1, y1) && InBox(end.x, end.y, x0, y0, x1, y1);
}

// The Sector that contains the point, by a ray toward +X: the nearest LineDef crossed at or
// east of the point tells, by its direction, which of its sides faces the point.
static int16_t FindSectorAt(int16_t cx, int16_t cy)
{
    // Every crossing lies between its LineDef's ends, so a start beyond any 16-bit X lets
    // every crossing count, also when the bounds no longer hold vertices moved past them.
    int32_t best = 32768;
    int16_t found = -1;
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        int32_t xs = Vertexes[LineDefs[i].start].x, ys = Vertexes[LineDefs[i].start].y;
        int32_t xe = Vertexes[LineDefs[i].end].x, ye = Vertexes[LineDefs[i].end].y;
        if ((ys > cy) == (ye > cy))
            continue;
        // The product can exceed 32 bits when the ends lie far apart; ye != ys here.
        int64_t product = static_cast<int64_t>(cy - ys) * (xe - xs);
        int16_t xi = Wrap16(static_cast<int32_t>(xs + product / (ye - ys)));
        if (cx <= xi && xi < best)
        {
            best = xi;
            found = i;
        }
    }
    if (found < 0)
        return -1;
    const LineDef &lineDef = LineDefs[found];
    bool downward = Vertexes[lineDef.end].y < Vertexes[lineDef.start].y;
    int16_t sideDef = downward ? lineDef.sideDef1 : lineDef.sideDef2;
    return sideDef < 0 ? -1 : SideDefs[sideDef].sector;
}

int16_t FindObjectInBox(int16_t kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    OrderCorners(&x0, &y0, &x1, &y1);
    switch (kind)
    {
    case ObjThings:
        for (int16_t n = 0; n < ThingCount; n++)
            if (InBox(Things[n].x, Things[n].y, x0, y0, x1, y1))
                return n;
        return -1;
    case ObjVertexes:
        for (int16_t n = 0; n < VertexCount; n++)
            if (InBox(Vertexes[n].x, Vertexes[n].y, x0, y0, x1, y1))
                return n;
        return -1;
    case ObjLineDefs:
        for (int16_t n = 0; n < LineDefCount; n++)
            if (LineDefTouchesBox(n, x0, y0, x1, y1))
                return n;
        return -1;
    case ObjSectors:
        return FindSectorAt(static_cast<int16_t>((x0 + x1) / 2), static_cast<int16_t>((y0 + y1) / 2));
    default:
        return -1;
    }
}

SelectionList SelectInBox(int16_t kind, int16_t x0, int16_t y0, int16_t x1, int16_t y1)
{
    OrderCorners(&x0, &y0, &x1, &y1);
    SelectionList list = nullptr;
    switch (kind)
    {
    case ObjThings:
        for (int16_t n = 0; n < ThingCount; n++)
            if (InBox(Things[n].x, Things[n].y, x0, y0, x1, y1))
                SelectObject(&list, n);
        break;
    case ObjVertexes:
        for (int16_t n = 0; n < VertexCount; n++)
            if (InBox(Vertexes[n].x, Vertexes[n].y, x0, y0, x1, y1))
                SelectObject(&list, n);
        break;
    case ObjLineDefs:
        for (int16_t n = 0; n < LineDefCount; n++)
            if (LineDefInBox(n, x0, y0, x1, y1))
                SelectObject(&list, n);
        break;
    case ObjSectors:
    {
        // A Sector stays unless one of the LineDefs facing it has an end outside; the
        // Sectors that no LineDef faces stay too.
        std::vector<bool> leftOut(static_cast<size_t>(SectorCount), false);
        for (int16_t n = 0; n < LineDefCount; n++)
        {
            if (LineDefInBox(n, x0, y0, x1, y1))
                continue;
            for (int16_t sideDef : {LineDefs[n].sideDef1, LineDefs[n].sideDef2})
                if (sideDef >= 0 && SideDefs[sideDef].sector >= 0 && SideDefs[sideDef].sector < SectorCount)
                    leftOut[static_cast<size_t>(SideDefs[sideDef].sector)] = true;
        }
        for (int16_t s = 0; s < SectorCount; s++)
            if (!leftOut[static_cast<size_t>(s)])
                SelectObject(&list, s);
        break;
    }
    default:
        break;
    }
    return list;
}
