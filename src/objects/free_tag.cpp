// Finding a tag number that nothing uses yet, for a new pair of a switch and its Sector.
#include <vector>

#include "level/level.h"
#include "objects/operations.h"

// One pass over the LineDefs and Sectors marks the tags in use; negative tags and 0 name
// no Sector and are ignored.
int16_t LowestFreeTag()
{
    std::vector<char> used(32768, 0);
    for (int16_t i = 0; i < LineDefCount; i++)
        if (LineDefs[i].tag > 0)
            used[static_cast<size_t>(LineDefs[i].tag)] = 1;
    for (int16_t i = 0; i < SectorCount; i++)
        if (Sectors[i].tag > 0)
            used[static_cast<size_t>(Sectors[i].tag)] = 1;
    for (int32_t tag = 1; tag <= 32767; tag++)
        if (!used[static_cast<size_t>(tag)])
            return static_cast<int16_t>(tag);
    return -1;
}
