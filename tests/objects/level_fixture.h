// Small levels built by code for the tests of the object operations, picking and
// highlights: records are appended with AddObject and then given the fields a test needs.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "editor/selection.h"
#include "level/level.h"
#include "support/level_records.h"

// The level arrays as plain vectors, to compare a level before and after an operation.
LevelRecords CopyOfLevel();

// An empty level before and after each test: arrays freed, counts, flags and bounds reset.
void EmptyLevel();

// Where two copies first differ, or "" when they hold the same records byte for byte.
std::string FirstDifference(const LevelRecords &a, const LevelRecords &b);

// Appends records and returns their numbers.
int16_t AddVertex(int16_t x, int16_t y);
int16_t AddThing(int16_t x, int16_t y, int16_t type = 3004, int16_t angle = 0);
int16_t AddSector(int16_t tag = 0);
int16_t AddSideDef(int16_t sector);
int16_t AddLineDef(int16_t start, int16_t end, int16_t sideDef1 = -1, int16_t sideDef2 = -1, int16_t tag = 0);

// A square room from (x0, y0) to (x1, y1) facing one Sector: four new vertices and four
// one-sided LineDefs running clockwise, so that their right sides face inside. Returns the
// number of the first LineDef; the others follow.
int16_t AddRoom(int16_t x0, int16_t y0, int16_t x1, int16_t y1, int16_t sector);

// Two square rooms of side s side by side, each facing a new Sector, the west room's first:
//
//   v1 (0,s) ----L1--> v2 (s,s) ----L4--> v4 (2s,s)
//    ^                  ^                  |
//    L0   west room     L2    east room    L5
//    |                  |                  v
//   v0 (0,0) <--L3---- v3 (s,0) <--L6---- v5 (2s,0)
//
// Every wall's right side faces its room; the shared wall L2 runs upward, with the east
// room on its right (sideDef1) and the west room on its left (sideDef2).
void AddTwoRooms(int16_t s);

// Three Sectors in a row, west room 0, middle 1, east room 2:
//
//   v1 (0,64) --L1--> v2 (64,64) --L4--> v4 (96,64) --L7--> v6 (160,64)
//    ^                 |                  |                  |
//    L0     west      L2     middle       L6      east       L8
//    |                 v                  v                  v
//   v0 (0,0) <--L3--- v3 (64,0) <--L5--- v5 (96,0) <--L9--- v7 (160,0)
//
// L2 has the west room on its right (sideDef1) and the middle on its left; L6 has the
// middle on its right and the east room on its left. L4 and L5 are the middle's walls.
// Every texture is "-" except the one-sided walls' normal textures, "GRAY4".
void AddThreeRooms();

// A selection list from numbers given head first: {7, 5, 3} is the list 7, 5, 3.
SelectionList ListOf(const std::vector<int16_t> &headFirst);
// The numbers of a list, head first.
std::vector<int16_t> NumbersOf(SelectionList list);

// A test with an empty level that is emptied again afterwards. Sounds are not played but
// logged, so that a test can count the beeps.
class LevelTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Beeps sounded since the test began.
    static int Beeps();
};
