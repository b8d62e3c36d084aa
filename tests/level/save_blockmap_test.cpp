// The BLOCKMAP: where its grid lies, that it covers every vertex, and that its lists are
// exactly those of testing every LineDef against every block, both with the builder's own
// test of a LineDef against a block and with the BSP check's, which shares no code with it.
#include <gtest/gtest.h>

#include "level/blockmap.h"
#include "level/bsp_validator.h"
#include "level/lumps.h"
#include "level/memory_level.h"
#include "objects/geometry.h"

namespace
{

class Blockmap : public ::testing::Test
{
protected:
    void TearDown() override { ClearMemoryLevel(); }

    // A level whose only LineDef runs from one corner of the bounds to the other.
    static void SetBounds(int16_t minX, int16_t minY, int16_t maxX, int16_t maxY)
    {
        MemoryLevel level;
        level.vertexes = {{minX, minY}, {maxX, maxY}};
        level.lineDefs = {{0, 1, 0, -1}};
        level.sideDefSectors = {0};
        level.sectorCount = 1;
        SetMemoryLevel(level);
    }
};

// The plain way: every block, every LineDef in order.
std::vector<uint16_t> BlockmapByEveryPair()
{
    BlockmapGrid grid = ComputeBlockmapGrid();
    std::vector<uint16_t> words = {static_cast<uint16_t>(grid.originX), static_cast<uint16_t>(grid.originY),
                                   static_cast<uint16_t>(grid.columns), static_cast<uint16_t>(grid.rows)};
    words.resize(4 + static_cast<size_t>(grid.columns * grid.rows));
    for (int32_t r = 0; r < grid.rows; r++)
        for (int32_t c = 0; c < grid.columns; c++)
        {
            words[4 + static_cast<size_t>(r * grid.columns + c)] = static_cast<uint16_t>(words.size());
            words.push_back(0);
            int16_t xMin, yMin, xMax, yMax;
            BlockBox(grid, c, r, &xMin, &yMin, &xMax, &yMax);
            for (int16_t n = 0; n < LineDefCount; n++)
                if (LineDefTouchesBox(n, xMin, yMin, xMax, yMax))
                    words.push_back(static_cast<uint16_t>(n));
            words.push_back(0xFFFF);
        }
    return words;
}

struct GridCase
{
    int16_t minX, minY, maxX, maxY;
    int32_t originX, originY, columns, rows;
};

TEST_F(Blockmap, GridOriginAndCountsFollowTheBounds)
{
    const GridCase cases[] = {
        {-100, 0, 300, 100, -160, -64, 4, 2},         // the customary counts already cover
        {0, 0, 127, 127, -64, -64, 2, 2},
        {1000, 2000, 1100, 2100, 936, 1936, 3, 3},
        {-127, -127, 100, 100, -184, -184, 3, 3},     // customary 2 columns end at 71 < 100
        {-250, 0, 250, 8, -312, -64, 5, 2},           // customary 3 columns end at 71 < 250
        {-32767, 0, 32767, 0, -32768, -64, 512, 2},   // origin kept inside 16 bits
        {5, -9, 5, -9, -64, -72, 2, 2},               // one point
        {-1, -1, -1, -1, -64, -64, 2, 2},             // -1 / 8 is 0
    };
    for (const GridCase &c : cases)
    {
        SetBounds(c.minX, c.minY, c.maxX, c.maxY);
        BlockmapGrid grid = ComputeBlockmapGrid();
        EXPECT_EQ(grid.originX, c.originX) << c.minX << ".." << c.maxX;
        EXPECT_EQ(grid.originY, c.originY) << c.minY << ".." << c.maxY;
        EXPECT_EQ(grid.columns, c.columns) << c.minX << ".." << c.maxX;
        EXPECT_EQ(grid.rows, c.rows) << c.minY << ".." << c.maxY;
    }
}

TEST_F(Blockmap, GridCoversEveryVertexForAnyBounds)
{
    for (int32_t minX = -32767; minX <= 32767; minX += 1531)
        for (int32_t width : {0, 1, 63, 71, 127, 128, 200, 1000, 9000})
        {
            int16_t maxX = static_cast<int16_t>(std::min(minX + width, 32767));
            SetBounds(static_cast<int16_t>(minX), static_cast<int16_t>(minX), maxX, maxX);
            BlockmapGrid grid = ComputeBlockmapGrid();
            ASSERT_LE(grid.originX, minX);
            ASSERT_GT(grid.originX + BlockSize * grid.columns, maxX) << minX << " " << width;
            ASSERT_GT(grid.originY + BlockSize * grid.rows, maxX) << minX << " " << width;
        }
}

TEST_F(Blockmap, LevelWithoutVerticesGetsOneEmptyBlockAtTheOrigin)
{
    ClearMemoryLevel();
    std::vector<uint16_t> words;
    ASSERT_EQ(BuildBlockmap(&words), 1);
    EXPECT_EQ(words, (std::vector<uint16_t>{0, 0, 1, 1, 5, 0, 0xFFFF}));
}

TEST_F(Blockmap, TwoRoomsListTheirWallsBlockByBlock)
{
    SetMemoryLevel(TwoRooms());
    std::vector<uint16_t> words;
    ASSERT_EQ(BuildBlockmap(&words), 1);
    // Bounds 0..512 × 0..256: origin (-64, -64), 6 columns, 4 rows.
    ASSERT_EQ(words[0], static_cast<uint16_t>(-64));
    ASSERT_EQ(words[2], 6);
    ASSERT_EQ(words[3], 4);
    auto list = [&](int column, int row) {
        std::vector<uint16_t> lineDefs;
        size_t at = words[4 + static_cast<size_t>(row * 6 + column)];
        EXPECT_EQ(words[at], 0);
        for (at++; words[at] != 0xFFFF; at++)
            lineDefs.push_back(words[at]);
        return lineDefs;
    };
    EXPECT_EQ(list(0, 0), (std::vector<uint16_t>{0, 2}));  // the south-west corner, x and y -64..63
    EXPECT_EQ(list(1, 1), (std::vector<uint16_t>{}));      // inside the west room
    EXPECT_EQ(list(2, 1), (std::vector<uint16_t>{6}));     // across the shared wall
    EXPECT_EQ(list(2, 0), (std::vector<uint16_t>{2, 5, 6}));  // x 192..319 along the south wall
    EXPECT_EQ(list(5, 3), (std::vector<uint16_t>{}));      // beyond the north-east corner
}

TEST_F(Blockmap, ListsEqualTestingEveryLineDefAgainstEveryBlock)
{
    struct RandomCase
    {
        uint32_t seed;
        int count;
        int16_t lo, hi;
    };
    const RandomCase cases[] = {
        {1, 200, 0, 2000},      {2, 300, -1500, 1500}, {3, 150, -3000, -100},
        {4, 400, -700, 700},    {5, 60, -32767, -31000}, {6, 60, 31000, 32767},
        {7, 250, -1, 129},      {8, 120, -32768, -32000},
    };
    for (const RandomCase &c : cases)
    {
        SetMemoryLevel(RandomLines(c.seed, c.count, c.lo, c.hi));
        std::vector<uint16_t> words;
        ASSERT_EQ(BuildBlockmap(&words), 1) << c.seed;
        EXPECT_EQ(words, BlockmapByEveryPair()) << "seed " << c.seed;
        // The same from the BSP check, which shares no code with the builder.
        SavedLevel saved;
        saved.lineDefs = LineDefsLumpBytes(LineDefs, LineDefCount);
        saved.vertexes = VertexesLumpBytes(Vertexes, VertexCount);
        for (uint16_t word : words)
            PutInt16(saved.blockmap, word);
        EXPECT_EQ(ValidateBlockmap(saved), std::vector<std::string>{}) << "seed " << c.seed;
    }
}

TEST_F(Blockmap, ListsPastWord65535AreRefused)
{
    // A level spanning the whole coordinate range has 512 × 512 blocks.
    SetBounds(-32767, -32767, 32767, 32767);
    std::vector<uint16_t> words = {1, 2, 3};
    EXPECT_EQ(BuildBlockmap(&words), 0);
    EXPECT_TRUE(words.empty());

    // 1200 lines, each across 63 blocks of one row: 75,600 list entries.
    MemoryLevel level;
    for (int16_t i = 0; i < 1200; i++)
    {
        level.vertexes.push_back({0, static_cast<int16_t>(i % 100)});
        level.vertexes.push_back({8000, static_cast<int16_t>(i % 100)});
        level.lineDefs.push_back({static_cast<int16_t>(2 * i), static_cast<int16_t>(2 * i + 1), i, -1});
        level.sideDefSectors.push_back(0);
    }
    level.sectorCount = 1;
    SetMemoryLevel(level);
    EXPECT_EQ(BuildBlockmap(&words), 0);

}

TEST_F(Blockmap, ListsEndingAtWord65535AreWrittenAndOneWordMoreIsRefused)
{
    // A diagonal over 0..16000 gives a grid of 127 x 127 blocks; each short line inside
    // the block of (1000, 1000) then adds exactly one word to its list.
    MemoryLevel level;
    level.vertexes = {{0, 0}, {16000, 16000}, {1000, 1000}, {1001, 1001}};
    level.lineDefs = {{0, 1, 0, -1}};
    level.sideDefSectors = {0};
    level.sectorCount = 1;
    SetMemoryLevel(level);
    std::vector<uint16_t> words;
    ASSERT_EQ(BuildBlockmap(&words), 1);
    size_t shortLines = 65536 - words.size();
    ASSERT_LT(shortLines, 32000u);
    level.lineDefs.resize(1 + shortLines, {2, 3, -1, -1});
    SetMemoryLevel(level);
    ASSERT_EQ(BuildBlockmap(&words), 1);
    EXPECT_EQ(words.size(), 65536u);
    EXPECT_EQ(words.back(), 0xFFFF);

    level.lineDefs.push_back({2, 3, -1, -1});
    SetMemoryLevel(level);
    EXPECT_EQ(BuildBlockmap(&words), 0);
    EXPECT_TRUE(words.empty());
}

}  // namespace
