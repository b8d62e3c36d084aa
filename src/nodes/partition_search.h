// The fast partition search behind PickNodeLine and CreateNodes. Segs are known by an id
// (an index into a table of Seg pointers); a list is given twice: in list order, which
// decides ties, and in a spatial order, in which runs of neighbouring segs are grouped
// under bounding boxes so that a candidate counts a whole group at once when the group
// lies on one side of it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <future>
#include <memory>
#include <vector>

#include "nodes/nodes.h"

struct Seg;
struct Vertex;

// The line a seg lies on, as A x + B y = C with A, B without common factor and the first
// non-zero one positive; a seg running along (B, -A) has sense 1, the other way -1.
struct SegLine
{
    int64_t a, b, c;
    bool operator==(const SegLine &) const = default;
};

struct SegLineHash
{
    size_t operator()(const SegLine &line) const
    {
        uint64_t h = static_cast<uint64_t>(line.a) * 0x9E3779B97F4A7C15u;
        h ^= static_cast<uint64_t>(line.b) + 0x7F4A7C159E3779B9u + (h << 6) + (h >> 2);
        h ^= static_cast<uint64_t>(line.c) + 0x94D049BB133111EBu + (h << 6) + (h >> 2);
        return static_cast<size_t>(h);
    }
};

// A bounding box over a run of segs of a spatial order; children -1 for a leaf.
struct SegBox
{
    int32_t minX, minY, maxX, maxY;
    int32_t first, count;
    int32_t low, high;
};

// The buffers of one search, kept from list to list so that they are allocated once: the
// segs of the list (a long one in spatial order, with boxes over runs of them) with their
// ends side by side, and for each line of the table the group of candidates on it.
struct SearchSpace
{
    std::vector<int32_t> x1, y1, x2, y2;
    std::vector<double> fx1, fy1, fx2, fy2;  // the same as doubles, when a line is diagonal
    std::vector<SegBox> boxes;  // none when the list is counted seg after seg (flat)
    int32_t root = -1;
    bool flat = false;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;  // the box round the whole list
    std::vector<int32_t> groupOfLine;
    std::vector<int32_t> lineStamp;
    int32_t stamp = 0;
};

// Where a seg of the table starts and ends, and its direction (bit 0: x grows along it,
// bit 1: y grows), kept beside the table so that a search reads no seg and no vertex.
struct SegEnds
{
    int16_t x1, y1, x2, y2;
    uint8_t direction;
};

// The segs of one build by id, with their ends and the line each lies on (-1 for a seg of
// length 0). `side` and `piece` note, by id, where each seg of a list just cut went and its
// second part's id (or -1), while DealSides deals the list's spatial order.
struct SegTable
{
    std::vector<Seg *> segs;
    std::vector<SegEnds> ends;
    std::vector<int32_t> line;
    std::vector<int8_t> sense;
    std::vector<SegLine> lines;
    std::vector<int32_t> lineSlots;  // the lines' numbers by their hashes (-1: none)
    std::vector<uint8_t> side;
    std::vector<int32_t> piece;
    std::vector<std::vector<int32_t>> spareOrders;  // id lists no longer used, to fill again
    std::vector<int32_t> splitAt, splitIds;  // the list positions of the segs split, their parts' ids
    std::vector<uint8_t> cutSides;  // the cut's sides, in list order
    SearchSpace space;
    std::shared_ptr<struct SearchJob> job;  // the buffers of the searches made in turn
};

// Adds a seg to the table (or, for an id it holds, takes its ends and finds its line again
// after its end moved); returns its id.
int32_t AddToSegTable(SegTable &table, Seg *seg);
void PlaceOnLine(SegTable &table, int32_t id);
// The same for a seg known by its ends alone (a plan's, which has no Seg): its id's seg
// pointer stays nullptr.
int32_t AddEndsToSegTable(SegTable &table, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void PlaceEnds(SegTable &table, int32_t id, int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// The spatial order of a list: ids sorted along a curve through the midpoints of the segs.
std::vector<int32_t> SpatialOrder(const SegTable &table, const std::vector<int32_t> &listOrder);

// True when a list of this size is searched in its spatial order; a shorter list is
// searched in list order, and its spatial order may be left empty.
bool SearchesInSpatialOrder(size_t listSize);

// The seg PickNodeLine would choose for the list, or nullptr when the list is convex; with
// `mayShare`, a long search's lines are counted by two threads when the second core is free
// (the choice is the same).
Seg *SearchPartition(SegTable &table, const std::vector<int32_t> &listOrder, const std::vector<int32_t> &spatialOrder,
                     bool mayShare = false);
// The same search for a split factor of 0 or more, reading only the table's ends and lines:
// the list position of the seg chosen, or -1. The choice depends on the segs' ends and their
// order in the list alone, not on their ids nor on the other segs of the table, nor on how
// many threads count.
int32_t FindPartition(SegTable &table, const std::vector<int32_t> &listOrder, const std::vector<int32_t> &spatialOrder,
                      bool mayShare = false);

// Lists shorter than this are built by the plain builder's steps (and never planned).
constexpr int32_t PlainListSize = 16;

// The id lists of a build are passed down and dropped level by level; their buffers are
// kept for the next lists instead of being freed and allocated again.
std::vector<int32_t> TakeOrder(SegTable &table);
void SpareOrder(SegTable &table, std::vector<int32_t> &&order);

// Deals the ids of a list just cut to its two sides: table.cutSides holds each seg's side
// (0 right, 1 left) in list order, table.splitAt the list positions of the segs split and
// table.splitIds their second parts' ids, which go to the other side right after the seg
// they came from. A spatial order is dealt likewise by id when one is given and a side is
// long enough to be searched in it.
void DealSides(SegTable &table, const std::vector<int32_t> &listOrder, const std::vector<int32_t> &spatialOrder,
               std::vector<int32_t> sideOrders[2], std::vector<int32_t> sideSpatials[2]);

// The partitions of a subtree found ahead, on another thread, for the list the build comes
// to later (plan.cpp): node by node in the order the build makes them (a node, its right
// side, its left side), the list position of the partition or -1 for a sub-sector; lists
// shorter than PlainListSize have no entry. `complete` is false when the plan was given
// up: the build then searches for itself.
struct SubtreePlan
{
    std::vector<int32_t> choices;
    size_t next = 0;
    bool complete = false;
};
// Starts planning the subtree of a list when the second core is free (an invalid future
// when it is not); it copies the ends of the list's segs first, so the build may go on
// splitting segs and adding vertices meanwhile. Only for a split factor of 0 or more.
std::future<SubtreePlan> StartPlan(const SegTable &table, const std::vector<int32_t> &listOrder);
// The plan, once made; the build's thread leaves its core to the plan's searches meanwhile.
SubtreePlan WaitForPlan(std::future<SubtreePlan> &plan);

// Takes the build's second core for a helper thread when it is free and the build may use
// it; the helper gives it back when it ends, by holding a SecondCoreTaken for as long as it
// runs.
bool TakeSecondCore();
void GiveBackSecondCore();
struct SecondCoreTaken
{
    ~SecondCoreTaken() { GiveBackSecondCore(); }
};

// The side of a partition from (x0, y0) in direction (dx, dy) a seg goes to when a list is
// cut: 0 right, 1 left. Its start decides, or its end when the start is on the line; a seg on
// the line goes right when it runs the partition's way. *crosses: its end lies on the other
// side, so that it is split there unless the point is refused.
inline int CutSide(const SegEnds &seg, int32_t x0, int32_t y0, int32_t dx, int32_t dy, bool *crosses)
{
    int startSide = PointSide(seg.x1, seg.y1, x0, y0, dx, dy);
    int endSide = PointSide(seg.x2, seg.y2, x0, y0, dx, dy);
    int side = startSide != 0 ? startSide : endSide;
    bool right = side > 0 || (side == 0 && CollinearGoesRight(dx, dy, seg.x2 - seg.x1, seg.y2 - seg.y1));
    *crosses = right ? endSide < 0 : endSide > 0;
    return right ? 0 : 1;
}

// The box round the segs of a list, as SegListBounds gives it.
struct ListBox
{
    int32_t minX = 32767, maxX = -32767, minY = 32767, maxY = -32767;

    void Widen(int32_t x, int32_t y)
    {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
};

// Cuts a list of the table along the partition from p to pEnd, for the build and for a
// plan alike: each seg's side goes to table.cutSides, a seg that crosses is split (its
// second part added to the table and, with a store, as a Seg with its vertex), the split
// segs' list positions and their parts' ids go to table.splitAt and table.splitIds for
// DealSides, and boxes[0] and boxes[1] take the boxes round the two sides. False when a
// side is left empty. The partition's ends are taken by value: a split adds a vertex, which
// may move the vertex array they come from.
bool CutList(SegTable &table, const Vertex p, const Vertex pEnd, const std::vector<int32_t> &listOrder,
             SegStore *store, ListBox boxes[2]);

// Where the partition from a to aEnd crosses the seg from b to bEnd, when it does so away
// from the ends of both (ComputeIntersection's rule on the four points).
bool SplitPoint(const Vertex &a, const Vertex &aEnd, const Vertex &b, const Vertex &bEnd, int16_t *x, int16_t *y);

// Where the line through (ax, ay) in direction (adx, ady) crosses the line of the seg from b
// to bEnd, truncated toward zero; false when they are parallel or meet off the map. The
// same arithmetic as ComputeIntersection, which then refuses points near the ends.
bool CrossingPoint(int32_t ax, int32_t ay, int32_t adx, int32_t ady, const Vertex &b, const Vertex &bEnd,
                   int32_t *x, int32_t *y);

// True when (x, y) lies within 7 units in both x and y of the point: a split there would
// leave a piece shorter than about 8 units.
constexpr int32_t SplitMargin = 7;
inline bool NearPoint(int32_t x, int32_t y, int32_t pointX, int32_t pointY)
{
    return x - pointX <= SplitMargin && pointX - x <= SplitMargin && y - pointY <= SplitMargin &&
           pointY - y <= SplitMargin;
}
