// The partition choice in its plainest form: every candidate is counted against every seg
// of the list, in list order, and abandoned as soon as its partial cost passes the best.
// The fast picker must choose exactly the seg this one chooses.
#include <algorithm>

#include "level/level.h"
#include "nodes/nodes.h"
#include "startup/options.h"

Seg *ReferencePickNodeLine(Seg *segs)
{
    // Costs are taken in 64 bits, so no split factor can wrap a cost into a winner; the
    // first candidate with segs on both sides always sets the first best.
    int64_t best = INT64_MAX;
    Seg *bestSeg = nullptr;
    for (Seg *candidate = segs; candidate != nullptr; candidate = candidate->next)
    {
        const Vertex p = Vertexes[candidate->start], pEnd = Vertexes[candidate->end];
        int32_t x0 = p.x, y0 = p.y, dx = pEnd.x - p.x, dy = pEnd.y - p.y;
        int64_t right = 0, left = 0;
        int64_t splits = dx != 0 && dy != 0 ? 1 : 0;
        bool stopped = false;
        for (Seg *seg = segs; seg != nullptr; seg = seg->next)
        {
            if (seg == candidate)
            {
                right++;
                continue;
            }
            const Vertex s = Vertexes[seg->start], e = Vertexes[seg->end];
            int startSide = PointSide(s.x, s.y, x0, y0, dx, dy);
            int endSide = PointSide(e.x, e.y, x0, y0, dx, dy);
            int16_t x, y;
            if (startSide * endSide < 0 && ComputeIntersection(candidate, seg, &x, &y))
            {
                splits++;
                right++;
                left++;
            }
            else if (startSide > 0 || (startSide == 0 && endSide > 0))
                right++;
            else if (startSide < 0 || (startSide == 0 && endSide < 0))
                left++;
            else if (CollinearGoesRight(dx, dy, e.x - s.x, e.y - s.y))
                right++;
            else
                left++;
            if (std::max(right, left) + SplitFactor * splits > best)
            {
                stopped = true;
                break;
            }
        }
        if (stopped || right == 0 || left == 0)
            continue;
        int64_t cost = std::max(right, left) + SplitFactor * splits;
        if (cost < best)
        {
            best = cost;
            bestSeg = candidate;
        }
    }
    return bestSeg;
}
