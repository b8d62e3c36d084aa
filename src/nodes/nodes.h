// The BSP node builder: cuts the level's sides into segs, chooses partition lines until
// every group of segs is convex, and records the groups as sub-sectors and the partitions
// as nodes. Segs that cross a partition are split at a new vertex appended to Vertexes.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

// One piece of one side of a LineDef.
struct Seg
{
    Seg *next;           // the following seg of a list being built; nullptr in SegList
    int16_t start, end;  // Vertex numbers
    int16_t angle;       // binary angle units of the whole side (65536 per turn)
    int16_t lineDef;
    int16_t side;        // 0 along sideDef1 (start to end), 1 along sideDef2
    int16_t offset;      // distance from the beginning of the side to the seg's start
};

struct SSector
{
    int16_t numSegs;
    int16_t firstSeg;  // its segs are consecutive in SegList from this number
};

struct Node
{
    int16_t x, y;    // start of the partition seg
    int16_t dx, dy;  // end minus start of the partition seg
    int16_t rightMinY, rightMaxY, rightMinX, rightMaxX;
    int16_t leftMinY, leftMaxY, leftMinX, leftMaxX;
    int16_t rightChild, leftChild;  // 0x8000 + sub-sector number, or a node number once written
    std::unique_ptr<Node> rightNode, leftNode;  // child nodes, empty for sub-sectors
    int16_t number;                             // given when the tree is written
};

// The segs of one build, all owned here: the level's sides and the parts split off them.
// The lists being cut link them through `next`; a deque never moves what it holds, so the
// links stay good while splits add parts. Whatever way a build ends (a FatalError
// included), the store's owner releases every seg with it.
using SegStore = std::deque<Seg>;

// The build's output, each owning its records: the segs of the sub-sectors in SEGS order,
// the sub-sectors, and the tree. A count of 0 means the list starts afresh.
extern std::vector<Seg> SegList;
extern int16_t SegCount;
extern std::vector<SSector> SSectorList;
extern int16_t SSectorCount;
extern std::unique_ptr<Node> NodeRoot;
extern int16_t VerticesBeforeBuild;

// Set, the builder uses no thread but the caller's (as when every core already has a
// build of its own); the output is the same either way.
extern bool BuildOnOneThread;
// When set, asked before the builder starts a second thread: whether a core is free for it
// (zem-rebuild's workers ask how many builds are at work). Unset, a second thread is
// started when the process may run on two cores or more.
extern bool (*SecondCoreFree)();
// Lists at least this long have their left side's subtree planned on another thread while
// the build works on their right side (tests lower it to plan small levels).
constexpr int32_t DefaultPlannedListSize = 512;
extern int32_t PlannedListSize;
// A search with at least this many pairs of a line to count and a seg to count it on (its
// lines times its segs) is shared by two threads, each counting half of the lines, when the
// build's second core is free (tests set 0 to share every search).
constexpr int64_t DefaultSharedSearchWork = 32768;
extern int64_t SharedSearchWork;

// Empties SegList, SSectorList and NodeRoot and returns their counts to 0.
void FreeBuiltNodes();

// Builds the tree for the seg list that the store holds, linked in order from its first seg
// (as BuildInitialSegs leaves it); the parts of split segs are added to the store. Returns
// 1 with *outNode set (and *outChild 0) when it made a node, 0 with *outNode empty and
// *outChild 0x8000 + sub-sector when the list is convex.
int16_t CreateNodes(std::unique_ptr<Node> *outNode, int16_t *outChild, SegStore &segs);

// The partition seg with the lowest cost; ties keep the earlier seg. nullptr when convex.
// Only segs with segs on both sides qualify, and never a seg of length 0.
Seg *PickNodeLine(Seg *segs);

// PickNodeLine for a short list, faster on the ends copied side by side; the same seg.
Seg *SmallPickNodeLine(Seg *segs);

// 1 and the point where the partition's line crosses the seg's line, or 0 when they are
// parallel, meet off the map, or meet within 7 units (in x and y) of an end of either seg.
int16_t ComputeIntersection(Seg *partition, Seg *seg, int16_t *x, int16_t *y);

// Appends a copy of the whole list to SegList as a new sub-sector; returns its number.
int16_t MakeSubSector(Seg *segs);

// Appends a seg to a list and ends the list after it.
void AppendSeg(Seg *seg, Seg **head, Seg **tail);

void SegListBounds(Seg *segs, int16_t *minX, int16_t *maxX, int16_t *minY, int16_t *maxY);

// The counters at the left of the screen while building: 4 vertices, 3 SideDefs, 6 segs.
void ShowBuildProgress(int16_t which);

// The level's sides as the initial seg list, in LineDef order: for each LineDef its first
// side (start to end) and then its second side (end to start), offset 0; linked in that
// order from the first (an empty store when the level has no sides).
SegStore BuildInitialSegs();

// The first seg of a store's list, or nullptr when it holds none.
inline Seg *FirstSeg(SegStore &segs)
{
    return segs.empty() ? nullptr : &segs.front();
}

// Where a point lies against a partition from (x0, y0) in direction (dx, dy): 1 on the
// right, -1 on the left, 0 on the line. The products are taken in 64 bits, so coordinates
// at both ends of the 16-bit range cannot overflow them.
inline int PointSide(int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t dx, int32_t dy)
{
    int64_t a = static_cast<int64_t>(x - x0) * dy;
    int64_t b = static_cast<int64_t>(y - y0) * dx;
    return (a > b) - (a < b);
}

// A seg lying on the partition line goes right when it runs the same way as the partition
// (its extents have the partition's signs), left otherwise.
inline bool CollinearGoesRight(int32_t dx, int32_t dy, int32_t segDx, int32_t segDy)
{
    return (dx > 0) == (segDx > 0) && (dy > 0) == (segDy > 0);
}

// The direction (dx, dy) of a partition as a node holds it in 16 bits: a partition seg
// longer than 32767 units on an axis keeps its direction at half length (or less).
void NodeDirection(int32_t dx, int32_t dy, int16_t *nodeDx, int16_t *nodeDy);

// Splits seg at the point (x, y): appends the new vertex, makes S end there and appends the
// seg's second part, a new seg of the store, to the other list.
void SplitSeg(Seg *seg, int16_t x, int16_t y, Seg **otherHead, Seg **otherTail, SegStore &store);

// The plain builder that CreateNodes and PickNodeLine must agree with, seg for seg: the
// same rules on the linked lists, every candidate against every seg in list order.
int16_t ReferenceCreateNodes(std::unique_ptr<Node> *outNode, int16_t *outChild, SegStore &segs);
Seg *ReferencePickNodeLine(Seg *segs);
