// The seg list the node builder starts from: every side of every LineDef, in LineDef order.
#include <cmath>

#include "level/level.h"
#include "nodes/nodes.h"
#include "platform/int16.h"
#include "ui/graphics.h"

// The direction of a side in binary angle units, as ComputeAngle gives it. A LineDef may
// reach further than a 16-bit difference holds (from x = -20000 to x = 20000); its
// direction is then taken from the 32-bit difference by the same formula, not from a
// wrapped one that would point the other way.
static int16_t SideAngle(int32_t dx, int32_t dy)
{
    if (dx >= -32768 && dx <= 32767 && dy >= -32768 && dy <= 32767)
        return static_cast<int16_t>(ComputeAngle(static_cast<int16_t>(dx), static_cast<int16_t>(dy)));
    constexpr double AngleUnitsPerRadian = 10430.37835;  // 65536 units per turn
    double units = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * AngleUnitsPerRadian + 0.5;
    return Wrap16(static_cast<int32_t>(units));
}

// One seg along a whole side, from vertex `from` to vertex `to`, added to the store.
static Seg *NewSideSeg(SegStore &store, int16_t lineDef, int16_t side, int16_t from, int16_t to)
{
    Seg *seg = &store.emplace_back();
    seg->next = nullptr;
    seg->start = from;
    seg->end = to;
    seg->angle = SideAngle(Vertexes[to].x - Vertexes[from].x, Vertexes[to].y - Vertexes[from].y);
    seg->lineDef = lineDef;
    seg->side = side;
    seg->offset = 0;
    return seg;
}

SegStore BuildInitialSegs()
{
    SegStore store;
    Seg *head = nullptr, *tail = nullptr;
    for (int16_t n = 0; n < LineDefCount; n++)
    {
        const LineDef &lineDef = LineDefs[n];
        if (lineDef.sideDef1 != -1)
            AppendSeg(NewSideSeg(store, n, 0, lineDef.start, lineDef.end), &head, &tail);
        if (lineDef.sideDef2 != -1)
            AppendSeg(NewSideSeg(store, n, 1, lineDef.end, lineDef.start), &head, &tail);
    }
    return store;
}
