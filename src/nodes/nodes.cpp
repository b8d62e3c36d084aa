// Building the BSP tree: each seg list is cut along the partition that PickNodeLine chooses
// until it is convex, and the convex lists become sub-sectors. The right side of a node is
// built completely before its left side, so segs and sub-sectors are numbered depth-first,
// right first.
#include "nodes/nodes.h"

#include <cmath>
#include <cstdlib>

#include "level/level.h"
#include "objects/objects.h"
#include "platform/int16.h"
#include "startup/errors.h"
#include "ui/graphics.h"

Seg *SegList = nullptr;
int16_t SegCount = 0;
SSector *SSectorList = nullptr;
int16_t SSectorCount = 0;
Node *NodeRoot = nullptr;
int16_t VerticesBeforeBuild = 0;

// The ends of the lists being appended to; a count of 0 means the list starts afresh.
static Seg *SegListTail = nullptr;
static SSector *SSectorListTail = nullptr;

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

// A split point this close (in both x and y) to an end of either seg is refused, so no
// split leaves a piece shorter than about 8 units.
constexpr int32_t SplitMargin = 7;

static bool NearPoint(int32_t x, int32_t y, const Vertex &point)
{
    return std::abs(x - point.x) <= SplitMargin && std::abs(y - point.y) <= SplitMargin;
}

int16_t ComputeIntersection(Seg *partition, Seg *seg, int16_t *x, int16_t *y)
{
    const Vertex &a = Vertexes[partition->start], &aEnd = Vertexes[partition->end];
    const Vertex &b = Vertexes[seg->start], &bEnd = Vertexes[seg->end];
    // Every product below is of numbers under 2^17 and 2^34, so doubles hold them exactly.
    double ax = a.x, ay = a.y, adx = aEnd.x - a.x, ady = aEnd.y - a.y;
    double bx = b.x, by = b.y, bdx = bEnd.x - b.x, bdy = bEnd.y - b.y;
    double g = bdx * ady - adx * bdy;
    if (g == 0)
        return 0;
    double u = by * bdx - bx * bdy;
    double v = ay * adx - ax * ady;
    double px = std::trunc((adx * u - bdx * v) / g);
    double py = std::trunc((ady * u - bdy * v) / g);
    // Lines that meet outside the map (possible only when the seg does not cross the
    // partition) give no vertex.
    if (px < -32768 || px > 32767 || py < -32768 || py > 32767)
        return 0;
    int32_t ix = static_cast<int32_t>(px), iy = static_cast<int32_t>(py);
    if (NearPoint(ix, iy, a) || NearPoint(ix, iy, aEnd) || NearPoint(ix, iy, b) || NearPoint(ix, iy, bEnd))
        return 0;
    *x = static_cast<int16_t>(ix);
    *y = static_cast<int16_t>(iy);
    return 1;
}

// The length of a vector, rounded, in its low 16 bits. The vector is taken in 32 bits: the
// part of a long seg can reach further than a 16-bit difference holds.
static uint16_t PieceLength(int32_t dx, int32_t dy)
{
    double squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return static_cast<uint16_t>(static_cast<uint32_t>(std::sqrt(squared) + 0.5) & 0xFFFFu);
}

void SplitSeg(Seg *seg, int16_t x, int16_t y, Seg **otherHead, Seg **otherTail)
{
    if (VertexCount >= MaxObjectCount)
        FatalError("too many Vertices: splitting the Segs needs more than %d", static_cast<int>(MaxObjectCount));
    const Vertex start = Vertexes[seg->start];
    AddObject(ObjVertexes, ExactPosition, x, y);
    int16_t vertex = static_cast<int16_t>(VertexCount - 1);
    Seg *part = static_cast<Seg *>(malloc(sizeof(Seg)));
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
        SSectorList = nullptr;
    if (SegCount == 0)
        SegList = nullptr;
    SSector *subSector = static_cast<SSector *>(malloc(sizeof(SSector)));
    subSector->next = nullptr;
    if (SSectorList == nullptr)
        SSectorList = subSector;
    else
        SSectorListTail->next = subSector;
    SSectorListTail = subSector;
    SSectorCount++;

    subSector->firstSeg = SegCount;
    if (segs != nullptr)
    {
        if (SegList == nullptr)
            SegList = segs;
        else
            SegListTail->next = segs;
        for (Seg *seg = segs; seg != nullptr; seg = seg->next)
        {
            if (SegCount >= MaxObjectCount)
                FatalError("too many Segs: the level needs more than %d", static_cast<int>(MaxObjectCount));
            SegCount++;
            SegListTail = seg;
        }
    }
    subSector->numSegs = static_cast<int16_t>(SegCount - subSector->firstSeg);
    ShowBuildProgress(6);
    return static_cast<int16_t>(SSectorCount - 1);
}

void ShowBuildProgress(int16_t which)
{
    if (which == 3)
        VerticesBeforeBuild = VertexCount;
    if (GraphicsColorMode == 0)
        return;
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

// Cuts one seg list along the partition that `pick` chooses, or makes it a sub-sector.
static int16_t BuildNodes(Node **outNode, int16_t *outChild, Seg *segs, Seg *(*pick)(Seg *))
{
    Seg *partition = pick(segs);
    if (partition == nullptr)
    {
        *outNode = nullptr;
        *outChild = static_cast<int16_t>(0x8000 + MakeSubSector(segs));
        return 0;
    }
    const Vertex p = Vertexes[partition->start], pEnd = Vertexes[partition->end];
    int32_t x0 = p.x, y0 = p.y, dx = pEnd.x - p.x, dy = pEnd.y - p.y;
    Node *node = static_cast<Node *>(calloc(1, sizeof(Node)));
    node->x = p.x;
    node->y = p.y;
    node->dx = Wrap16(dx);
    node->dy = Wrap16(dy);

    Seg *rightHead = nullptr, *rightTail = nullptr, *leftHead = nullptr, *leftTail = nullptr;
    Seg *next = nullptr;
    for (Seg *seg = segs; seg != nullptr; seg = next)
    {
        next = seg->next;
        const Vertex s = Vertexes[seg->start], e = Vertexes[seg->end];
        int startSide = PointSide(s.x, s.y, x0, y0, dx, dy);
        int endSide = PointSide(e.x, e.y, x0, y0, dx, dy);
        bool right = startSide > 0 || (startSide == 0 && endSide > 0) ||
                     (startSide == 0 && endSide == 0 && CollinearGoesRight(dx, dy, e.x - s.x, e.y - s.y));
        int16_t x, y;
        if (right)
        {
            AppendSeg(seg, &rightHead, &rightTail);
            if (endSide < 0 && ComputeIntersection(partition, seg, &x, &y))
                SplitSeg(seg, x, y, &leftHead, &leftTail);
        }
        else
        {
            AppendSeg(seg, &leftHead, &leftTail);
            if (endSide > 0 && ComputeIntersection(partition, seg, &x, &y))
                SplitSeg(seg, x, y, &rightHead, &rightTail);
        }
    }
    if (rightHead == nullptr || leftHead == nullptr)
        FatalError("could not split the Segs list (this is a BUG!)");

    SegListBounds(rightHead, &node->rightMinX, &node->rightMaxX, &node->rightMinY, &node->rightMaxY);
    BuildNodes(&node->rightNode, &node->rightChild, rightHead, pick);
    SegListBounds(leftHead, &node->leftMinX, &node->leftMaxX, &node->leftMinY, &node->leftMaxY);
    BuildNodes(&node->leftNode, &node->leftChild, leftHead, pick);
    *outNode = node;
    *outChild = 0;
    return 1;
}

int16_t CreateNodes(Node **outNode, int16_t *outChild, Seg *segs)
{
    return BuildNodes(outNode, outChild, segs, PickNodeLine);
}

int16_t ReferenceCreateNodes(Node **outNode, int16_t *outChild, Seg *segs)
{
    return BuildNodes(outNode, outChild, segs, ReferencePickNodeLine);
}
