// Levels set up in memory by the tests: the global arrays filled from short tables, and
// emptied again afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "support/bytes.h"
#include "wadwrite.h"

struct LineSpec
{
    int16_t start, end;
    int16_t sideDef1, sideDef2;
};

struct MemoryLevel
{
    std::vector<Vertex> vertexes;
    std::vector<LineSpec> lineDefs;
    std::vector<int16_t> sideDefSectors;  // the sector each SideDef faces
    int16_t sectorCount = 0;
    std::vector<Thing> things;
};

// Replaces the level arrays by the given level (textures "GRAY4", flats "FLOOR0_3"),
// with fresh bounds and both change flags set.
void SetMemoryLevel(const MemoryLevel &level);

// Frees the level arrays and zeroes the counts.
void ClearMemoryLevel();

// A closed room: the corners in clockwise order, each wall one-sided facing sector s,
// appended to the level with their own vertices and SideDefs.
void AddRoom(MemoryLevel *level, const std::vector<Vertex> &corners, int16_t sector);

// Two rectangular rooms side by side, sectors 0 and 1, joined by one two-sided line.
MemoryLevel TwoRooms();

// A room around a square pillar: partitions along the pillar's walls cut the outer walls,
// so the node builder adds vertices.
MemoryLevel PillarRoom();

// A row of `count` two-sided LineDefs end to end along the x axis, 2 units long, every side
// on SideDef 0: 2 x count segs, which the partition along the row deals into two
// sub-sectors.
MemoryLevel WallRow(int count);

// A level of `count` random LineDefs between random points in [lo, hi]², with a share of
// zero-length lines and of lines sharing both vertices, for comparisons on odd shapes.
MemoryLevel RandomLines(uint32_t seed, int count, int16_t lo, int16_t hi);

// The ten lumps of the level after its marker, in archive order; the BSP lumps, REJECT
// and BLOCKMAP hold the bytes given (empty when none).
struct BspLumps
{
    std::vector<uint8_t> segs, subSectors, nodes, reject, blockmap;
};

std::vector<Lump> MemoryLevelLumps(const std::string &marker, const MemoryLevel &level, const BspLumps &bsp = {});

// The level's marker and its five editable lumps, as some tools write a level: the lumps
// without SEGS, SSECTORS, NODES, REJECT and BLOCKMAP.
std::vector<Lump> WithoutBspLumps(const std::vector<Lump> &lumps);

// The entries of a WAD file as written, read with plain file access.
struct WrittenEntry
{
    std::string name;
    int32_t start, size;
    std::vector<uint8_t> data;
};
struct WrittenWad
{
    std::string kind;
    std::vector<WrittenEntry> entries;
    // The data of the first entry of that name; fails the test when there is none.
    const std::vector<uint8_t> &Data(const std::string &name) const;
};
WrittenWad ReadWrittenWad(const std::string &fileName);

