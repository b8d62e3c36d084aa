// Choosing the partition seg of a list, fast and exactly as the plain rules choose it.
//
// The rules choose the candidate of lowest cost, and of those the earliest in the list. A
// candidate's partial cost never decreases while its segs are counted (for a split factor
// of 0 or more), so a candidate may be abandoned as soon as its partial cost, paired with
// its position, passes the best (cost, position) found so far: it can no longer win. That
// makes the order of counting free, and the search uses the freedom these ways:
// - candidates on one line (both ways round) are counted together: every seg lies on the
//   same side of all of them, up to the sense, and only crossings refused near a
//   candidate's own ends tell them apart, which is settled per candidate at the end;
// - a line is counted in two passes: the first counts each seg on the side of its start
//   and the crossings, in loops that run several segs at a time, and bounds the line's
//   cost from below; only a line that may still win settles its crossings in the second;
// - short lists (and the axis lines of lists under 1,024 segs) are counted seg after seg;
//   a long list's segs are counted group by group: runs of neighbouring segs sit under
//   bounding boxes (a tree of boxes over a spatial order), and a box that lies wholly on
//   one side of the line adds all its segs at once, largest boxes first;
// - the axis lines of a list of 64 segs or more are bounded before any is counted, and the
//   likely winners are counted first, so the best cost drops early and the others stop
//   sooner: in a short list the lines by their bounds, in a long one those of the lowest
//   bounds and those passing near the middle of the list;
// - the build plans a long list's left subtree on the other core while it builds the
//   right side (plan.cpp), and a long search's lines are counted by two threads in turn
//   whenever that core is free (second_core.cpp).
// A negative split factor lets a partial cost fall again; the plain rules then apply.
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <future>
#include <memory>
#include <numeric>
#include <system_error>

#include "level/level.h"
#include "nodes/nodes.h"
#include "nodes/partition_search.h"
#include "startup/options.h"

namespace
{
constexpr int32_t LeafSize = 8;
// A (cost, position) pair is one number: the cost above these bits, the position below.
constexpr int PositionBits = 20;
// No (cost, position) found: the list is convex.
constexpr int64_t NoPartition = INT64_MAX;
constexpr int32_t PromisingLines = 16;
// Lists at least this long have their axis lines bounded before any is counted.
constexpr int32_t BoundedListSize = 64;
// Lists shorter than this are counted seg after seg; longer ones box by box.
constexpr int32_t FlatListSize = 256;
// Lists shorter than this count their axis lines seg after seg.
constexpr int32_t AxisFlatListSize = 1024;
constexpr int32_t FlatBlock = 64;

uint8_t DirectionBits(int32_t dx, int32_t dy)
{
    return static_cast<uint8_t>((dx > 0 ? 1 : 0) | (dy > 0 ? 2 : 0));
}

// Builds the boxes: one per run of LeafSize segs, then pairs of neighbouring boxes under
// a box of their own, level by level up to a single root.
void BuildBoxes(SearchSpace &lists, int32_t segCount)
{
    std::vector<SegBox> &boxes = lists.boxes;
    boxes.clear();
    for (int32_t first = 0; first < segCount; first += LeafSize)
    {
        SegBox box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN, first, std::min(LeafSize, segCount - first), -1, -1};
        for (int32_t i = first; i < first + box.count; i++)
        {
            int32_t x1 = lists.x1[i], x2 = lists.x2[i], y1 = lists.y1[i], y2 = lists.y2[i];
            box.minX = std::min(box.minX, std::min(x1, x2));
            box.maxX = std::max(box.maxX, std::max(x1, x2));
            box.minY = std::min(box.minY, std::min(y1, y2));
            box.maxY = std::max(box.maxY, std::max(y1, y2));
        }
        boxes.push_back(box);
    }
    size_t levelStart = 0, levelEnd = boxes.size();
    while (levelEnd - levelStart > 1)
    {
        for (size_t k = levelStart; k < levelEnd; k += 2)
        {
            if (k + 1 == levelEnd)
            {
                boxes.push_back(boxes[k]);  // the odd one out moves up unchanged
                continue;
            }
            const SegBox a = boxes[k], b = boxes[k + 1];
            boxes.push_back({std::min(a.minX, b.minX), std::min(a.minY, b.minY), std::max(a.maxX, b.maxX),
                             std::max(a.maxY, b.maxY), a.first, a.count + b.count, static_cast<int32_t>(k),
                             static_cast<int32_t>(k + 1)});
        }
        levelStart = levelEnd;
        levelEnd = boxes.size();
    }
    lists.root = static_cast<int32_t>(boxes.size() - 1);
}

// One candidate of a line.
struct Member
{
    int32_t position;
    int8_t sense;
    uint8_t direction;
    int32_t x1, y1, x2, y2;
};

// The candidates of the list that lie on one line.
struct LineGroup
{
    SegLine line;
    int32_t firstMember, memberCount;
    int32_t position;    // of the earliest member
    int64_t leastCost;   // no member costs less (0 when not worked out)
};

// A crossing whose split point lies near the end of some member of the line: the members
// decide it each for themselves.
struct Crossing
{
    bool startPositive;
    int32_t x, y;
};

// What a thread needs while counting.
struct Scratch
{
    std::vector<int32_t> queue;
    std::vector<Crossing> crossings;
};

bool NearMember(const Member &m, int32_t x, int32_t y)
{
    return NearPoint(x, y, m.x1, m.y1) || NearPoint(x, y, m.x2, m.y2);
}

void OfferKey(std::atomic<int64_t> &best, int64_t key)
{
    int64_t current = best.load();
    while (key < current && !best.compare_exchange_weak(current, key))
    {
    }
}

// Lines of most levels run along an axis; their side tests are then one subtraction.
enum LineKind
{
    AnyLine,
    VerticalLine,    // x = c
    HorizontalLine,  // y = c
};

template <LineKind Kind>
inline int64_t LineSide(int64_t a, int64_t b, int64_t c, int64_t x, int64_t y)
{
    if constexpr (Kind == VerticalLine)
        return x - c;
    else if constexpr (Kind == HorizontalLine)
        return y - c;
    else
        return a * x + b * y - c;
}

// A seg that crosses the line, its start on the positive side or not: refused for every
// member when the point is off the map or near one of its own ends, split for every member
// when the point is near no member's end, and otherwise left for the members to decide.
struct CrossingTally
{
    int64_t refusedPositive = 0, refusedNegative = 0, splits = 0;
    int64_t openPositive = 0, openNegative = 0;  // left to the members, by the side of their start

    // No member can do better than this, with `positive` and `negative` the segs counted on
    // each side so far: every open crossing adds at least one seg to the side of its start.
    int64_t Bound(int64_t positive, int64_t negative, int64_t diagonal, int64_t splitFactor) const
    {
        return std::max(positive + refusedPositive + openPositive, negative + refusedNegative + openNegative) +
               splits + splitFactor * (diagonal + splits);
    }
};

template <LineKind Kind>
inline void SettleCrossing(const LineGroup &group, const Member *members, int32_t adx, int32_t ady, int32_t sx,
                           int32_t sy, int32_t ex, int32_t ey, int64_t startSide, int64_t endSide,
                           CrossingTally &tally, Scratch &scratch)
{
    const bool startPositive = startSide > 0;
    int32_t x, y;
    bool found;
    if constexpr (Kind == AnyLine)
    {
        // The point where the seg meets the line, from how far each end lies from it: within
        // a unit of the point CrossingPoint gives (which truncates it). A crossing more than
        // a unit and the margin away from every end that could refuse it is split, and its
        // point need not be worked out exactly.
        const double along = static_cast<double>(startSide) / static_cast<double>(startSide - endSide);
        const double px = sx + along * (ex - sx), py = sy + along * (ey - sy);
        auto far = [&](int32_t qx, int32_t qy) {
            return std::fabs(px - qx) > SplitMargin + 2 || std::fabs(py - qy) > SplitMargin + 2;
        };
        bool clear = far(sx, sy) && far(ex, ey);
        for (int32_t m = 0; clear && m < group.memberCount; m++)
            clear = far(members[m].x1, members[m].y1) && far(members[m].x2, members[m].y2);
        if (clear)
        {
            tally.splits++;
            return;
        }
        const Vertex s{static_cast<int16_t>(sx), static_cast<int16_t>(sy)};
        const Vertex e{static_cast<int16_t>(ex), static_cast<int16_t>(ey)};
        found = CrossingPoint(members[0].x1, members[0].y1, adx, ady, s, e, &x, &y);
    }
    else
    {
        // CrossingPoint's quotient on an axis line, with the common factor taken out: the
        // seg crosses the line, so it is not parallel and the point lies on the map. Both
        // quotients are the same rational number, so they round to the same double.
        const double at = Kind == VerticalLine ? members[0].x1 : members[0].y1;
        const double bx = sx, by = sy, bdx = ex - sx, bdy = ey - sy;
        if constexpr (Kind == VerticalLine)
        {
            x = static_cast<int32_t>(at);
            y = static_cast<int32_t>(std::trunc((by * bdx + bdy * (at - bx)) / bdx));
        }
        else
        {
            x = static_cast<int32_t>(std::trunc((bx * bdy + bdx * (at - by)) / bdy));
            y = static_cast<int32_t>(at);
        }
        found = true;
    }
    found = found && !NearPoint(x, y, sx, sy) && !NearPoint(x, y, ex, ey);
    bool open = false;
    for (int32_t m = 0; found && m < group.memberCount && !open; m++)
        open = NearMember(members[m], x, y);
    if (!found)
        (startPositive ? tally.refusedPositive : tally.refusedNegative)++;
    else if (!open)
        tally.splits++;
    else
    {
        (startPositive ? tally.openPositive : tally.openNegative)++;
        scratch.crossings.push_back({startPositive, x, y});
    }
}

// Works out each member's cost from the line's tallies and offers its (cost, position).
void OfferMembers(const LineGroup &group, const Member *members, int64_t splitFactor, int64_t positive,
                  int64_t negative, const CrossingTally &tally, const int64_t onLine[4], std::atomic<int64_t> &best,
                  const Scratch &scratch)
{
    const int64_t diagonal = group.line.a != 0 && group.line.b != 0 ? 1 : 0;  // costs one split
    int64_t allOnLine = onLine[0] + onLine[1] + onLine[2] + onLine[3];
    for (int32_t m = 0; m < group.memberCount; m++)
    {
        const Member &member = members[m];
        int64_t plus = positive + tally.refusedPositive, minus = negative + tally.refusedNegative,
                split = tally.splits;
        for (const Crossing &crossing : scratch.crossings)
        {
            if (!NearMember(member, crossing.x, crossing.y))
                split++;
            else if (crossing.startPositive)
                plus++;
            else
                minus++;
        }
        // A seg on the line goes right when it runs the member's way.
        int64_t right = (member.sense > 0 ? plus : minus) + onLine[member.direction] + split;
        int64_t left = (member.sense > 0 ? minus : plus) + (allOnLine - onLine[member.direction]) + split;
        if (right == 0 || left == 0)
            continue;
        int64_t cost = std::max(right, left) + splitFactor * (diagonal + split);
        OfferKey(best, (cost << PositionBits) | member.position);
    }
}

// Counts the segs from `begin` to `end` by the side of their start (of their end when the
// start lies on the line), and those that cross the line. The loops are written to run
// several segs at a time.
template <LineKind Kind>
inline void CountSides(const SearchSpace &lists, const SegLine &line, int32_t begin, int32_t end, int32_t &plus,
                       int32_t &minus, int32_t &crossing)
{
    if constexpr (Kind == AnyLine)
    {
        // Every product and sum is an integer under 2^35, which a double holds exactly, and
        // the sign of a product of two of them is the sign of the exact product.
        const double *fx1 = lists.fx1.data(), *fy1 = lists.fy1.data(), *fx2 = lists.fx2.data(),
                     *fy2 = lists.fy2.data();
        const double fa = static_cast<double>(line.a), fb = static_cast<double>(line.b),
                     fc = static_cast<double>(line.c);
        double plusHere = 0, minusHere = 0, crossingHere = 0;
        for (int32_t i = begin; i < end; i++)
        {
            double startSide = fa * fx1[i] + fb * fy1[i] - fc, endSide = fa * fx2[i] + fb * fy2[i] - fc;
            double side = startSide != 0 ? startSide : endSide;
            plusHere += side > 0 ? 1.0 : 0.0;
            minusHere += side < 0 ? 1.0 : 0.0;
            crossingHere += startSide * endSide < 0 ? 1.0 : 0.0;
        }
        plus += static_cast<int32_t>(plusHere);
        minus += static_cast<int32_t>(minusHere);
        crossing += static_cast<int32_t>(crossingHere);
    }
    else
    {
        // x = c or y = c with c on the map: the differences fit 32 bits.
        const int32_t *from = Kind == VerticalLine ? lists.x1.data() : lists.y1.data();
        const int32_t *to = Kind == VerticalLine ? lists.x2.data() : lists.y2.data();
        const int32_t at = static_cast<int32_t>(line.c);
        int32_t plusHere = 0, minusHere = 0, crossingHere = 0;
        for (int32_t i = begin; i < end; i++)
        {
            int32_t startSide = from[i] - at, endSide = to[i] - at;
            int32_t side = startSide != 0 ? startSide : endSide;
            plusHere += side > 0;
            minusHere += side < 0;
            crossingHere += ((startSide > 0) & (endSide < 0)) | ((startSide < 0) & (endSide > 0));
        }
        plus += plusHere;
        minus += minusHere;
        crossing += crossingHere;
    }
}

// The segs on a line: the members, by direction, and any seg of length 0 lying on it, which
// has no direction (0).
inline void CountOnLine(const LineGroup &group, const Member *members, int64_t onTotal, int64_t onLine[4])
{
    onLine[0] = onTotal - group.memberCount;
    onLine[1] = onLine[2] = onLine[3] = 0;
    for (int32_t m = 0; m < group.memberCount; m++)
        onLine[members[m].direction]++;
}

// Counts the segs of a long list against a line box by box and offers each member's
// (cost, position) to `best`. Stops as soon as no member can beat `best`.
template <LineKind Kind>
void CountLine(const SearchSpace &lists, const LineGroup &group, const Member *members, int64_t splitFactor,
               std::atomic<int64_t> &best, Scratch &scratch)
{
    const int64_t a = group.line.a, b = group.line.b, c = group.line.c;
    const Member &first = members[0];
    const int32_t adx = first.x2 - first.x1, ady = first.y2 - first.y1;
    const int64_t diagonal = a != 0 && b != 0 ? 1 : 0;  // a diagonal partition costs one split
    // Segs by the sign of a x + b y - c: wholly positive, wholly negative; on the line by
    // direction; crossings refused for every member, by the side of their start; crossings
    // split for every member; and crossings that some member may refuse.
    int64_t positive = 0, negative = 0, crossings = 0;
    CrossingTally tally;
    scratch.crossings.clear();
    // Whether no member can beat `best` any more.
    auto passed = [&]() {
        int64_t bound = tally.Bound(positive, negative, diagonal, splitFactor);
        return ((bound << PositionBits) | group.position) > best.load(std::memory_order_relaxed);
    };
    // The arrays are read through plain pointers: the counting writes nothing they hold.
    const int32_t *x1 = lists.x1.data(), *y1 = lists.y1.data(), *x2 = lists.x2.data(), *y2 = lists.y2.data();
    const SegBox *boxes = lists.boxes.data();
    // Each box enters the queue at most once.
    if (scratch.queue.size() < lists.boxes.size())
        scratch.queue.resize(lists.boxes.size());
    int32_t *queue = scratch.queue.data();
    size_t queued = 0;
    queue[queued++] = lists.root;
    for (size_t q = 0; q < queued; q++)
    {
        const SegBox &box = boxes[queue[q]];
        // The line's function is linear, so the box's extremes lie at corners.
        int64_t lowest = LineSide<Kind>(a, b, c, a >= 0 ? box.minX : box.maxX, b >= 0 ? box.minY : box.maxY);
        int64_t highest = LineSide<Kind>(a, b, c, a >= 0 ? box.maxX : box.minX, b >= 0 ? box.maxY : box.minY);
        if (lowest > 0)
            positive += box.count;
        else if (highest < 0)
            negative += box.count;
        else if (box.low >= 0)
        {
            queue[queued++] = box.low;
            queue[queued++] = box.high;
            continue;
        }
        else
        {
            // A leaf: its segs counted as in a short list, its crossings settled one by one.
            int32_t plus = 0, minus = 0, crossing = 0;
            CountSides<Kind>(lists, group.line, box.first, box.first + box.count, plus, minus, crossing);
            positive += plus;
            negative += minus;
            for (int32_t i = box.first; crossing > 0; i++)
            {
                int64_t startSide = LineSide<Kind>(a, b, c, x1[i], y1[i]);
                int64_t endSide = LineSide<Kind>(a, b, c, x2[i], y2[i]);
                if ((startSide ^ endSide) >= 0 || startSide == 0 || endSide == 0)
                    continue;
                crossing--;
                crossings++;
                (startSide > 0 ? positive : negative)--;
                SettleCrossing<Kind>(group, members, adx, ady, x1[i], y1[i], x2[i], y2[i], startSide, endSide, tally, scratch);
            }
        }
        if (passed())
            return;
    }
    int64_t onLine[4];
    CountOnLine(group, members, static_cast<int64_t>(lists.x1.size()) - positive - negative - crossings, onLine);
    OfferMembers(group, members, splitFactor, positive, negative, tally, onLine, best, scratch);
}

// Counts the segs of a short list against a line one after another. A first pass counts
// every seg on the side of its start (of its end when the start lies on the line) and the
// segs that cross: each crossing adds one seg to the side of its start whatever becomes of
// it, so the pass bounds every member's cost from below, and when nothing crosses it is
// the whole count. The segs on the line are the members and any seg of length 0 lying on
// it. Only a line that may still win settles its crossings, in a second pass.
template <LineKind Kind>
void CountLineFlat(const SearchSpace &lists, const LineGroup &group, const Member *members, int64_t splitFactor,
                   std::atomic<int64_t> &best, Scratch &scratch)
{
    const int64_t a = group.line.a, b = group.line.b, c = group.line.c;
    const int32_t n = static_cast<int32_t>(lists.x1.size());
    const int32_t *x1 = lists.x1.data(), *y1 = lists.y1.data(), *x2 = lists.x2.data(), *y2 = lists.y2.data();
    const int64_t diagonal = a != 0 && b != 0 ? 1 : 0;
    int32_t plus = 0, minus = 0, crossing = 0;
    // The segs go by blocks, and the line is given up as soon as the counts so far bound it
    // out.
    for (int32_t blockStart = 0; blockStart < n; blockStart += FlatBlock)
    {
        CountSides<Kind>(lists, group.line, blockStart, std::min(n, blockStart + FlatBlock), plus, minus, crossing);
        int64_t bound = std::max(plus, minus) + splitFactor * diagonal;
        if (((bound << PositionBits) | group.position) > best.load(std::memory_order_relaxed))
            return;
    }
    int64_t onLine[4];
    CountOnLine(group, members, n - plus - minus, onLine);
    int64_t positive = plus, negative = minus;
    CrossingTally tally;
    scratch.crossings.clear();
    if (crossing > 0)
    {
        const int32_t adx = members[0].x2 - members[0].x1, ady = members[0].y2 - members[0].y1;
        for (int32_t i = 0; crossing > 0; i++)
        {
            int64_t startSide = LineSide<Kind>(a, b, c, x1[i], y1[i]);
            int64_t endSide = LineSide<Kind>(a, b, c, x2[i], y2[i]);
            if ((startSide ^ endSide) >= 0 || startSide == 0 || endSide == 0)
                continue;
            crossing--;
            // The first pass counted it on the side of its start.
            (startSide > 0 ? positive : negative)--;
            SettleCrossing<Kind>(group, members, adx, ady, x1[i], y1[i], x2[i], y2[i], startSide, endSide, tally, scratch);
            // The crossings not yet settled still count on the side of their start.
            int64_t least = tally.Bound(positive, negative, diagonal, splitFactor);
            if (((least << PositionBits) | group.position) > best.load(std::memory_order_relaxed))
                return;
        }
    }
    OfferMembers(group, members, splitFactor, positive, negative, tally, onLine, best, scratch);
}

// The list's segs with their ends side by side and the box round them all; a long list in
// spatial order under its boxes, a short one as given.
void FillSearchLists(SearchSpace &lists, const SegTable &table, const std::vector<int32_t> &order, bool flat,
                     bool diagonal)
{
    size_t n = order.size();
    lists.x1.resize(n);
    lists.y1.resize(n);
    lists.x2.resize(n);
    lists.y2.resize(n);
    lists.flat = flat;
    int32_t minX = INT32_MAX, minY = INT32_MAX, maxX = INT32_MIN, maxY = INT32_MIN;
    const SegEnds *ends = table.ends.data();
    for (size_t i = 0; i < n; i++)
    {
        const SegEnds seg = ends[order[i]];
        lists.x1[i] = seg.x1;
        lists.y1[i] = seg.y1;
        lists.x2[i] = seg.x2;
        lists.y2[i] = seg.y2;
        minX = std::min(minX, static_cast<int32_t>(std::min(seg.x1, seg.x2)));
        maxX = std::max(maxX, static_cast<int32_t>(std::max(seg.x1, seg.x2)));
        minY = std::min(minY, static_cast<int32_t>(std::min(seg.y1, seg.y2)));
        maxY = std::max(maxY, static_cast<int32_t>(std::max(seg.y1, seg.y2)));
    }
    lists.minX = minX;
    lists.minY = minY;
    lists.maxX = maxX;
    lists.maxY = maxY;
    // Only diagonal lines count with these.
    if (diagonal)
    {
        for (std::vector<double> *to : {&lists.fx1, &lists.fy1, &lists.fx2, &lists.fy2})
            to->resize(n);
        for (size_t i = 0; i < n; i++)
        {
            lists.fx1[i] = lists.x1[i];
            lists.fy1[i] = lists.y1[i];
            lists.fx2[i] = lists.x2[i];
            lists.fy2[i] = lists.y2[i];
        }
    }
    if (flat)
        return;
    BuildBoxes(lists, static_cast<int32_t>(n));
}

// The candidates of the list gathered by line, lines in the order of their first member.
// A seg of length 0 lies on no line and is no candidate.
void GroupByLine(SegTable &table, const std::vector<int32_t> &listOrder, std::vector<LineGroup> &groups,
                 std::vector<Member> &members, std::vector<int32_t> &groupOf)
{
    SearchSpace &space = table.space;
    if (space.lineStamp.size() < table.lines.size())
    {
        space.lineStamp.resize(table.lines.size(), 0);
        space.groupOfLine.resize(table.lines.size(), -1);
    }
    space.stamp++;
    groupOf.resize(listOrder.size());
    int32_t candidates = 0;
    for (size_t p = 0; p < listOrder.size(); p++)
    {
        int32_t line = table.line[listOrder[p]];
        groupOf[p] = -1;
        if (line < 0)
            continue;
        int32_t g = space.lineStamp[line] == space.stamp ? space.groupOfLine[line] : -1;
        if (g < 0)
        {
            g = static_cast<int32_t>(groups.size());
            groups.push_back({table.lines[line], 0, 0, static_cast<int32_t>(p), 0});
            space.groupOfLine[line] = g;
            space.lineStamp[line] = space.stamp;
        }
        groups[g].memberCount++;
        groupOf[p] = g;
        candidates++;
    }
    int32_t next = 0;
    for (LineGroup &group : groups)
    {
        group.firstMember = next;
        next += group.memberCount;
        group.memberCount = 0;
    }
    members.resize(static_cast<size_t>(candidates));
    for (size_t p = 0; p < listOrder.size(); p++)
    {
        if (groupOf[p] < 0)
            continue;
        LineGroup &group = groups[groupOf[p]];
        const SegEnds seg = table.ends[listOrder[p]];
        members[group.firstMember + group.memberCount++] = {static_cast<int32_t>(p), table.sense[listOrder[p]],
                                                            seg.direction, seg.x1, seg.y1, seg.x2, seg.y2};
    }
}

// The segs wholly on each side of an axis line bound its cost from below: the larger side
// holds at least those of them, whatever the crossings and the segs on the line do. The
// ends of the segs are counted in buckets along each axis (a power of two units wide, about
// as many buckets as segs); the segs whose lowest end lies in a bucket above the line's,
// and those whose highest end lies in one below, are surely wholly on their side. So every
// axis line of the list is bounded at the cost of a look-up, and a line whose bound passes
// the best found so far is never counted.
void BoundAxisLines(const SearchSpace &lists, std::vector<LineGroup> &groups, std::vector<int32_t> &counts)
{
    constexpr int32_t MostBuckets = 4096;
    const int32_t n = static_cast<int32_t>(lists.x1.size());
    int32_t buckets = 1;
    while (buckets < n && buckets < MostBuckets)
        buckets *= 2;
    const int32_t loX = lists.minX, loY = lists.minY;
    int shiftX = 0, shiftY = 0;
    while (((lists.maxX - loX) >> shiftX) >= buckets)
        shiftX++;
    while (((lists.maxY - loY) >> shiftY) >= buckets)
        shiftY++;
    // Per axis, lowsUpTo[b]: segs whose lowest end lies in bucket b or before; highsBelow[b]:
    // segs whose highest end lies before bucket b. Both axes are counted in one pass.
    const size_t span = 2 * static_cast<size_t>(buckets) + 1;
    counts.assign(2 * span, 0);
    int32_t *lowsUpToX = counts.data(), *highsBelowX = lowsUpToX + buckets;
    int32_t *lowsUpToY = counts.data() + span, *highsBelowY = lowsUpToY + buckets;
    const int32_t *x1 = lists.x1.data(), *y1 = lists.y1.data(), *x2 = lists.x2.data(), *y2 = lists.y2.data();
    for (int32_t i = 0; i < n; i++)
    {
        lowsUpToX[(std::min(x1[i], x2[i]) - loX) >> shiftX]++;
        highsBelowX[((std::max(x1[i], x2[i]) - loX) >> shiftX) + 1]++;
        lowsUpToY[(std::min(y1[i], y2[i]) - loY) >> shiftY]++;
        highsBelowY[((std::max(y1[i], y2[i]) - loY) >> shiftY) + 1]++;
    }
    for (int32_t b = 1; b < buckets; b++)
    {
        lowsUpToX[b] += lowsUpToX[b - 1];
        highsBelowX[b] += highsBelowX[b - 1];
        lowsUpToY[b] += lowsUpToY[b - 1];
        highsBelowY[b] += highsBelowY[b - 1];
    }
    for (LineGroup &group : groups)
    {
        const SegLine &line = group.line;
        // x = c has (a, b) = (1, 0), y = c has (0, 1).
        const bool vertical = line.a == 1 && line.b == 0, horizontal = line.a == 0 && line.b == 1;
        if (!vertical && !horizontal)
            continue;
        const int32_t lo = vertical ? loX : loY, hi = vertical ? lists.maxX : lists.maxY;
        const int shift = vertical ? shiftX : shiftY;
        const int32_t *lowsUpTo = vertical ? lowsUpToX : lowsUpToY, *highsBelow = vertical ? highsBelowX : highsBelowY;
        int64_t above = 0, below = 0;
        if (line.c < lo)
            above = n;
        else if (line.c > hi)
            below = n;
        else
        {
            int64_t b = (line.c - lo) >> shift;
            above = n - lowsUpTo[b];
            below = highsBelow[b];
        }
        group.leastCost = std::max(above, below);
    }
}

// The lines in the order they are counted: the most promising first (the axis lines of
// the lowest bounds, then those passing nearest the middle of the list), then all others
// in list order.
void CountingOrder(const SearchSpace &lists, const std::vector<LineGroup> &groups, std::vector<int32_t> &order,
                   std::vector<uint8_t> &taken)
{
    constexpr double UnboundedScore = 1e12;
    double cx = (static_cast<double>(lists.minX) + lists.maxX) / 2, cy = (static_cast<double>(lists.minY) + lists.maxY) / 2;
    int32_t n = static_cast<int32_t>(groups.size());
    order.resize(static_cast<size_t>(n));
    if (n <= PromisingLines)
    {
        // Every line is counted early anyway.
        std::iota(order.begin(), order.end(), 0);
        return;
    }
    // The most promising lines, kept sorted as they are found: few lines ever enter.
    std::pair<double, int32_t> promising[PromisingLines];
    int32_t kept = 0;
    for (int32_t g = 0; g < n; g++)
    {
        const SegLine &line = groups[g].line;
        // The square of the distance orders the lines as the distance does; an axis line's
        // (a, b) has length 1.
        double offset = line.a * cx + line.b * cy - line.c;
        double squared = offset * offset;
        if (line.a != 0 && line.b != 0)
            squared /= static_cast<double>(line.a) * line.a + static_cast<double>(line.b) * line.b;
        // A bounded line whose bound is low splits the list most evenly of all; lines
        // without a bound follow by their distance from the middle.
        double score = groups[g].leastCost > 0 ? static_cast<double>(groups[g].leastCost) : UnboundedScore + squared;
        std::pair<double, int32_t> entry{score, g};
        if (kept == PromisingLines && !(entry < promising[PromisingLines - 1]))
            continue;
        int32_t at = kept < PromisingLines ? kept++ : PromisingLines - 1;
        for (; at > 0 && entry < promising[at - 1]; at--)
            promising[at] = promising[at - 1];
        promising[at] = entry;
    }
    taken.assign(static_cast<size_t>(n), 0);
    size_t next = 0;
    for (int32_t k = 0; k < kept; k++)
    {
        order[next++] = promising[k].second;
        taken[static_cast<size_t>(promising[k].second)] = 1;
    }
    for (int32_t g = 0; g < n; g++)
        if (!taken[static_cast<size_t>(g)])
            order[next++] = g;
}

// The lines of a short list in the order they are counted: the bounded ones by their
// bounds, lowest first (a counting sort, ties in list order), then the others in list order.
void BoundOrder(const std::vector<LineGroup> &groups, std::vector<int32_t> &order, std::vector<int32_t> &counts)
{
    const int32_t n = static_cast<int32_t>(groups.size());
    order.clear();
    int64_t most = 0;
    for (const LineGroup &group : groups)
        most = std::max(most, group.leastCost);
    if (most == 0)
    {
        order.resize(static_cast<size_t>(n));
        std::iota(order.begin(), order.end(), 0);
        return;
    }
    counts.assign(static_cast<size_t>(most) + 2, 0);
    for (const LineGroup &group : groups)
        if (group.leastCost > 0)
            counts[static_cast<size_t>(group.leastCost) + 1]++;
    for (size_t k = 1; k < counts.size(); k++)
        counts[k] += counts[k - 1];
    order.resize(static_cast<size_t>(n));
    int32_t next = counts.back();
    for (int32_t g = 0; g < n; g++)
    {
        if (groups[g].leastCost > 0)
            order[static_cast<size_t>(counts[static_cast<size_t>(groups[g].leastCost)]++)] = g;
        else
            order[static_cast<size_t>(next++)] = g;
    }
}

// The place of a point of the map along a Hilbert curve through the whole map: points near
// each other along the curve are near each other on the map, and the curve never jumps, so
// runs of neighbouring segs make small boxes. The curve is followed a bit of each coordinate
// at a time: in each quadrant the rest of the curve is the whole curve turned (x and y
// swapped) and perhaps mirrored (both complemented), which is the state below; a table
// gives, for a state and the quadrant's two bits, the quadrant's place and the next state.
uint32_t HilbertPlace(int32_t pointX, int32_t pointY)
{
    // Index: state * 4 + x bit * 2 + y bit, state bit 0 swapped, bit 1 mirrored. Entry: the
    // place (two bits) and the next state above them.
    static constexpr auto Step = []() {
        std::array<uint8_t, 16> step{};
        for (uint32_t state = 0; state < 4; state++)
            for (uint32_t bx = 0; bx < 2; bx++)
                for (uint32_t by = 0; by < 2; by++)
                {
                    uint32_t swapped = state & 1, mirrored = state >> 1;
                    uint32_t rx = (swapped != 0 ? by : bx) ^ mirrored, ry = (swapped != 0 ? bx : by) ^ mirrored;
                    // In the quadrants of the lower half the curve turns, and mirrors as
                    // well on the right.
                    uint32_t next = ry == 0 ? (swapped ^ 1) | (mirrored ^ rx) << 1 : state;
                    step[state * 4 + bx * 2 + by] = static_cast<uint8_t>(((3 * rx) ^ ry) | next << 2);
                }
        return step;
    }();
    // Two steps at once. Index: state * 16 + two x bits * 4 + two y bits. Entry: the places
    // of both steps (four bits) and the state after them above.
    static constexpr auto DoubleStep = []() {
        std::array<uint8_t, 64> steps{};
        for (uint32_t state = 0; state < 4; state++)
            for (uint32_t xs = 0; xs < 4; xs++)
                for (uint32_t ys = 0; ys < 4; ys++)
                {
                    uint32_t first = Step[state * 4 + (xs >> 1) * 2 + (ys >> 1)];
                    uint32_t second = Step[(first >> 2) * 4 + (xs & 1) * 2 + (ys & 1)];
                    steps[state * 16 + xs * 4 + ys] = static_cast<uint8_t>((first & 3) << 2 | (second & 3) | (second >> 2) << 4);
                }
        return steps;
    }();
    uint32_t x = static_cast<uint32_t>(pointX + 32768), y = static_cast<uint32_t>(pointY + 32768);
    uint32_t place = 0, state = 0;
    for (int bit = 14; bit >= 0; bit -= 2)
    {
        uint32_t entry = DoubleStep[state * 16 + ((x >> bit) & 3) * 4 + ((y >> bit) & 3)];
        place = place << 4 | (entry & 15);
        state = entry >> 4;
    }
    return place;
}
}  // namespace

// The number of a line in the table, the line added when it is new. The numbers sit in an
// open-addressed table of slots (a power of two, at most half full) at the line's hash.
static size_t LineSlot(const SegLine &line, size_t slotCount)
{
    // Lines of a level often lie on a grid; the hash is stirred so that its low bits differ.
    uint64_t h = SegLineHash()(line);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDu;
    h ^= h >> 33;
    return static_cast<size_t>(h) & (slotCount - 1);
}

static int32_t LineNumber(SegTable &table, const SegLine &line)
{
    std::vector<int32_t> &slots = table.lineSlots;
    if (2 * (table.lines.size() + 1) > slots.size())
    {
        slots.assign(std::max<size_t>(64, 2 * slots.size()), -1);
        for (size_t number = 0; number < table.lines.size(); number++)
        {
            size_t slot = LineSlot(table.lines[number], slots.size());
            while (slots[slot] >= 0)
                slot = (slot + 1) & (slots.size() - 1);
            slots[slot] = static_cast<int32_t>(number);
        }
    }
    size_t slot = LineSlot(line, slots.size());
    while (slots[slot] >= 0)
    {
        if (table.lines[static_cast<size_t>(slots[slot])] == line)
            return slots[slot];
        slot = (slot + 1) & (slots.size() - 1);
    }
    slots[slot] = static_cast<int32_t>(table.lines.size());
    table.lines.push_back(line);
    return slots[slot];
}

void PlaceEnds(SegTable &table, int32_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    int64_t dx = x2 - x1, dy = y2 - y1;
    table.ends[id] = {x1, y1, x2, y2, DirectionBits(x2 - x1, y2 - y1)};
    if (dx == 0 && dy == 0)
    {
        table.line[id] = -1;
        table.sense[id] = 1;
        return;
    }
    // An axis line needs no division: its direction is (1, 0) or (0, 1) either way round.
    SegLine line{0, 0, 0};
    if (dx == 0)
        line = {dy > 0 ? 1 : -1, 0, 0};
    else if (dy == 0)
        line = {0, dx > 0 ? -1 : 1, 0};
    else
    {
        int64_t divisor = std::gcd(dx, dy);
        line = {dy / divisor, -dx / divisor, 0};
    }
    int8_t sense = 1;
    if (line.a < 0 || (line.a == 0 && line.b < 0))
    {
        line.a = -line.a;
        line.b = -line.b;
        sense = -1;
    }
    line.c = line.a * x1 + line.b * y1;
    table.line[id] = LineNumber(table, line);
    table.sense[id] = sense;
}

void PlaceOnLine(SegTable &table, int32_t id)
{
    const Seg *seg = table.segs[id];
    const Vertex s = Vertexes[seg->start], e = Vertexes[seg->end];
    PlaceEnds(table, id, s.x, s.y, e.x, e.y);
}

int32_t AddToSegTable(SegTable &table, Seg *seg)
{
    int32_t id = AddEndsToSegTable(table, 0, 0, 0, 0);
    table.segs[id] = seg;
    PlaceOnLine(table, id);
    return id;
}

int32_t AddEndsToSegTable(SegTable &table, int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    int32_t id = static_cast<int32_t>(table.segs.size());
    table.segs.push_back(nullptr);
    table.ends.push_back({});
    table.line.push_back(-1);
    table.sense.push_back(1);
    PlaceEnds(table, id, x1, y1, x2, y2);
    return id;
}

std::vector<int32_t> SpatialOrder(const SegTable &table, const std::vector<int32_t> &listOrder)
{
    // The ids sorted by their places, a byte of the place at a time from the lowest; each
    // round keeps the order of the one before among equal bytes, so ids of equal places stay
    // in list order.
    const size_t n = listOrder.size();
    std::vector<uint32_t> places(n), placesSorted(n);
    std::vector<int32_t> order(listOrder), sorted(n);
    for (size_t k = 0; k < n; k++)
    {
        const SegEnds seg = table.ends[listOrder[k]];
        places[k] = HilbertPlace((seg.x1 + seg.x2) / 2, (seg.y1 + seg.y2) / 2);
    }
    for (int shift = 0; shift < 32; shift += 8)
    {
        size_t starts[257] = {};
        for (uint32_t place : places)
            starts[((place >> shift) & 0xFF) + 1]++;
        for (int b = 1; b <= 256; b++)
            starts[b] += starts[b - 1];
        for (size_t k = 0; k < n; k++)
        {
            size_t to = starts[(places[k] >> shift) & 0xFF]++;
            placesSorted[to] = places[k];
            sorted[to] = order[k];
        }
        places.swap(placesSorted);
        order.swap(sorted);
    }
    return order;
}

// Everything one search counts with, copied out of the table and the level, so that it
// can run while the level changes elsewhere.
struct SearchJob
{
    SearchSpace lists;
    std::vector<LineGroup> groups;
    std::vector<Member> members;
    std::vector<int32_t> order;
    std::vector<int32_t> groupOf;
    std::vector<int32_t> bucketCounts;
    std::vector<uint8_t> taken;
    int64_t splitFactor;
};

namespace
{
// Copies the list's segs and candidates into the job, which then reads nothing else.
void PrepareJob(SearchJob &job, SegTable &table, const std::vector<int32_t> &listOrder,
                const std::vector<int32_t> &spatialOrder)
{
    bool flat = static_cast<int32_t>(listOrder.size()) < FlatListSize;
    job.groups.clear();
    job.members.clear();
    GroupByLine(table, listOrder, job.groups, job.members, job.groupOf);
    bool diagonal = false;
    for (const LineGroup &group : job.groups)
        diagonal = diagonal || (group.line.a != 0 && group.line.b != 0);
    FillSearchLists(job.lists, table, flat ? listOrder : spatialOrder, flat, diagonal);
    if (static_cast<int32_t>(listOrder.size()) >= BoundedListSize)
        BoundAxisLines(job.lists, job.groups, job.bucketCounts);
    // A short list gains most from counting its lines by their bounds; a long one also
    // from lines near its middle early.
    if (flat)
        BoundOrder(job.groups, job.order, job.bucketCounts);
    else
        CountingOrder(job.lists, job.groups, job.order, job.taken);
    job.splitFactor = SplitFactor;
}

// Counts the lines of the job's counting order from `first` on, every `stride`th, or
// searches a short list.
void CountLines(const SearchJob &job, std::atomic<int64_t> &best, size_t first = 0, size_t stride = 1)
{
    const SearchSpace &lists = job.lists;
    static thread_local Scratch scratch;
    const bool axisFlat = static_cast<int32_t>(lists.x1.size()) < AxisFlatListSize;
    for (size_t k = first; k < job.order.size(); k += stride)
    {
        const LineGroup &group = job.groups[job.order[k]];
        if (((group.leastCost << PositionBits) | group.position) > best.load(std::memory_order_relaxed))
            continue;
        const Member *members = &job.members[group.firstMember];
        if (lists.flat)
        {
            if (group.line.b == 0)
                CountLineFlat<VerticalLine>(lists, group, members, job.splitFactor, best, scratch);
            else if (group.line.a == 0)
                CountLineFlat<HorizontalLine>(lists, group, members, job.splitFactor, best, scratch);
            else
                CountLineFlat<AnyLine>(lists, group, members, job.splitFactor, best, scratch);
        }
        // An axis line is counted seg after seg in lists far longer than other lines: its
        // passes compare 32-bit numbers only, four segs at a time.
        else if (group.line.b == 0 && axisFlat)
            CountLineFlat<VerticalLine>(lists, group, members, job.splitFactor, best, scratch);
        else if (group.line.a == 0 && axisFlat)
            CountLineFlat<HorizontalLine>(lists, group, members, job.splitFactor, best, scratch);
        else if (group.line.b == 0)
            CountLine<VerticalLine>(lists, group, members, job.splitFactor, best, scratch);
        else if (group.line.a == 0)
            CountLine<HorizontalLine>(lists, group, members, job.splitFactor, best, scratch);
        else
            CountLine<AnyLine>(lists, group, members, job.splitFactor, best, scratch);
    }
}
}  // namespace

bool SearchesInSpatialOrder(size_t listSize)
{
    return static_cast<int32_t>(listSize) >= FlatListSize;
}

int32_t FindPartition(SegTable &table, const std::vector<int32_t> &listOrder, const std::vector<int32_t> &spatialOrder,
                      bool mayShare)
{
    if (listOrder.empty())
        return -1;
    if (!table.job)
        table.job = std::make_shared<SearchJob>();
    SearchJob &job = *table.job;
    PrepareJob(job, table, listOrder, spatialOrder);
    std::atomic<int64_t> best{NoPartition};
    // Two threads take the lines in turn, so that each has its share of the promising ones
    // first; they share the best (cost, position), which ends the same whoever finds it.
    std::future<void> helper;
    const int64_t work = static_cast<int64_t>(job.groups.size()) * static_cast<int64_t>(listOrder.size());
    if (mayShare && work >= SharedSearchWork && SplitFactor >= 0 && TakeSecondCore())
    {
        try
        {
            helper = std::async(std::launch::async, [&job, &best] {
                SecondCoreTaken taken;
                CountLines(job, best, 1, 2);
            });
        }
        catch (const std::system_error &)
        {
            // No thread to count on: this one counts every line.
            GiveBackSecondCore();
        }
    }
    CountLines(job, best, 0, helper.valid() ? 2 : 1);
    if (helper.valid())
        helper.get();
    int64_t found = best.load();
    return found == NoPartition ? -1 : static_cast<int32_t>(found & ((int64_t{1} << PositionBits) - 1));
}

Seg *SearchPartition(SegTable &table, const std::vector<int32_t> &listOrder, const std::vector<int32_t> &spatialOrder,
                     bool mayShare)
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
    int32_t position = FindPartition(table, listOrder, spatialOrder, mayShare);
    return position < 0 ? nullptr : table.segs[listOrder[static_cast<size_t>(position)]];
}

Seg *PickNodeLine(Seg *segs)
{
    SegTable table;
    std::vector<int32_t> listOrder;
    for (Seg *seg = segs; seg != nullptr; seg = seg->next)
        listOrder.push_back(AddToSegTable(table, seg));
    return SearchPartition(table, listOrder, SpatialOrder(table, listOrder));
}
