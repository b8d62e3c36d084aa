// The seg list the node builder starts from: every side of every LineDef, in LineDef order.
#include <cstdlib>

#include "level/level.h"
#include "nodes/nodes.h"
#include "platform/int16.h"
#include "ui/graphics.h"

// One seg along a whole side, from vertex `from` to vertex `to`.
static Seg *NewSideSeg(int16_t lineDef, int16_t side, int16_t from, int16_t to)
{
    Seg *seg = static_cast<Seg *>(malloc(sizeof(Seg)));
    seg->next = nullptr;
    seg->start = from;
    seg->end = to;
    seg->angle = static_cast<int16_t>(ComputeAngle(Wrap16(Vertexes[to].x - Vertexes[from].x),
                                                   Wrap16(Vertexes[to].y - Vertexes[from].y)));
    seg->lineDef = lineDef;
    seg->side = side;
    seg->offset = 0;
    return seg;
}

Seg *BuildInitialSegs()
{
    Seg *head = nullptr, *tail = nullptr;
    for (int16_t n = 0; n < LineDefCount; n++)
    {
        const LineDef &lineDef = LineDefs[n];
        if (lineDef.sideDef1 != -1)
            AppendSeg(NewSideSeg(n, 0, lineDef.start, lineDef.end), &head, &tail);
        if (lineDef.sideDef2 != -1)
            AppendSeg(NewSideSeg(n, 1, lineDef.end, lineDef.start), &head, &tail);
    }
    return head;
}

void FreeSegList(Seg *segs)
{
    while (segs != nullptr)
    {
        Seg *next = segs->next;
        free(segs);
        segs = next;
    }
}
