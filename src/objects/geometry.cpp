#include "objects/geometry.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "level/level.h"
#include "platform/int16.h"

// The crossing of a segment with a line at `at`, along the other axis:
// a0 + ((a1 - a0) * (at - b0)) / (b1 - b0), with the quotient truncated toward zero and the
// sum taken in 16 bits. The product is formed in 64 bits so that no coordinates overflow it.
static int16_t Intercept(int32_t a0, int32_t a1, int32_t b0, int32_t b1, int32_t at)
{
    int64_t product = static_cast<int64_t>(a1 - a0) * (at - b0);
    return Wrap16(static_cast<int32_t>(a0 + product / (b1 - b0)));
}

void ObjectPosition(int16_t kind, int16_t n, int16_t *x, int16_t *y)
{
    switch (kind)
    {
    case ObjThings:
        *x = Things[n].x;
        *y = Things[n].y;
        return;
    case ObjVertexes:
        *x = Vertexes[n].x;
        *y = Vertexes[n].y;
        return;
    case ObjLineDefs:
    {
        const Vertex &start = Vertexes[LineDefs[n].start];
        const Vertex &end = Vertexes[LineDefs[n].end];
        *x = static_cast<int16_t>((start.x + end.x) / 2);
        *y = static_cast<int16_t>((start.y + end.y) / 2);
        return;
    }
    case ObjSideDefs:
        for (int16_t i = 0; i < LineDefCount; i++)
            if (LineDefs[i].sideDef1 == n || LineDefs[i].sideDef2 == n)
            {
                ObjectPosition(ObjLineDefs, i, x, y);
                return;
            }
        break;
    case ObjSectors:
    {
        // Every bounding LineDef adds both its ends, so a shared vertex counts twice.
        int32_t sumX = 0, sumY = 0, k = 0;
        for (int16_t i = 0; i < LineDefCount; i++)
        {
            if (!LineDefFacesSector(i, n))
                continue;
            const LineDef &lineDef = LineDefs[i];
            sumX += Vertexes[lineDef.start].x + Vertexes[lineDef.end].x;
            sumY += Vertexes[lineDef.start].y + Vertexes[lineDef.end].y;
            k += 2;
        }
        if (k > 0)
        {
            *x = static_cast<int16_t>((sumX + k / 2) / k);
            *y = static_cast<int16_t>((sumY + k / 2) / k);
            return;
        }
        break;
    }
    default:
        return;
    }
    // An object with no LineDef to place it by sits at the centre of the level.
    *x = static_cast<int16_t>((LevelMinX + LevelMaxX) / 2);
    *y = static_cast<int16_t>((LevelMinY + LevelMaxY) / 2);
}

int16_t LineDefTouchesBox(int16_t n, int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax)
{
    int32_t x0 = Vertexes[LineDefs[n].start].x, y0 = Vertexes[LineDefs[n].start].y;
    int32_t x1 = Vertexes[LineDefs[n].end].x, y1 = Vertexes[LineDefs[n].end].y;

    if (xMin <= x0 && x0 <= xMax && yMin <= y0 && y0 <= yMax)
        return 1;
    if (xMin <= x1 && x1 <= xMax && yMin <= y1 && y1 <= yMax)
        return 1;
    // Each crossing test needs the ends on either side of the edge's line, so the
    // divisor is never zero.
    for (int32_t edgeY : {static_cast<int32_t>(yMin), static_cast<int32_t>(yMax)})
        if ((edgeY < y0) != (edgeY < y1))
        {
            int16_t crossX = Intercept(x0, x1, y0, y1, edgeY);
            if (xMin <= crossX && crossX <= xMax)
                return 1;
        }
    for (int32_t edgeX : {static_cast<int32_t>(xMin), static_cast<int32_t>(xMax)})
        if ((edgeX < x0) != (edgeX < x1))
        {
            int16_t crossY = Intercept(y0, y1, x0, x1, edgeX);
            if (yMin <= crossY && crossY <= yMax)
                return 1;
        }
    return 0;
}

namespace
{
// A ray from the middle of one side of a LineDef, along the axis nearest to that side's
// normal, and the nearest LineDef it has met so far.
struct SideRay
{
    int16_t lineDef;
    bool vertical, upward;
    int32_t from, across;  // where the ray starts, along its axis; where it runs, across it
    int32_t bestHit = 0, bestKey = 0;
    int16_t best = -1;

    SideRay(int16_t n, int16_t side) : lineDef(n)
    {
        int32_t x0 = Vertexes[LineDefs[n].start].x, y0 = Vertexes[LineDefs[n].start].y;
        int32_t x1 = Vertexes[LineDefs[n].end].x, y1 = Vertexes[LineDefs[n].end].y;
        int32_t dx = x1 - x0, dy = y1 - y0;
        int32_t midX = (x0 + x1) / 2, midY = (y0 + y1) / 2;
        int32_t normalX = side == SideRight ? dy : -dy;
        int32_t normalY = side == SideRight ? -dx : dx;
        vertical = (normalY < 0 ? -normalY : normalY) > (normalX < 0 ? -normalX : normalX);
        upward = vertical ? normalY > 0 : normalX > 0;
        from = vertical ? midY : midX;
        across = vertical ? midX : midY;
    }

    // Takes LineDef k as the nearest when the ray meets it nearer than the best so far. The
    // first hit needs no comparison, so a LineDef on the extreme coordinates counts; of two
    // hits at one place the lower middle wins, then the lower number (callers offer the
    // LineDefs in number order).
    void Consider(int16_t k)
    {
        if (k == lineDef)
            return;
        const Vertex &start = Vertexes[LineDefs[k].start];
        const Vertex &end = Vertexes[LineDefs[k].end];
        // Along the ray's axis (a) and across it (b).
        int32_t as = vertical ? start.y : start.x, ae = vertical ? end.y : end.x;
        int32_t bs = vertical ? start.x : start.y, be = vertical ? end.x : end.y;
        if ((bs > across) == (be > across))
            return;
        int32_t hit = Intercept(as, ae, bs, be, across);
        int32_t key = Wrap16(as + (ae - as) / 2);
        if (upward ? hit <= from : hit >= from)
            return;  // only hits beyond the ray's start count
        bool better = best < 0 || (upward ? hit < bestHit || (hit == bestHit && key < bestKey)
                                          : hit > bestHit || (hit == bestHit && key > bestKey));
        if (better)
        {
            bestHit = hit;
            bestKey = key;
            best = k;
        }
    }

    // The Sector of the side of the nearest LineDef that faces back toward the ray's start.
    int16_t SectorFound() const
    {
        if (best < 0)
            return -1;
        const Vertex &start = Vertexes[LineDefs[best].start];
        const Vertex &end = Vertexes[LineDefs[best].end];
        bool right;
        if (vertical)
            right = upward ? end.x > start.x : end.x < start.x;
        else
            right = upward ? end.y < start.y : end.y > start.y;
        int16_t sideDef = right ? LineDefs[best].sideDef1 : LineDefs[best].sideDef2;
        return sideDef < 0 ? -1 : SideDefs[sideDef].sector;
    }
};

// The band of coordinate v in one axis of a side index, or -1 outside it.
int32_t BandOf(const SideIndex &index, int axis, int32_t v)
{
    int32_t band = (v - index.origin[axis]) / SideIndexBandWidth;
    if (v < index.origin[axis] || band >= static_cast<int32_t>(index.bands[axis].size()))
        return -1;
    return band;
}
}  // namespace

int16_t FindSectorOnSide(int16_t n, int16_t side)
{
    SideRay ray(n, side);
    for (int16_t k = 0; k < LineDefCount; k++)
        ray.Consider(k);
    return ray.SectorFound();
}

SideIndex BuildSideIndex()
{
    SideIndex index;
    int32_t low[2] = {32767, 32767}, high[2] = {-32768, -32768};
    for (int16_t v = 0; v < VertexCount; v++)
    {
        low[0] = std::min<int32_t>(low[0], Vertexes[v].x), high[0] = std::max<int32_t>(high[0], Vertexes[v].x);
        low[1] = std::min<int32_t>(low[1], Vertexes[v].y), high[1] = std::max<int32_t>(high[1], Vertexes[v].y);
    }
    for (int axis = 0; axis < 2; axis++)
    {
        if (low[axis] > high[axis])
            continue;
        index.origin[axis] = low[axis];
        index.bands[axis].resize(static_cast<size_t>((high[axis] - low[axis]) / SideIndexBandWidth + 1));
    }
    for (int16_t k = 0; k < LineDefCount; k++)
    {
        const Vertex &start = Vertexes[LineDefs[k].start];
        const Vertex &end = Vertexes[LineDefs[k].end];
        const int32_t ends[2][2] = {{start.x, end.x}, {start.y, end.y}};
        for (int axis = 0; axis < 2; axis++)
        {
            // A ray at `across` meets the LineDef when low <= across < high.
            int32_t lo = std::min(ends[axis][0], ends[axis][1]), hi = std::max(ends[axis][0], ends[axis][1]);
            if (lo == hi)
                continue;
            for (int32_t band = BandOf(index, axis, lo); band >= 0 && band <= BandOf(index, axis, hi - 1); band++)
                index.bands[axis][static_cast<size_t>(band)].push_back(k);
        }
    }
    return index;
}

int16_t FindSectorOnSide(int16_t n, int16_t side, const SideIndex &index)
{
    SideRay ray(n, side);
    // A vertical ray runs at an x across it: the LineDefs of its band of x.
    int axis = ray.vertical ? 0 : 1;
    int32_t band = BandOf(index, axis, ray.across);
    if (band >= 0)
        for (int16_t k : index.bands[axis][static_cast<size_t>(band)])
            ray.Consider(k);
    return ray.SectorFound();
}

bool LineDefFacesSector(int16_t n, int16_t sector)
{
    const LineDef &lineDef = LineDefs[n];
    return (lineDef.sideDef1 >= 0 && SideDefs[lineDef.sideDef1].sector == sector) ||
           (lineDef.sideDef2 >= 0 && SideDefs[lineDef.sideDef2].sector == sector);
}
