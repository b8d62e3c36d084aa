/*
 * Fills the global level arrays from plain vertex and line lists, runs the node builder over them,
 * and copies everything it made into plain int16_t records, so that two builds can be compared
 * with == and saved as lumps. SetLevel must run before BuildLevelNodes. BuildLevelNodes frees the
 * built tree and trims VertexCount back, which leaves the arrays as they were before the build, so
 * SavedLevelOf appends the split vertices from the result instead. The fixture clears the level,
 * the built nodes and the options around every test.
 */
#include "nodes/node_fixture.h"

#include <cstdlib>
#include <functional>
#include <string>

#include "level/load.h"
#include "level/lumps.h"
#include "wadwrite.h"
#include "startup/options.h"

std::string Describe(const BuildResult &result)
{
    return "made " + std::to_string(result.made) + ", " + std::to_string(result.segs.size()) + " segs, " +
           std::to_string(result.subSectors.size()) + " sub-sectors, " + std::to_string(result.nodes.size()) +
           " nodes, " + std::to_string(result.addedVertices.size()) + " split vertices";
}

void SetLevel(const std::vector<Vertex> &vertices, const std::vector<TestLine> &lines)
{
    GenLevel level;
    for (const Vertex &vertex : vertices)
        level.AddVertex(vertex.x, vertex.y);
    level.lines = lines;
    SetLevelArrays(level);
}

BuildResult BuildLevelNodes(bool reference)
{
    BuildResult result;
    // Remembered so that the vertices the build adds can be copied out afterwards and then dropped
    // by restoring the count.
    int16_t verticesBefore = VertexCount;
    SegStore segs = BuildInitialSegs();
    ShowBuildProgress(3);
    result.made = reference ? ReferenceCreateNodes(&NodeRoot, &result.child, segs)
                            : CreateNodes(&NodeRoot, &result.child, segs);
    for (const Seg &seg : SegList)
        result.segs.push_back({seg.start, seg.end, seg.angle, seg.lineDef, seg.side, seg.offset});
    for (const SSector &subSector : SSectorList)
        result.subSectors.push_back({subSector.numSegs, subSector.firstSeg});
    // Numbered in post-order, right subtree first, as the saver writes them.
    std::function<int16_t(Node *)> number = [&](Node *node) -> int16_t {
        // A missing child node means a leaf, and the stored child value is kept as it is. Right is
        // numbered before left, so a root with two child nodes gives right 0, left 1 and root 2.
        int16_t right = node->rightNode ? number(node->rightNode.get()) : node->rightChild;
        int16_t left = node->leftNode ? number(node->leftNode.get()) : node->leftChild;
        result.nodes.push_back({node->x, node->y, node->dx, node->dy, node->rightMaxY, node->rightMinY,
                                node->rightMinX, node->rightMaxX, node->leftMaxY, node->leftMinY,
                                node->leftMinX, node->leftMaxX, right, left});
        // A node's number is its index in result.nodes, so the root is always the last record.
        return static_cast<int16_t>(result.nodes.size() - 1);
    };
    if (NodeRoot != nullptr)
        number(NodeRoot.get());
    for (int n = verticesBefore; n < VertexCount; n++)
        result.addedVertices.push_back({Vertexes[n].x, Vertexes[n].y});
    // Freeing the tree and restoring the count lets the next build start from the same level.
    FreeBuiltNodes();
    VertexCount = verticesBefore;
    return result;
}

SavedLevel SavedLevelOf(const BuildResult &result)
{
    SavedLevel level;
    level.lineDefs = LineDefsLumpBytes(LineDefs, LineDefCount);
    level.sideDefs = SideDefsLumpBytes(SideDefs, SideDefCount);
    // VertexCount no longer includes the split vertices here, so they are appended from the
    // result, after the level's own vertices.
    level.vertexes = VertexesLumpBytes(Vertexes, VertexCount);
    for (const auto &[x, y] : result.addedVertices)
    {
        PutInt16(level.vertexes, x);
        PutInt16(level.vertexes, y);
    }
    // Writes each record's fields in their stored order, one record after another.
    auto put = [](std::vector<uint8_t> *bytes, const std::vector<std::vector<int16_t>> &records) {
        for (const std::vector<int16_t> &record : records)
            for (int16_t field : record)
                PutInt16(*bytes, field);
    };
    put(&level.segs, result.segs);
    put(&level.subSectors, result.subSectors);
    put(&level.nodes, result.nodes);
    level.sectors = SectorsLumpBytes(Sectors, SectorCount);
    return level;
}

void NodeBuilderTest::SetUp()
{
    // SetUp and TearDown both clear everything, so a test that fails midway still leaves the next
    // one a clean start.
    ResetOptions();
    FreeLevel();
    FreeBuiltNodes();
}

void NodeBuilderTest::TearDown()
{
    FreeBuiltNodes();
    FreeLevel();
    ResetOptions();
    // Tests may change these builder globals, so they are put back to their defaults after every
    // test.
    PlannedListSize = DefaultPlannedListSize;
    SharedSearchWork = DefaultSharedSearchWork;
    SecondCoreFree = nullptr;
}
