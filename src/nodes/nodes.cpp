// Building the BSP tree: each seg list is cut along the partition that PickNodeLine chooses
// until it is convex, and the convex lists become sub-sectors. The right side of a node is
// built completely before its left side, so segs and sub-sectors are numbered depth-first,
// right first.
#include "nodes/nodes.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <future>
#include <vector>

#include "level/level.h"
#include "nodes/partition_search.h"
#include "objects/objects.h"
#include "platform/int16.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/graphics.h"

std::vector<Seg> SegList;
int16_t SegCount = 0;
std::vector<SSector> SSectorList;
int16_t SSectorCount = 0;
std::unique_ptr<Node> NodeRoot;
int16_t VerticesBeforeBuild = 0;
bool BuildOnOneThread = false;
bool (*SecondCoreFree)() = nullptr;
int32_t PlannedListSize = DefaultPlannedListSize;
int64_t SharedSearchWork = DefaultSharedSearchWork;

void FreeBuiltNodes()
{
    SegList = {};
    SSectorList = {};
    NodeRoot.reset();
    SegCount = 0;
    SSectorCount = 0;
}

// The largest count a 16-bit object number allows.
constexpr int32_t MaxObjectCount = 32767;

void AppendSeg(Seg *seg, Seg **head, Seg **tail)
{
    if (*head == nullptr)
        *head = seg;
    else
        (*tail)->next = seg;
    *tail = seg;
    seg->next = nullptr;
}

void SegListBounds(Seg *segs, int16_t *minX, int16_t *maxX, int16_t *minY, int16_t *maxY)
{
    *minX = 32767;
    *minY = 32767;
    *maxX = -32767;
    *maxY = -32767;
    for (Seg *seg = segs; seg != nullptr; seg = seg->next)
    {
        for (int16_t v : {seg->start, seg->end})
        {
            int16_t x = Vertexes[v].x, y = Vertexes[v].y;
            if (x < *minX)
                *minX = x;
            if (x > *maxX)
                *maxX = x;
            if (y < *minY)
                *minY = y;
            if (y > *maxY)
                *maxY = y;
        }
    }
}

bool CrossingPoint(int32_t ax, int32_t ay, int32_t adx, int32_t ady, const Vertex &b, const Vertex &bEnd,
                   int32_t *x, int32_t *y)
{
    // Every product below is of numbers under 2^17 and 2^34, so doubles hold them exactly;
    // the point is then the same whichever seg of a line stands for the partition.
    double bx = b.x, by = b.y, bdx = bEnd.x - b.x, bdy = bEnd.y - b.y;
    double g = bdx * ady - adx * bdy;
    if (g == 0)
        return false;
    double u = by * bdx - bx * bdy;
    double v = static_cast<double>(ay) * adx - static_cast<double>(ax) * ady;
    double px = std::trunc((adx * u - bdx * v) / g);
    double py = std::trunc((ady * u - bdy * v) / g);
    // Lines that meet outside the map (possible only when the seg does not cross the
    // partition) give no vertex.
    if (px < -32768 || px > 32767 || py < -32768 || py > 32767)
        return false;
    *x = static_cast<int32_t>(px);
    *y = static_cast<int32_t>(py);
    return true;
}

bool SplitPoint(const Vertex &a, const Vertex &aEnd, const Vertex &b, const Vertex &bEnd, int16_t *x, int16_t *y)
{
    int32_t ix, iy;
    if (!CrossingPoint(a.x, a.y, aEnd.x - a.x, aEnd.y - a.y, b, bEnd, &ix, &iy))
        return false;
    if (NearPoint(ix, iy, a.x, a.y) || NearPoint(ix, iy, aEnd.x, aEnd.y) || NearPoint(ix, iy, b.x, b.y) ||
        NearPoint(ix, iy, bEnd.x, bEnd.y))
        return false;
    *x = static_cast<int16_t>(ix);
    *y = static_cast<int16_t>(iy);
    return true;
}

int16_t ComputeIntersection(Seg *partition, Seg *seg, int16_t *x, int16_t *y)
{
    return SplitPoint(Vertexes[partition->start], Vertexes[partition->end], Vertexes[seg->start],
                      Vertexes[seg->end], x, y)
               ? 1
               : 0;
}

// The length of a vector, rounded, in its low 16 bits. The vector is taken in 32 bits: the
// part of a long seg can reach further than a 16-bit difference holds.
static uint16_t PieceLength(int32_t dx, int32_t dy)
{
    double squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return static_cast<uint16_t>(static_cast<uint32_t>(std::sqrt(squared) + 0.5) & 0xFFFFu);
}

void SplitSeg(Seg *seg, int16_t x, int16_t y, Seg **otherHead, Seg **otherTail, SegStore &store)
{
    if (VertexCount >= MaxObjectCount)
        FatalError("too many Vertices: splitting the Segs needs more than %d", static_cast<int>(MaxObjectCount));
    const Vertex start = Vertexes[seg->start];
    AddObject(ObjVertexes, ExactPosition, x, y);
    int16_t vertex = static_cast<int16_t>(VertexCount - 1);
    Seg *part = &store.emplace_back();
    part->start = vertex;
    part->end = seg->end;
    part->angle = seg->angle;
    part->lineDef = seg->lineDef;
    part->side = seg->side;
    part->offset = Wrap16(seg->offset + PieceLength(x - start.x, y - start.y));
    seg->end = vertex;
    AppendSeg(part, otherHead, otherTail);
    ShowBuildProgress(4);
}

int16_t MakeSubSector(Seg *segs)
{
    if (SSectorCount == 0)
        SSectorList.clear();
    if (SegCount == 0)
        SegList.clear();
    SSector subSector;
    subSector.firstSeg = SegCount;
    for (Seg *seg = segs; seg != nullptr; seg = seg->next)
    {
        if (SegCount >= MaxObjectCount)
            FatalError("too many Segs: the level needs more than %d", static_cast<int>(MaxObjectCount));
        SegList.push_back(*seg);
        SegList.back().next = nullptr;
        SegCount++;
    }
    subSector.numSegs = static_cast<int16_t>(SegCount - subSector.firstSeg);
    SSectorList.push_back(subSector);
    SSectorCount++;
    ShowBuildProgress(6);
    return static_cast<int16_t>(SSectorCount - 1);
}

// Draws one counter panel as it stands.
static void DrawBuildProgress(int16_t which)
{
    switch (which)
    {
    case 4:
        DrawRaisedBox(0, 0, 203, 22);
        DrawScreenText(10, 8, "Number of Vertices: %d", VertexCount);
        break;
    case 3:
        DrawRaisedBox(0, 30, 203, 52);
        DrawScreenText(10, 38, "Number of SideDefs: %d", SideDefCount);
        break;
    case 6:
    {
        DrawRaisedBox(0, 60, 203, 92);
        DrawScreenText(10, 68, "Number of Segs:     %d", SegCount);
        DrawScreenText(10, 78, "Number of SSectors: %d", SSectorCount);
        // The segs placed over an estimate of all segs: one per side plus one per split.
        int32_t estimate = SideDefCount + VertexCount - VerticesBeforeBuild;
        float fraction = estimate > 0 ? static_cast<float>(SegCount) / static_cast<float>(estimate) : 1.0f;
        DrawMeterBar(225, 28, static_cast<int16_t>(ScreenMaxX - 10), 48, fraction);
        break;
    }
    default:
        break;
    }
}

// Inside a build the counters change thousands of times in a fraction of a second, while
// the screen is shown at most once a frame and not before the program waits for input. So
// a panel is drawn at most once a frame during the build, and every panel that changed
// since is drawn when the build ends: the screen looks the same whenever it is shown.
static int BuildDepth = 0;
static bool ProgressPending[7];
static std::chrono::steady_clock::time_point ProgressDrawn[7];
constexpr std::chrono::microseconds ProgressFrame{16667};

void ShowBuildProgress(int16_t which)
{
    if (which == 3)
        VerticesBeforeBuild = VertexCount;
    if (GraphicsColorMode == 0 || (which != 3 && which != 4 && which != 6))
        return;
    auto now = std::chrono::steady_clock::now();
    if (BuildDepth > 0 && now - ProgressDrawn[which] < ProgressFrame)
    {
        ProgressPending[which] = true;
        return;
    }
    DrawBuildProgress(which);
    ProgressDrawn[which] = now;
    ProgressPending[which] = false;
}

// Counts one level of building; the outermost one draws the panels left pending.
struct BuildScope
{
    BuildScope() { BuildDepth++; }
    ~BuildScope()
    {
        if (--BuildDepth > 0)
            return;
        for (int16_t which : {4, 3, 6})
            if (ProgressPending[which])
            {
                ProgressPending[which] = false;
                if (GraphicsColorMode != 0)
                    DrawBuildProgress(which);
            }
    }
};

void NodeDirection(int32_t dx, int32_t dy, int16_t *nodeDx, int16_t *nodeDy)
{
    while (dx != static_cast<int16_t>(dx) || dy != static_cast<int16_t>(dy))
    {
        dx /= 2;
        dy /= 2;
    }
    *nodeDx = static_cast<int16_t>(dx);
    *nodeDy = static_cast<int16_t>(dy);
}

// A new node for a partition seg, its children not yet known.
static std::unique_ptr<Node> NewNode(const Seg *partition)
{
    const Vertex p = Vertexes[partition->start], pEnd = Vertexes[partition->end];
    auto node = std::make_unique<Node>();
    node->x = p.x;
    node->y = p.y;
    NodeDirection(pEnd.x - p.x, pEnd.y - p.y, &node->dx, &node->dy);
    return node;
}

// Deals the segs of a list, in order, to the right and left lists of a partition, splitting
// those that cross it. When `boxes` is given, boxes[0] receives the box round the right
// list and boxes[1] round the left.
static void CutSegList(Seg *partition, Seg *segs, SegStore &store, Seg **rightHead, Seg **leftHead,
                       ListBox *boxes = nullptr)
{
    const Vertex p = Vertexes[partition->start], pEnd = Vertexes[partition->end];
    int32_t x0 = p.x, y0 = p.y, dx = pEnd.x - p.x, dy = pEnd.y - p.y;
    // The right list is 0, the left 1.
    Seg *heads[2] = {nullptr, nullptr}, *tails[2] = {nullptr, nullptr};
    Seg *next = nullptr;
    for (Seg *seg = segs; seg != nullptr; seg = next)
    {
        next = seg->next;
        const Vertex s = Vertexes[seg->start], e = Vertexes[seg->end];
        int startSide = PointSide(s.x, s.y, x0, y0, dx, dy);
        int endSide = PointSide(e.x, e.y, x0, y0, dx, dy);
        // The start decides, or the end when the start is on the line; a seg on the line
        // goes right when it runs the partition's way.
        int side = startSide != 0 ? startSide : endSide;
        bool right = side > 0 || (side == 0 && CollinearGoesRight(dx, dy, e.x - s.x, e.y - s.y));
        int to = right ? 0 : 1;
        AppendSeg(seg, &heads[to], &tails[to]);
        int16_t x, y;
        Seg *piece = nullptr;
        // A seg whose end lies on the other side crosses the partition.
        if ((right ? endSide < 0 : endSide > 0) && ComputeIntersection(partition, seg, &x, &y))
        {
            SplitSeg(seg, x, y, &heads[1 - to], &tails[1 - to], store);
            piece = tails[1 - to];
        }
        if (boxes != nullptr)
        {
            boxes[to].Widen(s.x, s.y);
            if (piece == nullptr)
                boxes[to].Widen(e.x, e.y);
            else
            {
                boxes[to].Widen(x, y);
                boxes[1 - to].Widen(x, y);
                boxes[1 - to].Widen(e.x, e.y);
            }
        }
    }
    *rightHead = heads[0];
    *leftHead = heads[1];
    if (*rightHead == nullptr || *leftHead == nullptr)
        FatalError("could not split the Segs list (this is a BUG!)");
}

// The plain builder: cuts one seg list along the partition the reference picker chooses,
// or makes it a sub-sector.
static int16_t BuildReferenceNodes(std::unique_ptr<Node> *outNode, int16_t *outChild, Seg *segs, SegStore &store)
{
    Seg *partition = ReferencePickNodeLine(segs);
    if (partition == nullptr)
    {
        outNode->reset();
        *outChild = static_cast<int16_t>(0x8000 + MakeSubSector(segs));
        return 0;
    }
    std::unique_ptr<Node> node = NewNode(partition);
    Seg *rightHead, *leftHead;
    CutSegList(partition, segs, store, &rightHead, &leftHead);
    SegListBounds(rightHead, &node->rightMinX, &node->rightMaxX, &node->rightMinY, &node->rightMaxY);
    BuildReferenceNodes(&node->rightNode, &node->rightChild, rightHead, store);
    SegListBounds(leftHead, &node->leftMinX, &node->leftMaxX, &node->leftMinY, &node->leftMaxY);
    BuildReferenceNodes(&node->leftNode, &node->leftChild, leftHead, store);
    *outNode = std::move(node);
    *outChild = 0;
    return 1;
}

// The boxes of both sides of a node, as the cut measured them. The left list keeps its box
// while the right side is built: nothing of the right side touches it.
static void SetNodeBoxes(Node &node, const ListBox boxes[2])
{
    node.rightMinX = static_cast<int16_t>(boxes[0].minX);
    node.rightMaxX = static_cast<int16_t>(boxes[0].maxX);
    node.rightMinY = static_cast<int16_t>(boxes[0].minY);
    node.rightMaxY = static_cast<int16_t>(boxes[0].maxY);
    node.leftMinX = static_cast<int16_t>(boxes[1].minX);
    node.leftMaxX = static_cast<int16_t>(boxes[1].maxX);
    node.leftMinY = static_cast<int16_t>(boxes[1].minY);
    node.leftMaxY = static_cast<int16_t>(boxes[1].maxY);
}

// The fast builder's short lists: the plain builder's steps with the small picker, which
// chooses the same seg.
static int16_t BuildSmallNodes(std::unique_ptr<Node> *outNode, int16_t *outChild, Seg *segs, SegStore &store)
{
    Seg *partition = SmallPickNodeLine(segs);
    if (partition == nullptr)
    {
        outNode->reset();
        *outChild = static_cast<int16_t>(0x8000 + MakeSubSector(segs));
        return 0;
    }
    std::unique_ptr<Node> node = NewNode(partition);
    Seg *rightHead, *leftHead;
    ListBox boxes[2];
    CutSegList(partition, segs, store, &rightHead, &leftHead, boxes);
    SetNodeBoxes(*node, boxes);
    BuildSmallNodes(&node->rightNode, &node->rightChild, rightHead, store);
    BuildSmallNodes(&node->leftNode, &node->leftChild, leftHead, store);
    *outNode = std::move(node);
    *outChild = 0;
    return 1;
}

int16_t ReferenceCreateNodes(std::unique_ptr<Node> *outNode, int16_t *outChild, SegStore &segs)
{
    BuildScope scope;
    return BuildReferenceNodes(outNode, outChild, FirstSeg(segs), segs);
}

std::vector<int32_t> TakeOrder(SegTable &table)
{
    if (table.spareOrders.empty())
        return {};
    std::vector<int32_t> order = std::move(table.spareOrders.back());
    table.spareOrders.pop_back();
    order.clear();
    return order;
}

void SpareOrder(SegTable &table, std::vector<int32_t> &&order)
{
    if (order.capacity() > 0)
        table.spareOrders.push_back(std::move(order));
    order = {};
}

// Links the segs of a list in list order, as the plain builder and MakeSubSector walk them;
// returns the first.
static Seg *LinkList(const SegTable &table, const std::vector<int32_t> &listOrder)
{
    Seg *head = nullptr, *tail = nullptr;
    for (int32_t id : listOrder)
        AppendSeg(table.segs[id], &head, &tail);
    return head;
}

bool CutList(SegTable &table, const Vertex p, const Vertex pEnd, const std::vector<int32_t> &listOrder,
             SegStore *store, ListBox boxes[2])
{
    int32_t x0 = p.x, y0 = p.y, dx = pEnd.x - p.x, dy = pEnd.y - p.y;
    table.cutSides.resize(listOrder.size());
    table.splitAt.clear();
    table.splitIds.clear();
    bool dealt[2] = {false, false};
    for (size_t k = 0; k < listOrder.size(); k++)
    {
        const SegEnds seg = table.ends[listOrder[k]];
        bool crosses;
        int to = CutSide(seg, x0, y0, dx, dy, &crosses);
        table.cutSides[k] = static_cast<uint8_t>(to);
        dealt[to] = true;
        boxes[to].Widen(seg.x1, seg.y1);
        int16_t x, y;
        if (crosses && SplitPoint(p, pEnd, Vertex{seg.x1, seg.y1}, Vertex{seg.x2, seg.y2}, &x, &y))
        {
            // The seg now ends at the point; its second part, the next id, runs on to the old
            // end. The split point is rounded, so both parts may leave the seg's line.
            int32_t piece = AddEndsToSegTable(table, x, y, seg.x2, seg.y2);
            if (store != nullptr)
            {
                // The second part is linked to nothing here.
                Seg *head = nullptr, *tail = nullptr;
                SplitSeg(table.segs[listOrder[k]], x, y, &head, &tail, *store);
                table.segs[piece] = head;
            }
            PlaceEnds(table, listOrder[k], seg.x1, seg.y1, x, y);
            table.splitAt.push_back(static_cast<int32_t>(k));
            table.splitIds.push_back(piece);
            dealt[1 - to] = true;
            boxes[to].Widen(x, y);
            boxes[1 - to].Widen(x, y);
            boxes[1 - to].Widen(seg.x2, seg.y2);
        }
        else
            boxes[to].Widen(seg.x2, seg.y2);
    }
    return dealt[0] && dealt[1];
}

void DealSides(SegTable &table, const std::vector<int32_t> &listOrder, const std::vector<int32_t> &spatialOrder,
               std::vector<int32_t> sideOrders[2], std::vector<int32_t> sideSpatials[2])
{
    const std::vector<uint8_t> &sides = table.cutSides;
    const std::vector<int32_t> &splitAt = table.splitAt, &splitIds = table.splitIds;
    const size_t most = listOrder.size() + splitAt.size();
    for (int side = 0; side < 2; side++)
    {
        sideOrders[side] = TakeOrder(table);
        sideOrders[side].resize(most);
    }
    {
        int32_t *to[2] = {sideOrders[0].data(), sideOrders[1].data()};
        size_t count[2] = {0, 0}, split = 0;
        for (size_t k = 0; k < listOrder.size(); k++)
        {
            int side = sides[k];
            to[side][count[side]++] = listOrder[k];
            if (split < splitAt.size() && splitAt[split] == static_cast<int32_t>(k))
                to[1 - side][count[1 - side]++] = splitIds[split++];
        }
        sideOrders[0].resize(count[0]);
        sideOrders[1].resize(count[1]);
    }
    // Only a long list is searched in spatial order; a short one's list order is enough. The
    // spatial order is dealt by id.
    if (spatialOrder.empty() ||
        (!SearchesInSpatialOrder(sideOrders[0].size()) && !SearchesInSpatialOrder(sideOrders[1].size())))
        return;
    std::vector<uint8_t> &sideOf = table.side;
    std::vector<int32_t> &pieceOf = table.piece;
    if (sideOf.size() < table.segs.size())
    {
        sideOf.resize(table.segs.size());
        pieceOf.resize(table.segs.size());
    }
    for (size_t k = 0; k < listOrder.size(); k++)
    {
        sideOf[listOrder[k]] = sides[k];
        pieceOf[listOrder[k]] = -1;
    }
    for (size_t split = 0; split < splitAt.size(); split++)
        pieceOf[listOrder[splitAt[split]]] = splitIds[split];
    for (int side = 0; side < 2; side++)
    {
        sideSpatials[side] = TakeOrder(table);
        sideSpatials[side].resize(most);
    }
    int32_t *to[2] = {sideSpatials[0].data(), sideSpatials[1].data()};
    size_t count[2] = {0, 0};
    for (int32_t id : spatialOrder)
    {
        int side = sideOf[id];
        to[side][count[side]++] = id;
        if (pieceOf[id] >= 0)
            to[1 - side][count[1 - side]++] = pieceOf[id];
    }
    sideSpatials[0].resize(count[0]);
    sideSpatials[1].resize(count[1]);
}

// The fast builder works like the plain one on the same linked lists, and carries each
// list's ids in list order and in spatial order along, so that the partition search
// never sorts again below the first list. Below a node whose left list was planned, the
// build follows the plan instead of searching (`plan`).
static int16_t BuildNodes(std::unique_ptr<Node> *outNode, int16_t *outChild, SegStore &store, SegTable &table,
                          std::vector<int32_t> listOrder, std::vector<int32_t> spatialOrder,
                          SubtreePlan *plan = nullptr)
{
    // A short list costs the plain builder less than setting up the fast search, and the
    // plain rules choose the same partitions, so the rest of its subtree is built plainly.
    if (static_cast<int32_t>(listOrder.size()) < PlainListSize)
    {
        Seg *segs = LinkList(table, listOrder);
        SpareOrder(table, std::move(listOrder));
        return BuildSmallNodes(outNode, outChild, segs, store);
    }
    Seg *partition = nullptr;
    if (plan != nullptr)
    {
        if (plan->next >= plan->choices.size())
            FatalError("BUG: the plan of the BSP tree ended early");
        int32_t position = plan->choices[plan->next++];
        if (position >= static_cast<int32_t>(listOrder.size()))
            FatalError("BUG: the plan of the BSP tree does not fit its list");
        if (position >= 0)
            partition = table.segs[listOrder[static_cast<size_t>(position)]];
    }
    else
    {
        // A long list cut from a short one (by many splits) has no spatial order yet.
        if (SearchesInSpatialOrder(listOrder.size()) && spatialOrder.size() != listOrder.size())
            spatialOrder = SpatialOrder(table, listOrder);
        partition = SearchPartition(table, listOrder, spatialOrder, true);
    }
    if (partition == nullptr)
    {
        outNode->reset();
        *outChild = static_cast<int16_t>(0x8000 + MakeSubSector(LinkList(table, listOrder)));
        return 0;
    }
    std::unique_ptr<Node> node = NewNode(partition);
    ListBox boxes[2];
    if (!CutList(table, Vertexes[partition->start], Vertexes[partition->end], listOrder, &store, boxes))
        FatalError("could not split the Segs list (this is a BUG!)");
    SetNodeBoxes(*node, boxes);
    // A planned subtree is not searched, so it needs no spatial order.
    if (plan != nullptr)
        spatialOrder.clear();
    std::vector<int32_t> orders[2], spatials[2];
    DealSides(table, listOrder, spatialOrder, orders, spatials);
    SpareOrder(table, std::move(listOrder));
    SpareOrder(table, std::move(spatialOrder));

    // The left list waits for the whole right side to be built; its subtree is planned
    // meanwhile on the other core, when that core is free. Nothing of the right side touches
    // the left list.
    std::future<SubtreePlan> leftPlan;
    if (plan == nullptr && static_cast<int32_t>(orders[1].size()) >= PlannedListSize && SplitFactor >= 0)
        leftPlan = StartPlan(table, orders[1]);
    BuildNodes(&node->rightNode, &node->rightChild, store, table, std::move(orders[0]), std::move(spatials[0]), plan);
    if (leftPlan.valid())
    {
        SubtreePlan made = WaitForPlan(leftPlan);
        BuildNodes(&node->leftNode, &node->leftChild, store, table, std::move(orders[1]), std::move(spatials[1]),
                   made.complete ? &made : nullptr);
    }
    else
        BuildNodes(&node->leftNode, &node->leftChild, store, table, std::move(orders[1]), std::move(spatials[1]),
                   plan);
    *outNode = std::move(node);
    *outChild = 0;
    return 1;
}

int16_t CreateNodes(std::unique_ptr<Node> *outNode, int16_t *outChild, SegStore &segs)
{
    BuildScope scope;
    SegTable table;
    std::vector<int32_t> listOrder;
    for (Seg *seg = FirstSeg(segs); seg != nullptr; seg = seg->next)
        listOrder.push_back(AddToSegTable(table, seg));
    std::vector<int32_t> spatialOrder = SpatialOrder(table, listOrder);
    return BuildNodes(outNode, outChild, segs, table, std::move(listOrder), std::move(spatialOrder));
}
