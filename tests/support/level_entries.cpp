/*
 * Builds lump lists for archive tests: a marker with no bytes followed by lumps filled with one
 * byte value, plus the joining of two lists.
 */
#include "support/level_entries.h"

const char *const LevelLumpNames[10] = {"THINGS",   "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                        "SSECTORS", "NODES",    "SECTORS",  "REJECT",   "BLOCKMAP"};

std::vector<Lump> FilledLevel(const std::string &marker, uint8_t fill, size_t size, int lumps)
{
    std::vector<Lump> result = {{marker, {}}};
    // Needs lumps from 0 to 10.
    for (int i = 0; i < lumps; i++)
        result.push_back({LevelLumpNames[i], std::vector<uint8_t>(size, fill)});
    return result;
}

std::vector<Lump> Join(std::vector<Lump> a, const std::vector<Lump> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
