// Choosing the partition seg of a short list: the plain rules, candidate after candidate
// against every seg in list order, on the ends of the segs copied side by side first, so
// that counting reads no seg and no vertex.
#include <algorithm>

#include "level/level.h"
#include "nodes/nodes.h"
#include "startup/options.h"

namespace
{
// Longer lists are left to the plain picker.
constexpr int SmallListMost = 64;
}  // namespace

Seg *SmallPickNodeLine(Seg *segs)
{
    Seg *list[SmallListMost];
    int32_t x1[SmallListMost], y1[SmallListMost], x2[SmallListMost], y2[SmallListMost];
    int n = 0;
    for (Seg *seg = segs; seg != nullptr; seg = seg->next)
    {
        if (n == SmallListMost)
            return ReferencePickNodeLine(segs);
        const Vertex s = Vertexes[seg->start], e = Vertexes[seg->end];
        list[n] = seg;
        x1[n] = s.x;
        y1[n] = s.y;
        x2[n] = e.x;
        y2[n] = e.y;
        n++;
    }
    const int64_t splitFactor = SplitFactor;
    int64_t best = INT64_MAX;
    Seg *bestSeg = nullptr;
    for (int c = 0; c < n; c++)
    {
        const int32_t x0 = x1[c], y0 = y1[c], dx = x2[c] - x0, dy = y2[c] - y0;
        if (dx == 0 && dy == 0)
            continue;
        int64_t right = 0, left = 0;
        int64_t splits = dx != 0 && dy != 0 ? 1 : 0;
        bool stopped = false;
        for (int j = 0; j < n; j++)
        {
            if (j == c)
            {
                right++;
                continue;
            }
            int startSide = PointSide(x1[j], y1[j], x0, y0, dx, dy);
            int endSide = PointSide(x2[j], y2[j], x0, y0, dx, dy);
            int16_t x, y;
            if (startSide * endSide < 0 && ComputeIntersection(list[c], list[j], &x, &y))
            {
                splits++;
                right++;
                left++;
            }
            else if (startSide > 0 || (startSide == 0 && endSide > 0))
                right++;
            else if (startSide < 0 || (startSide == 0 && endSide < 0))
                left++;
            else if (CollinearGoesRight(dx, dy, x2[j] - x1[j], y2[j] - y1[j]))
                right++;
            else
                left++;
            if (std::max(right, left) + splitFactor * splits > best)
            {
                stopped = true;
                break;
            }
        }
        if (stopped || right == 0 || left == 0)
            continue;
        int64_t cost = std::max(right, left) + splitFactor * splits;
        if (cost < best)
        {
            best = cost;
            bestSeg = list[c];
        }
    }
    return bestSeg;
}
