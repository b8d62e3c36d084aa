// The node builder's rules on small levels built by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "level/load.h"
#include "nodes/node_fixture.h"
#include "nodes/nodes.h"
#include "startup/options.h"
#include "support/fatal.h"
#include "ui/headless.h"
#include "ui/graphics.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace
{
constexpr int16_t SubSectorChild(int number)
{
    return static_cast<int16_t>(0x8000 + number);
}

// Two rooms side by side, joined by the two-sided LineDef 2 at x = 128.
void SetTwoRooms()
{
    SetLevel({{0, 0}, {0, 128}, {128, 128}, {128, 0}, {256, 128}, {256, 0}},
             {{0, 1}, {1, 2}, {2, 3, true, true}, {3, 0}, {2, 4}, {4, 5}, {5, 3}});
}

// The LineDef of the seg PickNodeLine chooses for the level, -1 for none; the reference
// must agree.
int PickedLineDef()
{
    SegStore segs = BuildInitialSegs();
    Seg *picked = PickNodeLine(FirstSeg(segs));
    Seg *expected = ReferencePickNodeLine(FirstSeg(segs));
    int lineDef = picked != nullptr ? picked->lineDef : -1;
    EXPECT_EQ(picked, expected);
    return lineDef;
}
}  // namespace

TEST_F(NodeBuilderTest, SingleSquareRoomBecomesOneSubSectorWithoutNode)
{
    SetLevel({{0, 0}, {0, 128}, {128, 128}, {128, 0}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    BuildResult result = BuildLevelNodes(false);
    EXPECT_EQ(result.made, 0);
    EXPECT_EQ(result.child, SubSectorChild(0));
    EXPECT_TRUE(result.nodes.empty());
    ASSERT_EQ(result.subSectors.size(), 1u);
    EXPECT_EQ(result.subSectors[0], (std::vector<int16_t>{4, 0}));
    ASSERT_EQ(result.segs.size(), 4u);
    for (int n = 0; n < 4; n++)
        EXPECT_EQ(result.segs[n][3], n) << "segs keep the LineDef order";
}

TEST_F(NodeBuilderTest, TwoRoomsAreCutAlongTheirTwoSidedLine)
{
    SetTwoRooms();
    BuildResult result = BuildLevelNodes(false);
    EXPECT_EQ(result.made, 1);
    EXPECT_EQ(result.child, 0);
    EXPECT_TRUE(result.addedVertices.empty());
    ASSERT_EQ(result.nodes.size(), 1u);
    // x, y, dx, dy; right box top, bottom, left, right; left box; right child, left child.
    EXPECT_EQ(result.nodes[0], (std::vector<int16_t>{128, 128, 0, -128, 128, 0, 0, 128, 128, 0, 128, 256,
                                                      SubSectorChild(0), SubSectorChild(1)}));
    ASSERT_EQ(result.subSectors.size(), 2u);
    EXPECT_EQ(result.subSectors[0], (std::vector<int16_t>{4, 0}));
    EXPECT_EQ(result.subSectors[1], (std::vector<int16_t>{4, 4}));
    // The room on the partition's right comes first, with the partition's own side; the
    // opposite side of the same LineDef opens the second sub-sector.
    std::vector<int> lineDefs, sides;
    for (const auto &seg : result.segs)
    {
        lineDefs.push_back(seg[3]);
        sides.push_back(seg[4]);
    }
    EXPECT_EQ(lineDefs, (std::vector<int>{0, 1, 2, 3, 2, 4, 5, 6}));
    EXPECT_EQ(sides, (std::vector<int>{0, 0, 0, 0, 1, 0, 0, 0}));
}

TEST_F(NodeBuilderTest, IntersectionIsRefusedWithinSevenUnitsOfAnyEnd)
{
    struct Case
    {
        Vertex from, to;
        int16_t found, x, y;
    };
    // The partition runs from (0, 0) to (0, 100).
    const Case cases[] = {
        {{-50, 50}, {50, 50}, 1, 0, 50},
        {{-50, 50}, {5, 50}, 0, 0, 0},   // 5 units from the seg's end
        {{-50, 50}, {7, 50}, 0, 0, 0},   // 7 units: still refused
        {{-50, 50}, {8, 50}, 1, 0, 50},  // 8 units: split
        {{-7, 50}, {50, 50}, 0, 0, 0},   // 7 units from the seg's start
        {{-50, 3}, {50, 3}, 0, 0, 0},    // near the partition's start
        {{-50, 93}, {50, 93}, 0, 0, 0},  // near the partition's end
        {{-50, 92}, {50, 92}, 1, 0, 92},
        {{10, 0}, {10, 100}, 0, 0, 0},       // parallel
        {{-30, 10}, {41, 31}, 1, 0, 18},     // 18.87 truncated
        {{-30, -10}, {41, -31}, 1, 0, -18},  // -18.87 truncated toward zero
        {{30000, 0}, {30001, 2}, 0, 0, 0},   // the lines meet far outside the map
        {{-32768, 200}, {32767, 200}, 1, 0, 200},
    };
    for (const Case &c : cases)
    {
        SetLevel({{0, 0}, {0, 100}, c.from, c.to}, {});
        Seg partition{nullptr, 0, 1, 16384, 0, 0, 0};
        Seg seg{nullptr, 2, 3, 0, 1, 0, 0};
        int16_t x = -1, y = -1;
        SCOPED_TRACE(testing::Message() << "seg (" << c.from.x << ", " << c.from.y << ") to (" << c.to.x << ", "
                                        << c.to.y << ")");
        EXPECT_EQ(ComputeIntersection(&partition, &seg, &x, &y), c.found);
        if (c.found)
        {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

TEST_F(NodeBuilderTest, SegCrossingFiveUnitsFromItsEndStaysWholeOnTheSideOfItsStart)
{
    // The two rooms and a wall in the left room from (100, 64) to (133, 64), which crosses
    // the joining line x = 128 five units before its end.
    SetLevel({{0, 0}, {0, 128}, {128, 128}, {128, 0}, {256, 128}, {256, 0}, {100, 64}, {133, 64}},
             {{0, 1}, {1, 2}, {2, 3, true, true}, {3, 0}, {2, 4}, {4, 5}, {5, 3}, {6, 7}});
    BuildResult result = BuildLevelNodes(false);
    EXPECT_EQ(result, BuildLevelNodes(true)) << Describe(result);
    ASSERT_FALSE(result.nodes.empty());
    const std::vector<int16_t> &root = result.nodes.back();
    EXPECT_EQ(root[0], 128);
    EXPECT_EQ(root[2], 0);
    int wholeWalls = 0;
    for (const auto &seg : result.segs)
        if (seg[3] == 7)
        {
            EXPECT_EQ(seg[0], 6);
            EXPECT_EQ(seg[1], 7);
            wholeWalls++;
        }
    EXPECT_EQ(wholeWalls, 1);
    for (const auto &[x, y] : result.addedVertices)
        EXPECT_NE(x, 128) << "nothing was split on the joining line";
    // The wall went with its start to the right room, which is built (and numbered) first.
    size_t wall = 0, firstOfOtherRoom = result.segs.size();
    for (size_t n = 0; n < result.segs.size(); n++)
    {
        if (result.segs[n][3] == 7)
            wall = n;
        if (result.segs[n][3] >= 4 && result.segs[n][3] <= 6)
            firstOfOtherRoom = std::min(firstOfOtherRoom, n);
    }
    EXPECT_LT(wall, firstOfOtherRoom);
}

TEST_F(NodeBuilderTest, CostWeighsDiagonalsAndSplitsByTheSplitFactor)
{
    // A diagonal seg first, then an axis-parallel one that divides the other segs alike,
    // then one seg far right and one far left.
    SetLevel({{0, 0}, {10, 10}, {500, -400}, {500, -420}, {2000, 0}, {2000, 8}, {-2000, 0}, {-2000, 8}},
             {{0, 1}, {2, 3}, {4, 5}, {6, 7}});
    struct Case
    {
        int16_t splitFactor;
        int lineDef;
    };
    // Both divide the rest 3 to 1; the diagonal costs one split more.
    const Case cases[] = {{0, 0}, {1, 1}, {8, 1}, {32767, 1}};
    for (const Case &c : cases)
    {
        SplitFactor = c.splitFactor;
        EXPECT_EQ(PickedLineDef(), c.lineDef) << "split factor " << c.splitFactor;
    }
}

TEST_F(NodeBuilderTest, EqualCostsKeepTheEarliestSeg)
{
    SplitFactor = 0;
    SetTwoRooms();
    // Both sides of the joining line cost 4; the first side wins.
    SegStore segs = BuildInitialSegs();
    Seg *picked = PickNodeLine(FirstSeg(segs));
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->lineDef, 2);
    EXPECT_EQ(picked->side, 0);
}

TEST_F(NodeBuilderTest, LargeSplitFactorStillPartitionsANonConvexRoom)
{
    // An arrowhead room whose walls are all diagonal: every candidate costs more than 32767
    // with the largest split factor, and must still be taken over leaving the room whole.
    SetLevel({{0, 0}, {200, 400}, {400, 0}, {200, 100}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
    for (int16_t factor : {int16_t(8), int16_t(32767)})
    {
        SplitFactor = factor;
        BuildResult result = BuildLevelNodes(false);
        EXPECT_EQ(result.made, 1) << "split factor " << factor;
        EXPECT_EQ(result, BuildLevelNodes(true)) << "split factor " << factor;
    }
}

TEST_F(NodeBuilderTest, EachSplitAddsOneVertexAndOneSegAndThePiecesOffsetsAddUp)
{
    // A wall W from (-100, -50) to (100, -50), a two-sided wall V from (0, -100) to
    // (0, 100) and a wall H from (-100, 50) to (100, 50). W is the first of the cheapest
    // partitions and cuts both sides of V; V's upper part then cuts H.
    SetLevel({{-100, -50}, {100, -50}, {0, -100}, {0, 100}, {-100, 50}, {100, 50}},
             {{0, 1}, {2, 3, true, true}, {4, 5}});
    SegStore segs = BuildInitialSegs();
    int16_t child = 0;
    ASSERT_EQ(CreateNodes(&NodeRoot, &child, segs), 1);
    ASSERT_EQ(VertexCount, 6 + 3);
    EXPECT_EQ(SegCount, 4 + 3);
    const Vertex expected[] = {{0, -50}, {0, -50}, {0, 50}};
    for (int n = 0; n < 3; n++)
    {
        EXPECT_EQ(Vertexes[6 + n].x, expected[n].x);
        EXPECT_EQ(Vertexes[6 + n].y, expected[n].y);
    }
    // (LineDef, side) -> the offset and length of each piece, in offset order.
    std::map<std::pair<int, int>, std::vector<std::pair<int, int>>> pieces;
    for (const Seg &seg : SegList)
    {
        const Vertex &s = Vertexes[seg.start], &e = Vertexes[seg.end];
        pieces[{seg.lineDef, seg.side}].push_back({seg.offset, ComputeDistance(e.x - s.x, e.y - s.y)});
    }
    for (auto &entry : pieces)
        std::sort(entry.second.begin(), entry.second.end());
    using Pieces = std::vector<std::pair<int, int>>;
    EXPECT_EQ(pieces[std::make_pair(0, 0)], (Pieces{{0, 200}}));
    EXPECT_EQ(pieces[std::make_pair(1, 0)], (Pieces{{0, 50}, {50, 150}}));
    EXPECT_EQ(pieces[std::make_pair(1, 1)], (Pieces{{0, 150}, {150, 50}}));
    EXPECT_EQ(pieces[std::make_pair(2, 0)], (Pieces{{0, 100}, {100, 100}}));
    VertexCount = 6;
}

TEST_F(NodeBuilderTest, InitialSegsFollowTheLineDefsAndTheirSides)
{
    SetLevel({{0, 0}, {0, 10}, {10, 10}, {10, 0}},
             {{0, 1, true, false}, {1, 2, false, true}, {2, 3, true, true}, {3, 0, false, false}});
    SegStore segs = BuildInitialSegs();
    std::vector<std::vector<int>> fields;
    for (Seg *seg = FirstSeg(segs); seg != nullptr; seg = seg->next)
        fields.push_back({seg->start, seg->end, static_cast<uint16_t>(seg->angle), seg->lineDef, seg->side, seg->offset});
    EXPECT_EQ(fields, (std::vector<std::vector<int>>{{0, 1, 16384, 0, 0, 0},
                                                      {2, 1, 32768, 1, 1, 0},
                                                      {2, 3, 49153, 2, 0, 0},
                                                      {3, 2, 16384, 2, 1, 0}}));
}

TEST_F(NodeBuilderTest, SidesLongerThanSixteenBitDifferencesKeepTheirDirection)
{
    // East, north, and north-east across more than 32767 units; then the way back.
    SetLevel({{-20000, 0}, {20000, 0}, {0, -20000}, {0, 20000}, {-20000, -20000}, {20000, 20000}},
             {{0, 1, true, true}, {2, 3, true, true}, {4, 5, true, true}});
    SegStore segs = BuildInitialSegs();
    std::vector<int> angles;
    for (Seg *seg = FirstSeg(segs); seg != nullptr; seg = seg->next)
        angles.push_back(static_cast<uint16_t>(seg->angle));
    EXPECT_EQ(angles, (std::vector<int>{0, 32768, 16384, 49153, 8192, 40961}));
}

TEST_F(NodeBuilderTest, PiecesOfASideLongerThanSixteenBitsKeepTrueOffsets)
{
    // A wall across x = 15000 comes first and, balance alone deciding, is the partition: it
    // cuts the two-sided LineDef 1, 40000 units long, at (15000, 0).
    SplitFactor = 0;
    const std::vector<Vertex> vertices = {{15000, -100}, {15000, 100}, {-20000, 0}, {20000, 0},
                                          {15000, -200}, {0, -300},    {100, -300}};
    const std::vector<TestLine> lines = {{0, 1}, {2, 3, true, true}, {4, 0}, {5, 6}};
    SetLevel(vertices, lines);
    BuildResult result = BuildLevelNodes(false);
    EXPECT_EQ(result, BuildLevelNodes(true));
    std::vector<std::vector<int>> pieces;  // side, start x, offset
    for (const auto &seg : result.segs)
        if (seg[3] == 1)
        {
            int start = seg[0] < VertexCount ? Vertexes[seg[0]].x : result.addedVertices[seg[0] - VertexCount].first;
            pieces.push_back({seg[4], start, static_cast<uint16_t>(seg[5])});
        }
    std::sort(pieces.begin(), pieces.end());
    EXPECT_EQ(pieces, (std::vector<std::vector<int>>{{0, -20000, 0}, {0, 15000, 35000}, {1, 15000, 5000},
                                                     {1, 20000, 0}}));
}

TEST_F(NodeBuilderTest, PartitionLongerThanSixteenBitsKeepsItsDirectionInTheNode)
{
    // Two rooms one above the other share the two-sided LineDef 0, 40000 units long and
    // the only partition. Its direction is halved until it fits the node's 16 bits, so the
    // node's line still runs east, as the side tests saw it.
    SetLevel({{-20000, 0}, {20000, 0}, {20000, 64}, {-20000, 64}, {20000, -64}, {-20000, -64}},
             {{0, 1, true, true}, {0, 3}, {3, 2}, {2, 1}, {1, 4}, {4, 5}, {5, 0}});
    BuildResult result = BuildLevelNodes(false);
    EXPECT_EQ(result, BuildLevelNodes(true));
    ASSERT_EQ(result.nodes.size(), 1u);
    EXPECT_EQ(std::vector<int16_t>(result.nodes[0].begin(), result.nodes[0].begin() + 4),
              (std::vector<int16_t>{-20000, 0, 20000, 0}));
}

TEST_F(NodeBuilderTest, NoLineDefsGiveOneEmptySubSector)
{
    SetLevel({}, {});
    BuildResult result = BuildLevelNodes(false);
    EXPECT_EQ(result.made, 0);
    EXPECT_TRUE(result.segs.empty());
    EXPECT_EQ(result.subSectors, (std::vector<std::vector<int16_t>>{{0, 0}}));
    EXPECT_EQ(result, BuildLevelNodes(true));
}

namespace
{
// Objects left behind by a build that ends in FatalError are not leaks of the program,
// which ends there.
struct LeaksIgnored
{
#if defined(__SANITIZE_ADDRESS__)
    LeaksIgnored() { __lsan_disable(); }
    ~LeaksIgnored() { __lsan_enable(); }
#endif
};
}  // namespace

TEST_F(NodeBuilderTest, MoreSegsOrVerticesThanSixteenBitsHoldEndTheBuild)
{
    [[maybe_unused]] LeaksIgnored ignored;
    SetTwoRooms();
    SegCount = 32767 - 5;  // as if the rest of a huge level had been placed already
    EXPECT_EQ(FatalMessageOf([] { BuildLevelNodes(false); }), "too many Segs: the level needs more than 32767");
    FreeBuiltNodes();

    std::vector<Vertex> vertices(32767, Vertex{0, 0});
    vertices[1] = {0, 100};
    vertices[2] = {-100, 50};
    vertices[3] = {100, 50};
    SetLevel(vertices, {{0, 1}, {2, 3, true, true}});
    EXPECT_EQ(FatalMessageOf([] { BuildLevelNodes(false); }),
              "too many Vertices: splitting the Segs needs more than 32767");
}

class NodeProgressTest : public HeadlessScreen
{
protected:
    void TearDown() override
    {
        FreeBuiltNodes();
        FreeLevel();
        HeadlessScreen::TearDown();
    }
};

TEST_F(NodeProgressTest, CountersAndMeterShowTheLastStateOfTheBuild)
{
    Start(2);
    SetLevel({{0, 0}, {0, 128}, {128, 128}, {128, 0}, {256, 128}, {256, 0}},
             {{0, 1}, {1, 2}, {2, 3, true, true}, {3, 0}, {2, 4}, {4, 5}, {5, 3}});
    EXPECT_EQ(CountLit(), 0);
    SegStore segs = BuildInitialSegs();
    ShowBuildProgress(3);
    EXPECT_EQ(VerticesBeforeBuild, VertexCount);
    int16_t child = 0;
    ASSERT_EQ(CreateNodes(&NodeRoot, &child, segs), 1);
    // Every seg is placed, so the meter is full: light green up to its right edge.
    EXPECT_EQ(Pixel(ScreenMaxX - 12, 38), TranslateColor(LIGHTGREEN));
    EXPECT_EQ(Pixel(5, 88), TranslateColor(LIGHTGRAY));  // the segs panel
    std::vector<uint8_t> afterBuild = Screen.pixels;
    // Drawn again from the final counts, the screen does not change.
    ShowBuildProgress(6);
    ShowBuildProgress(3);
    EXPECT_EQ(Screen.pixels, afterBuild);
}

TEST_F(NodeProgressTest, TextScreenGetsNoDrawingButTheVertexCountIsKept)
{
    SetLevel({{0, 0}, {0, 128}}, {{0, 1}});
    ASSERT_EQ(GraphicsColorMode, 0);
    WatchTextScreen();
    VerticesBeforeBuild = -1;
    ShowBuildProgress(3);
    ShowBuildProgress(4);
    ShowBuildProgress(6);
    EXPECT_EQ(VerticesBeforeBuild, 2);
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(NodeBuilderTest, SegOfLengthZeroIsNeverAPartition)
{
    // A square room and, inside it, a LineDef whose ends are one vertex. Taken as a
    // partition it would divide the walls by their directions alone; the room stays one
    // sub-sector instead.
    SetLevel({{0, 0}, {0, 128}, {128, 128}, {128, 0}, {64, 64}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 4}});
    BuildResult result = BuildLevelNodes(false);
    EXPECT_EQ(result.made, 0);
    EXPECT_EQ(result.subSectors, (std::vector<std::vector<int16_t>>{{5, 0}}));
    EXPECT_EQ(result, BuildLevelNodes(true));
}
