// An independent check of a saved level's BSP data and BLOCKMAP, written from the rules
// the game relies on rather than from the builder: every fault it finds is one line.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The ten lumps of a level, as bytes.
struct SavedLevel
{
    std::vector<uint8_t> things, lineDefs, sideDefs, vertexes, segs, subSectors, nodes, sectors, reject,
        blockmap;
};

// The lumps of a level from the ten entries after its marker, in archive order.
SavedLevel SavedLevelFromEntries(const std::vector<std::vector<uint8_t>> &tenEntries);

struct WrittenWad;

// The faults of the level; empty when it is sound. Checked: record sizes and references;
// sub-sectors holding consecutive segs; node children valid and the root last; every seg on
// its side of every ancestor's partition; node boxes holding their children's segs; every
// side of a LineDef covered by its segs from offset 0 to its length; the REJECT size; the
// BLOCKMAP's grid, offsets and lists, each list exactly the LineDefs that touch its block
// (every LineDef tested against every block).
std::vector<std::string> ValidateSavedLevel(const SavedLevel &level);

// The faults of the node builder's output alone (SEGS, SSECTORS and NODES over LINEDEFS,
// SIDEDEFS and VERTEXES; REJECT and BLOCKMAP are not looked at). Segs that form one convex
// region may have one sub-sector and no node, as the builder leaves them.
std::vector<std::string> ValidateBuilderOutput(const SavedLevel &level);

// The faults of the level's BLOCKMAP alone (the lumps other than LINEDEFS, VERTEXES and
// BLOCKMAP may be empty).
std::vector<std::string> ValidateBlockmap(const SavedLevel &level);

// The faults of the level that a written archive holds: its marker first, then the ten
// lumps (entries it lacks count as empty).
std::vector<std::string> ValidateWrittenLevel(const WrittenWad &wad);
