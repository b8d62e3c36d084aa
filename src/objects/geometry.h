// Read-only geometric queries on the level shared by picking, the object operations, the
// checks and the block map.
#pragma once

#include <cstdint>
#include <vector>

constexpr int16_t SideRight = 1;  // the side of sideDef1
constexpr int16_t SideLeft = 2;   // the side of sideDef2

// The map point that represents an object; other kinds leave x and y unchanged.
void ObjectPosition(int16_t kind, int16_t n, int16_t *x, int16_t *y);

// 1 when LineDef n meets the closed rectangle (xMin <= xMax, yMin <= yMax), else 0.
int16_t LineDefTouchesBox(int16_t n, int16_t xMin, int16_t yMin, int16_t xMax, int16_t yMax);

// The Sector on one side of LineDef n, found by a ray from its middle, or -1.
int16_t FindSectorOnSide(int16_t n, int16_t side);

// The LineDefs in bands of x (axis 0) and of y (axis 1): a ray that runs at one x or y
// meets only LineDefs of its band. Built for many questions about a level that does not
// change in between, such as the closed-Sector check.
constexpr int32_t SideIndexBandWidth = 64;
struct SideIndex
{
    int32_t origin[2] = {0, 0};
    std::vector<std::vector<int16_t>> bands[2];
};
SideIndex BuildSideIndex();

// FindSectorOnSide with the help of an index of the level as it is now; the same answer.
int16_t FindSectorOnSide(int16_t n, int16_t side, const SideIndex &index);

// Whether LineDef n has a SideDef (first or second) facing the Sector.
bool LineDefFacesSector(int16_t n, int16_t sector);
