// A level's five kinds of records as plain vectors: to build a level from, or to compare
// the level arrays before and after an operation.
#pragma once

#include <ostream>
#include <vector>

#include "level/level.h"

struct LevelRecords
{
    std::vector<Thing> things;
    std::vector<LineDef> lineDefs;
    std::vector<SideDef> sideDefs;
    std::vector<Vertex> vertexes;
    std::vector<Sector> sectors;
};

// Things compare and print field by field, so that a test states a whole Thing in one line.
inline bool operator==(const Thing &a, const Thing &b)
{
    return a.x == b.x && a.y == b.y && a.angle == b.angle && a.type == b.type && a.flags == b.flags;
}
inline void PrintTo(const Thing &thing, std::ostream *out)
{
    *out << "{x " << thing.x << ", y " << thing.y << ", angle " << thing.angle << ", type " << thing.type
         << ", flags " << thing.flags << "}";
}
