// A level's five kinds of records as plain vectors: to build a level from, or to compare
// the level arrays before and after an operation.
#pragma once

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
