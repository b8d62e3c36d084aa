// Small level archives for the tests of loading: records written field by field into
// lumps, a level put together from its lumps, and the archive opened as ZEM's main archive.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "level/level.h"
#include "support/scratch.h"
#include "support/level_records.h"
#include "wadwrite.h"

std::vector<uint8_t> ThingsLump(const std::vector<Thing> &things);
std::vector<uint8_t> LineDefsLump(const std::vector<LineDef> &lineDefs);
std::vector<uint8_t> SideDefsLump(const std::vector<SideDef> &sideDefs);
std::vector<uint8_t> VertexesLump(const std::vector<Vertex> &vertexes);
std::vector<uint8_t> SectorsLump(const std::vector<Sector> &sectors);

// A SideDef or Sector with its names given as texts (cut or NUL-padded to 8 bytes).
SideDef MakeSideDef(int16_t xOffset, int16_t yOffset, const std::string &upper, const std::string &lower,
                    const std::string &normal, int16_t sector);
Sector MakeSector(int16_t floorHeight, int16_t ceilingHeight, const std::string &floor, const std::string &ceiling,
                  int16_t light, int16_t special, int16_t tag);

// The records of one level to write; a lump that is absent is left out of the archive.
struct ArchiveLevel : LevelRecords
{
    bool hasThings = true, hasLineDefs = true, hasSideDefs = true, hasVertexes = true, hasSectors = true;
};

// The marker and the ten lumps of a level in archive order (the BSP lumps, REJECT and
// BLOCKMAP empty).
std::vector<Lump> LevelLumps(const std::string &marker, const ArchiveLevel &level);

// A square room of four vertices, four one-sided LineDefs, four SideDefs, one Sector and
// one Thing.
ArchiveLevel SquareRoom();

// Writes the lumps as the main archive "MAIN.WAD" of the current folder and opens it.
void OpenMainArchive(const std::vector<Lump> &lumps);

// Closes every archive and frees the level and the name lists, as between two tests.
void CloseLevelArchives();

// A test in its own scratch folder, headless (fatal errors beep, and headless their beeps
// take no time), that closes every archive and frees the level afterwards.
class LevelArchiveTest : public testing::Test
{
protected:
    ScratchFolder folder;
    void SetUp() override;
    void TearDown() override;
};

// The 8-byte name field as a text, cut at its first NUL.
std::string NameOf(const char field[8]);
