// Two vertices to divide a Sector between, for the geometric operations' benchmark and
// tests: half way round the boundary of a Sector whose middle point lies in it.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "editor/selection.h"
#include "level/level.h"

// The vertices met walking once round Sector s's boundary from the start of its first
// LineDef, with s on the right; empty when the walk does not come back.
inline std::vector<int16_t> BoundaryLoop(int16_t s)
{
    auto faces = [s](int16_t sideDef) { return sideDef >= 0 && SideDefs[sideDef].sector == s; };
    // Where the walk goes from each vertex: the first LineDef in number order leaving it.
    std::vector<int16_t> next(static_cast<size_t>(VertexCount), -1);
    int16_t first = -1;
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const LineDef &l = LineDefs[i];
        if (faces(l.sideDef1) && next[static_cast<size_t>(l.start)] < 0)
            next[static_cast<size_t>(l.start)] = l.end;
        if (faces(l.sideDef2) && next[static_cast<size_t>(l.end)] < 0)
            next[static_cast<size_t>(l.end)] = l.start;
        if (first < 0 && faces(l.sideDef1))
            first = l.start;
    }
    std::vector<int16_t> loop;
    for (int16_t cur = first; cur >= 0 && loop.size() <= static_cast<size_t>(LineDefCount);
         cur = next[static_cast<size_t>(cur)])
    {
        loop.push_back(cur);
        if (next[static_cast<size_t>(cur)] == first)
            return loop;
    }
    return {};
}

// Two vertices half way round the boundary of a Sector, the Sector with the longest such
// boundary first, whose middle point lies in that Sector; {-1, -1} when no Sector has one.
inline std::pair<int16_t, int16_t> AcrossASector()
{
    std::pair<int16_t, int16_t> best = {-1, -1};
    size_t longest = 0;
    for (int16_t s = 0; s < SectorCount; s++)
    {
        std::vector<int16_t> loop = BoundaryLoop(s);
        if (loop.size() < 4 || loop.size() <= longest)
            continue;
        int16_t a = loop[0], b = loop[loop.size() / 2];
        if (FindObjectInBox(ObjSectors, Vertexes[a].x, Vertexes[a].y, Vertexes[b].x, Vertexes[b].y) == s)
        {
            best = {a, b};
            longest = loop.size();
        }
    }
    return best;
}
