// The view's own BSP tree. The node builder works on the level's globals: it reads the
// LineDefs, appends the vertices where it splits segs, and leaves its lists where a save
// looks for them. The view lends it a copy of the usable LineDefs, copies out what it
// built, and puts every global back as it was, so that nothing a save writes (and no
// change flag) sees the view.
#include <cmath>
#include <cstdlib>
#include <utility>

#include "level/level.h"
#include "nodes/nodes.h"
#include "view3d/render3d.h"

std::vector<ViewVertex> ViewVertexes;
std::vector<ViewSeg> ViewSegs;
std::vector<ViewSubSector> ViewSubSectors;
std::vector<ViewNode> ViewNodes;
int32_t ViewRootChild = 0x8000;

namespace
{

// Whether a SideDef number names a SideDef of the level.
bool SideDefExists(int16_t n)
{
    return n >= 0 && n < SideDefCount;
}

// Copies a node and its children into ViewNodes; returns its number there, or the
// sub-sector code of a leaf.
int32_t FlattenNode(const Node *node, int16_t childCode)
{
    if (node == nullptr)
        return 0x8000 + (static_cast<uint16_t>(childCode) & 0x7FFF);
    int32_t number = static_cast<int32_t>(ViewNodes.size());
    ViewNodes.emplace_back();
    ViewNode flat{};
    flat.x = node->x;
    flat.y = node->y;
    flat.dx = node->dx;
    flat.dy = node->dy;
    flat.box[0][0] = node->rightMinX;
    flat.box[0][1] = node->rightMaxX;
    flat.box[0][2] = node->rightMinY;
    flat.box[0][3] = node->rightMaxY;
    flat.box[1][0] = node->leftMinX;
    flat.box[1][1] = node->leftMaxX;
    flat.box[1][2] = node->leftMinY;
    flat.box[1][3] = node->leftMaxY;
    flat.child[0] = FlattenNode(node->rightNode.get(), node->rightChild);
    flat.child[1] = FlattenNode(node->leftNode.get(), node->leftChild);
    ViewNodes[static_cast<size_t>(number)] = flat;
    return number;
}

}  // namespace

int16_t BuildViewWorld()
{
    ViewVertexes.clear();
    ViewSegs.clear();
    ViewSubSectors.clear();
    ViewNodes.clear();
    ViewRootChild = 0x8000;

    // The LineDefs the builder may use, and their numbers in the level.
    std::vector<LineDef> usable;
    std::vector<int16_t> levelNumber;
    for (int16_t n = 0; n < LineDefCount; n++)
    {
        LineDef lineDef = LineDefs[n];
        if (lineDef.start < 0 || lineDef.start >= VertexCount || lineDef.end < 0 || lineDef.end >= VertexCount)
            continue;
        if (!SideDefExists(lineDef.sideDef1))
            lineDef.sideDef1 = -1;
        if (!SideDefExists(lineDef.sideDef2))
            lineDef.sideDef2 = -1;
        if (lineDef.sideDef1 == -1 && lineDef.sideDef2 == -1)
            continue;
        usable.push_back(lineDef);
        levelNumber.push_back(n);
    }
    if (usable.empty())
        return 0;

    // What the build changes, kept to be put back.
    LineDef *levelLineDefs = LineDefs;
    int16_t levelLineDefCount = LineDefCount;
    int16_t levelVertexCount = VertexCount;
    int16_t levelChanged = LevelChanged, geometryChanged = GeometryChanged;
    int16_t minX = LevelMinX, maxX = LevelMaxX, minY = LevelMinY, maxY = LevelMaxY;
    int16_t verticesBefore = VerticesBeforeBuild;
    std::vector<Seg> segList = std::move(SegList);
    std::vector<SSector> subSectorList = std::move(SSectorList);
    std::unique_ptr<Node> nodeRoot = std::move(NodeRoot);
    int16_t segCount = SegCount, subSectorCount = SSectorCount;

    LineDefs = usable.data();
    LineDefCount = static_cast<int16_t>(usable.size());
    SegList = {};
    SSectorList = {};
    SegCount = 0;
    SSectorCount = 0;
    std::unique_ptr<Node> root;
    int16_t rootChild = 0;
    {
        SegStore segs = BuildInitialSegs();
        CreateNodes(&root, &rootChild, segs);
    }

    ViewVertexes.reserve(static_cast<size_t>(VertexCount));
    for (int16_t v = 0; v < VertexCount; v++)
        ViewVertexes.push_back({static_cast<double>(Vertexes[v].x), static_cast<double>(Vertexes[v].y)});
    for (const Seg &seg : SegList)
        ViewSegs.push_back({seg.start, seg.end, levelNumber[static_cast<size_t>(seg.lineDef)], seg.side, seg.offset});
    for (const SSector &subSector : SSectorList)
        ViewSubSectors.push_back({subSector.firstSeg, subSector.numSegs});
    ViewRootChild = FlattenNode(root.get(), rootChild);

    // Everything back as it was: the added vertices go, the save's lists return.
    LineDefs = levelLineDefs;
    LineDefCount = levelLineDefCount;
    if (VertexCount != levelVertexCount)
    {
        VertexCount = levelVertexCount;
        if (VertexCount == 0)
        {
            free(Vertexes);
            Vertexes = nullptr;
        }
        else if (void *shrunk = realloc(Vertexes, sizeof(Vertex) * static_cast<size_t>(VertexCount)))
            Vertexes = static_cast<Vertex *>(shrunk);
    }
    LevelChanged = levelChanged;
    GeometryChanged = geometryChanged;
    LevelMinX = minX;
    LevelMaxX = maxX;
    LevelMinY = minY;
    LevelMaxY = maxY;
    VerticesBeforeBuild = verticesBefore;
    SegList = std::move(segList);
    SSectorList = std::move(subSectorList);
    NodeRoot = std::move(nodeRoot);
    SegCount = segCount;
    SSectorCount = subSectorCount;
    return 1;
}

int16_t ViewSectorAt(double x, double y)
{
    if (ViewSubSectors.empty())
        return -1;
    int32_t child = ViewRootChild;
    while (!(child & 0x8000))
    {
        const ViewNode &node = ViewNodes[static_cast<size_t>(child)];
        double side = (x - node.x) * node.dy - (y - node.y) * node.dx;
        child = node.child[side > 0 ? 0 : 1];
    }
    size_t number = static_cast<size_t>(child & 0x7FFF);
    if (number >= ViewSubSectors.size())
        return -1;
    // A sub-sector is convex and its segs face inwards: a point of its Sector's part lies
    // on no seg's back. Any other point of its cell lies outside the level.
    const ViewSubSector &subSector = ViewSubSectors[number];
    int16_t sector = -1;
    for (int32_t s = subSector.firstSeg; s < subSector.firstSeg + subSector.numSegs; s++)
    {
        const ViewSeg &seg = ViewSegs[static_cast<size_t>(s)];
        const ViewVertex &a = ViewVertexes[static_cast<size_t>(seg.start)];
        const ViewVertex &b = ViewVertexes[static_cast<size_t>(seg.end)];
        double cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
        if (cross > 0)
            return -1;
        if (sector == -1 && seg.lineDef >= 0 && seg.lineDef < LineDefCount)
        {
            const LineDef &lineDef = LineDefs[seg.lineDef];
            int16_t sideDef = seg.side == 0 ? lineDef.sideDef1 : lineDef.sideDef2;
            if (sideDef >= 0 && sideDef < SideDefCount && SideDefs[sideDef].sector >= 0 &&
                SideDefs[sideDef].sector < SectorCount)
                sector = SideDefs[sideDef].sector;
        }
    }
    return sector;
}

void FreeViewWorld()
{
    ViewVertexes = {};
    ViewSegs = {};
    ViewSubSectors = {};
    ViewNodes = {};
    ViewRootChild = 0x8000;
    FreeViewArt();
}
