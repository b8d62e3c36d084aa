// Small levels for the node builder's tests: the level arrays are filled from plain lists,
// a build is run, and its whole output is copied into comparable values.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "bench_nodes/levelgen.h"
#include "level/bsp_validator.h"
#include "level/level.h"
#include "nodes/nodes.h"

// A LineDef: its vertices, and whether it has a sideDef1 (front) and a sideDef2 (back).
using TestLine = GenLine;

// Everything one build produced, in the order it would be written.
struct BuildResult
{
    int16_t made = 0;   // CreateNodes' result
    int16_t child = 0;  // its outChild
    std::vector<std::vector<int16_t>> segs;      // start, end, angle, lineDef, side, offset
    std::vector<std::vector<int16_t>> subSectors;  // numSegs, firstSeg
    std::vector<std::vector<int16_t>> nodes;     // post-order, children numbered as written
    std::vector<std::pair<int16_t, int16_t>> addedVertices;

    bool operator==(const BuildResult &) const = default;
};

// Prints a result's counts, so a failed comparison says where to look.
std::string Describe(const BuildResult &result);
inline void PrintTo(const BuildResult &result, std::ostream *stream)
{
    *stream << Describe(result);
}

// Fills the level arrays: the vertices, one sector, and for each line its LineDef with a
// SideDef for each side it has.
void SetLevel(const std::vector<Vertex> &vertices, const std::vector<TestLine> &lines);

// Builds the initial seg list of the level and runs CreateNodes, or the plain reference
// builder, on it; the output is copied, freed, and the split vertices are dropped again.
BuildResult BuildLevelNodes(bool reference);

// The lumps of the level held in the arrays with a build's output, as the saver would
// write them (the split vertices after the level's own); REJECT and BLOCKMAP stay empty.
SavedLevel SavedLevelOf(const BuildResult &result);

// Every test of the builder starts and ends with an empty level and default options.
class NodeBuilderTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
};
