// The BLOCKMAP: a grid of 128-unit blocks over the level, each with the list of the
// LineDefs that touch it, so the game tests collisions only against nearby lines.
#pragma once

#include <cstdint>
#include <vector>

// Blocks are squares of this many map units.
constexpr int32_t BlockSize = 128;

// A lump of more words than this cannot be addressed by its 16-bit offsets.
constexpr int32_t BlockmapMaxWords = 65536;

// Where the grid lies and how many blocks it has across and up.
struct BlockmapGrid
{
    int32_t originX, originY;
    int32_t columns, rows;
};

// The grid over the current level bounds. Its origin lies up to 71 units left of and
// below the level, rounded to 8 units; its counts reach past the level's far edges. A
// level without vertices gets one empty block at 0, 0.
BlockmapGrid ComputeBlockmapGrid();

// The closed rectangle of block (column, row), cut to the 16-bit coordinate range.
void BlockBox(const BlockmapGrid &grid, int32_t column, int32_t row, int16_t *xMin,
              int16_t *yMin, int16_t *xMax, int16_t *yMax);

// Fills `words` with the whole lump: the header (origin x, origin y, columns, rows), one
// offset per block, then the block lists (0, the LineDefs touching the block in ascending
// order, -1), bottom row first, left to right. Returns 0, leaving `words` empty, when the
// lists would pass word 65535. The level bounds must be current.
int16_t BuildBlockmap(std::vector<uint16_t> *words);
