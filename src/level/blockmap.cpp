#include "level/blockmap.h"

#include <algorithm>

#include "level/level.h"
#include "objects/geometry.h"
#include "platform/int16.h"

// Floor division by a positive divisor, so that points left of the origin fall into
// negative block numbers rather than into block 0.
static int32_t FloorDiv(int32_t value, int32_t divisor)
{
    return value >= 0 ? value / divisor : -((-value + divisor - 1) / divisor);
}

BlockmapGrid ComputeBlockmapGrid()
{
    // Bounds still at their start values: there is no vertex to cover.
    if (LevelMinX > LevelMaxX || LevelMinY > LevelMaxY)
        return {0, 0, 1, 1};

    BlockmapGrid grid;
    // The origin is the level's corner rounded to 8 units (toward zero) less 64, but it
    // must fit the header's 16 bits.
    grid.originX = std::max<int32_t>((LevelMinX / 8) * 8 - 64, INT16_MIN);
    grid.originY = std::max<int32_t>((LevelMinY / 8) * 8 - 64, INT16_MIN);
    // The customary counts, from the bounds divided toward zero, fall one block short when
    // the origin lies left of a block boundary that the far edge has not passed; then the
    // outermost lines would be in no list. Take enough blocks to reach the far edge.
    int32_t columns = LevelMaxX / BlockSize - LevelMinX / BlockSize + 2;
    int32_t rows = LevelMaxY / BlockSize - LevelMinY / BlockSize + 2;
    grid.columns = std::max(columns, (LevelMaxX - grid.originX) / BlockSize + 1);
    grid.rows = std::max(rows, (LevelMaxY - grid.originY) / BlockSize + 1);
    return grid;
}

void BlockBox(const BlockmapGrid &grid, int32_t column, int32_t row, int16_t *xMin,
              int16_t *yMin, int16_t *xMax, int16_t *yMax)
{
    int32_t x0 = grid.originX + BlockSize * column;
    int32_t y0 = grid.originY + BlockSize * row;
    *xMin = Clamp16(x0);
    *yMin = Clamp16(y0);
    *xMax = Clamp16(x0 + BlockSize - 1);
    *yMax = Clamp16(y0 + BlockSize - 1);
}

// A LineDef can only touch the blocks that its bounding box meets, so each is tested
// against those alone. Visiting the LineDefs in ascending order and then sorting the
// (block, LineDef) pairs stably by block gives every list in ascending order.
int16_t BuildBlockmap(std::vector<uint16_t> *words)
{
    words->clear();
    BlockmapGrid grid = ComputeBlockmapGrid();
    int32_t blocks = grid.columns * grid.rows;
    // Every list holds at least its 0 and its -1.
    int32_t fixedWords = 4 + 3 * blocks;
    if (fixedWords > BlockmapMaxWords)
        return 0;

    struct Touch
    {
        int32_t block;
        int16_t lineDef;
    };
    std::vector<Touch> touches;
    touches.reserve(static_cast<size_t>(LineDefCount) * 2);
    for (int16_t n = 0; n < LineDefCount; n++)
    {
        const Vertex &start = Vertexes[LineDefs[n].start];
        const Vertex &end = Vertexes[LineDefs[n].end];
        int32_t c0 = FloorDiv(std::min(start.x, end.x) - grid.originX, BlockSize);
        int32_t c1 = FloorDiv(std::max(start.x, end.x) - grid.originX, BlockSize);
        int32_t r0 = FloorDiv(std::min(start.y, end.y) - grid.originY, BlockSize);
        int32_t r1 = FloorDiv(std::max(start.y, end.y) - grid.originY, BlockSize);
        c0 = std::max(c0, 0);
        r0 = std::max(r0, 0);
        c1 = std::min(c1, grid.columns - 1);
        r1 = std::min(r1, grid.rows - 1);
        for (int32_t r = r0; r <= r1; r++)
            for (int32_t c = c0; c <= c1; c++)
            {
                int16_t xMin, yMin, xMax, yMax;
                BlockBox(grid, c, r, &xMin, &yMin, &xMax, &yMax);
                if (LineDefTouchesBox(n, xMin, yMin, xMax, yMax))
                    touches.push_back({r * grid.columns + c, n});
            }
        if (fixedWords + static_cast<int64_t>(touches.size()) > BlockmapMaxWords)
            return 0;
    }

    // Counting sort by block, stable, so each block keeps its LineDefs in order.
    std::vector<int32_t> firstTouch(static_cast<size_t>(blocks) + 1, 0);
    for (const Touch &touch : touches)
        firstTouch[static_cast<size_t>(touch.block) + 1]++;
    for (int32_t b = 0; b < blocks; b++)
        firstTouch[static_cast<size_t>(b) + 1] += firstTouch[static_cast<size_t>(b)];
    std::vector<int16_t> sorted(touches.size());
    std::vector<int32_t> next(firstTouch.begin(), firstTouch.end() - 1);
    for (const Touch &touch : touches)
        sorted[static_cast<size_t>(next[static_cast<size_t>(touch.block)]++)] = touch.lineDef;

    words->reserve(static_cast<size_t>(fixedWords) + touches.size());
    for (int32_t value : {grid.originX, grid.originY, grid.columns, grid.rows})
        words->push_back(static_cast<uint16_t>(value));
    words->resize(4 + static_cast<size_t>(blocks));
    for (int32_t b = 0; b < blocks; b++)
    {
        (*words)[4 + static_cast<size_t>(b)] = static_cast<uint16_t>(words->size());
        words->push_back(0);
        for (int32_t t = firstTouch[static_cast<size_t>(b)]; t < firstTouch[static_cast<size_t>(b) + 1]; t++)
            words->push_back(static_cast<uint16_t>(sorted[static_cast<size_t>(t)]));
        words->push_back(0xFFFF);
    }
    return 1;
}
