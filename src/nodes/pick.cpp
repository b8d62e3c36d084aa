// Choosing the partition seg of a list, fast and exactly as the plain rules choose it.
//
// The rules choose the candidate of lowest cost, and of those the earliest in the list. A
// candidate's partial cost never decreases while its segs are counted (for a split factor
// of 0 or more), so a candidate may be abandoned as soon as its partial cost, paired with
// its position, passes the best (cost, position) found so far: it can no longer win. That
// makes the order of counting free, and the search uses the freedom three ways:
// - the segs are counted group by group: runs of neighbouring segs sit under bounding
//   boxes (a tree of boxes over a spatial order), and a box that lies wholly on one side
//   of the candidate adds all its segs at once, largest boxes first;
// - candidates whose line passes near the middle of the list, the likely winners, are
//   counted first, so the best cost drops early and the others stop sooner;
// - on a long list the candidates are shared by two threads, which share the best so far.
// A negative split factor lets a partial cost fall again; the plain rules then apply.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>

#include "level/level.h"
#include "nodes/nodes.h"
#include "nodes/partition_search.h"
#include "startup/options.h"

namespace
{
constexpr int32_t LeafSize = 8;
// A (cost, position) pair is one number: the cost above these bits, the position below.
constexpr int PositionBits = 20;
constexpr int32_t ThreadedListSize = 2048;
constexpr int32_t PromisingCandidates = 16;

// A bounding box over a run of segs of the spatial order; children -1 for a leaf.
struct Box
{
    int32_t minX, minY, maxX, maxY;
    int32_t first, count;
    int32_t low, high;
};

// The segs of one list in spatial order, with their ends and directions side by side.
struct SearchLists
{
    std::vector<int32_t> x1, y1, x2, y2;
    std::vector<uint8_t> direction;  // bit 0: x grows along the seg, bit 1: y grows
    std::vector<Seg *> seg;
    std::vector<Box> boxes;
    int32_t root = -1;
};

uint8_t DirectionBits(int32_t dx, int32_t dy)
{
    return static_cast<uint8_t>((dx > 0 ? 1 : 0) | (dy > 0 ? 2 : 0));
}

// Builds the boxes over leaves [firstLeaf, firstLeaf + leafCount); returns the box's index.
int32_t BuildBoxes(SearchLists &lists, int32_t firstLeaf, int32_t leafCount, int32_t segCount)
{
    Box box{};
    if (leafCount == 1)
    {
        box.first = firstLeaf * LeafSize;
        box.count = std::min(LeafSize, segCount - box.first);
        box.low = box.high = -1;
        box.minX = box.minY = INT32_MAX;
        box.maxX = box.maxY = INT32_MIN;
        for (int32_t i = box.first; i < box.first + box.count; i++)
        {
            box.minX = std::min({box.minX, lists.x1[i], lists.x2[i]});
            box.maxX = std::max({box.maxX, lists.x1[i], lists.x2[i]});
            box.minY = std::min({box.minY, lists.y1[i], lists.y2[i]});
            box.maxY = std::max({box.maxY, lists.y1[i], lists.y2[i]});
        }
    }
    else
    {
        int32_t half = leafCount / 2;
        box.low = BuildBoxes(lists, firstLeaf, half, segCount);
        box.high = BuildBoxes(lists, firstLeaf + half, leafCount - half, segCount);
        const Box &a = lists.boxes[box.low], &b = lists.boxes[box.high];
        box.first = a.first;
        box.count = a.count + b.count;
        box.minX = std::min(a.minX, b.minX);
        box.minY = std::min(a.minY, b.minY);
        box.maxX = std::max(a.maxX, b.maxX);
        box.maxY = std::max(a.maxY, b.maxY);
    }
    lists.boxes.push_back(box);
    return static_cast<int32_t>(lists.boxes.size() - 1);
}

struct Candidate
{
    int32_t x0, y0, dx, dy;
    uint8_t direction;
    Seg *seg;
    int64_t position;
};

// The full cost of a candidate, or -1 when it has no segs on one of its sides or was
// stopped because it can no longer beat `best`.
int64_t CountCandidate(const SearchLists &lists, const Candidate &c, int64_t splitFactor,
                       const std::atomic<int64_t> &best, std::vector<int32_t> &queue)
{
    const int64_t x0 = c.x0, y0 = c.y0, dx = c.dx, dy = c.dy;
    int64_t right = 0, left = 0;
    int64_t splits = dx != 0 && dy != 0 ? 1 : 0;  // a diagonal partition costs one split
    auto passed = [&]() {
        int64_t cost = std::max(right, left) + splitFactor * splits;
        return ((cost << PositionBits) | c.position) > best.load(std::memory_order_relaxed);
    };
    queue.clear();
    queue.push_back(lists.root);
    for (size_t q = 0; q < queue.size(); q++)
    {
        const Box &box = lists.boxes[queue[q]];
        // The side products are linear in x and y, so the box's extremes lie at corners.
        int64_t lowest = ((dy >= 0 ? box.minX : box.maxX) - x0) * dy - ((dx >= 0 ? box.maxY : box.minY) - y0) * dx;
        int64_t highest = ((dy >= 0 ? box.maxX : box.minX) - x0) * dy - ((dx >= 0 ? box.minY : box.maxY) - y0) * dx;
        if (lowest > 0)
            right += box.count;
        else if (highest < 0)
            left += box.count;
        else if (box.low >= 0)
        {
            queue.push_back(box.low);
            queue.push_back(box.high);
            continue;
        }
        else
        {
            for (int32_t i = box.first; i < box.first + box.count; i++)
            {
                int64_t startSide = (lists.x1[i] - x0) * dy - (lists.y1[i] - y0) * dx;
                int64_t endSide = (lists.x2[i] - x0) * dy - (lists.y2[i] - y0) * dx;
                if ((startSide > 0 && endSide < 0) || (startSide < 0 && endSide > 0))
                {
                    int16_t x, y;
                    if (ComputeIntersection(c.seg, lists.seg[i], &x, &y))
                    {
                        splits++;
                        right++;
                        left++;
                    }
                    else if (startSide > 0)
                        right++;
                    else
                        left++;
                }
                else if (startSide > 0 || (startSide == 0 && endSide > 0))
                    right++;
                else if (startSide < 0 || (startSide == 0 && endSide < 0))
                    left++;
                else if (lists.direction[i] == c.direction)
                    right++;
                else
                    left++;
            }
        }
        if (passed())
            return -1;
    }
    if (right == 0 || left == 0)
        return -1;
    return std::max(right, left) + splitFactor * splits;
}

// The list's segs in spatial order, under their boxes.
void FillSearchLists(SearchLists &lists, const SegTable &table, const std::vector<int32_t> &spatialOrder)
{
    size_t n = spatialOrder.size();
    lists.x1.resize(n);
    lists.y1.resize(n);
    lists.x2.resize(n);
    lists.y2.resize(n);
    lists.direction.resize(n);
    lists.seg.resize(n);
    for (size_t i = 0; i < n; i++)
    {
        Seg *seg = table.segs[spatialOrder[i]];
        const Vertex s = Vertexes[seg->start], e = Vertexes[seg->end];
        lists.x1[i] = s.x;
        lists.y1[i] = s.y;
        lists.x2[i] = e.x;
        lists.y2[i] = e.y;
        lists.direction[i] = DirectionBits(e.x - s.x, e.y - s.y);
        lists.seg[i] = seg;
    }
    int32_t leaves = static_cast<int32_t>((n + LeafSize - 1) / LeafSize);
    lists.boxes.clear();
    lists.boxes.reserve(2 * static_cast<size_t>(leaves));
    lists.root = BuildBoxes(lists, 0, leaves, static_cast<int32_t>(n));
}

Candidate MakeCandidate(const SegTable &table, const std::vector<int32_t> &listOrder, int32_t position)
{
    Seg *seg = table.segs[listOrder[position]];
    const Vertex s = Vertexes[seg->start], e = Vertexes[seg->end];
    int32_t dx = e.x - s.x, dy = e.y - s.y;
    return {s.x, s.y, dx, dy, DirectionBits(dx, dy), seg, position};
}

// The list positions in the order they are counted: the candidates whose lines pass
// nearest the middle of the list first, then all others in list order.
std::vector<int32_t> CountingOrder(const SearchLists &lists, const SegTable &table, const std::vector<int32_t> &listOrder)
{
    const Box &all = lists.boxes[lists.root];
    double cx = (static_cast<double>(all.minX) + all.maxX) / 2, cy = (static_cast<double>(all.minY) + all.maxY) / 2;
    int32_t n = static_cast<int32_t>(listOrder.size());
    std::vector<std::pair<double, int32_t>> scored(static_cast<size_t>(n));
    for (int32_t p = 0; p < n; p++)
    {
        Candidate c = MakeCandidate(table, listOrder, p);
        double length = std::sqrt(static_cast<double>(c.dx) * c.dx + static_cast<double>(c.dy) * c.dy);
        double distance = length > 0 ? std::fabs((cx - c.x0) * c.dy - (cy - c.y0) * c.dx) / length : INFINITY;
        scored[static_cast<size_t>(p)] = {distance, p};
    }
    int32_t first = std::min(n, PromisingCandidates);
    std::nth_element(scored.begin(), scored.begin() + first, scored.end());
    std::sort(scored.begin(), scored.begin() + first);
    std::vector<int32_t> order;
    order.reserve(static_cast<size_t>(n));
    std::vector<bool> taken(static_cast<size_t>(n), false);
    for (int32_t k = 0; k < first; k++)
    {
        order.push_back(scored[static_cast<size_t>(k)].second);
        taken[static_cast<size_t>(scored[static_cast<size_t>(k)].second)] = true;
    }
    for (int32_t p = 0; p < n; p++)
        if (!taken[static_cast<size_t>(p)])
            order.push_back(p);
    return order;
}

// Morton code of a point of the map: the bits of x and y interleaved.
uint32_t Interleave(int32_t x, int32_t y)
{
    uint64_t bits = 0;
    uint32_t ux = static_cast<uint32_t>(x + 32768), uy = static_cast<uint32_t>(y + 32768);
    for (int b = 0; b < 16; b++)
        bits |= static_cast<uint64_t>(((ux >> b) & 1) | (((uy >> b) & 1) << 1)) << (2 * b);
    return static_cast<uint32_t>(bits);
}
}  // namespace

std::vector<int32_t> SpatialOrder(const SegTable &table, const std::vector<int32_t> &listOrder)
{
    std::vector<uint64_t> keyed(listOrder.size());
    for (size_t k = 0; k < listOrder.size(); k++)
    {
        const Seg *seg = table.segs[listOrder[k]];
        const Vertex s = Vertexes[seg->start], e = Vertexes[seg->end];
        keyed[k] = (static_cast<uint64_t>(Interleave((s.x + e.x) / 2, (s.y + e.y) / 2)) << 32) | k;
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<int32_t> order(listOrder.size());
    for (size_t k = 0; k < keyed.size(); k++)
        order[k] = listOrder[keyed[k] & 0xFFFFFFFFu];
    return order;
}

Seg *SearchPartition(SegTable &table, const std::vector<int32_t> &listOrder, const std::vector<int32_t> &spatialOrder)
{
    if (listOrder.empty())
        return nullptr;
    if (SplitFactor < 0)
    {
        // Link the list as it stands and let the plain rules decide.
        for (size_t k = 0; k + 1 < listOrder.size(); k++)
            table.segs[listOrder[k]]->next = table.segs[listOrder[k + 1]];
        table.segs[listOrder.back()]->next = nullptr;
        return ReferencePickNodeLine(table.segs[listOrder[0]]);
    }
    SearchLists lists;
    FillSearchLists(lists, table, spatialOrder);
    std::vector<int32_t> order = CountingOrder(lists, table, listOrder);
    std::atomic<int64_t> best{INT64_MAX};
    const int64_t splitFactor = SplitFactor;
    auto work = [&](size_t share, size_t shares) {
        std::vector<int32_t> queue;
        queue.reserve(lists.boxes.size());
        for (size_t k = share; k < order.size(); k += shares)
        {
            Candidate c = MakeCandidate(table, listOrder, order[k]);
            int64_t cost = CountCandidate(lists, c, splitFactor, best, queue);
            if (cost < 0)
                continue;
            int64_t key = (cost << PositionBits) | c.position;
            int64_t current = best.load();
            while (key < current && !best.compare_exchange_weak(current, key))
            {
            }
        }
    };
    if (static_cast<int32_t>(listOrder.size()) >= ThreadedListSize && std::thread::hardware_concurrency() >= 2)
    {
        std::thread helper(work, 1, 2);
        work(0, 2);
        helper.join();
    }
    else
        work(0, 1);
    int64_t found = best.load();
    if (found == INT64_MAX)
        return nullptr;
    return table.segs[listOrder[static_cast<size_t>(found & ((int64_t{1} << PositionBits) - 1))]];
}

Seg *PickNodeLine(Seg *segs)
{
    SegTable table;
    std::vector<int32_t> listOrder;
    for (Seg *seg = segs; seg != nullptr; seg = seg->next)
    {
        listOrder.push_back(static_cast<int32_t>(table.segs.size()));
        table.segs.push_back(seg);
    }
    return SearchPartition(table, listOrder, SpatialOrder(table, listOrder));
}
