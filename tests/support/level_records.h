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

// Things and LineDefs compare and print field by field, so that a test states a whole
// record in one line.
inline bool operator==(const Thing &a, const Thing &b)
{
    return a.x == b.x && a.y == b.y && a.angle == b.angle && a.type == b.type && a.flags == b.flags;
}
inline void PrintTo(const Thing &thing, std::ostream *out)
{
    *out << "{x " << thing.x << ", y " << thing.y << ", angle " << thing.angle << ", type " << thing.type
         << ", flags " << thing.flags << "}";
}
inline bool operator==(const LineDef &a, const LineDef &b)
{
    return a.start == b.start && a.end == b.end && a.flags == b.flags && a.type == b.type && a.tag == b.tag &&
           a.sideDef1 == b.sideDef1 && a.sideDef2 == b.sideDef2;
}
inline void PrintTo(const LineDef &line, std::ostream *out)
{
    *out << "{start " << line.start << ", end " << line.end << ", flags " << line.flags << ", type " << line.type
         << ", tag " << line.tag << ", sideDef1 " << line.sideDef1 << ", sideDef2 " << line.sideDef2 << "}";
}
