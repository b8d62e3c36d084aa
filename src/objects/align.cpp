// Texture alignment: Y offsets so that the textures of several walls start at one height,
// and X offsets so that a texture runs on along a chain of walls without a seam.
#include "level/level.h"
#include "objects/operations.h"

// A wall under a lower neighbouring ceiling shows its texture from that ceiling down;
// every other wall from its own Sector's ceiling.
int16_t SideDefReferenceHeight(int16_t sideDef)
{
    int16_t other = -1;
    for (int16_t i = 0; i < LineDefCount; i++)
        if (LineDefs[i].sideDef1 == sideDef || LineDefs[i].sideDef2 == sideDef)
        {
            other = LineDefs[i].sideDef1 == sideDef ? LineDefs[i].sideDef2 : LineDefs[i].sideDef1;
            break;
        }
    int16_t own = SideDefs[sideDef].sector;
    if (own < 0)
        return 0;
    const Sector &s = Sectors[own];
    if (other >= 0 && SideDefs[other].sector >= 0)
    {
        const Sector &o = Sectors[SideDefs[other].sector];
        if (o.ceilingHeight < s.ceilingHeight && o.ceilingHeight > s.floorHeight)
            return o.ceilingHeight;
    }
    return s.ceilingHeight;
}

// The first SideDef keeps offset 0; each other one is shifted by the difference of the
// reference heights, within one height of the texture's 128-unit repeat.
void AlignYOffsets(SelectionList *list)
{
    if (*list == nullptr)
        return;
    int16_t first = (*list)->objNum;
    int32_t reference = SideDefReferenceHeight(first);
    SideDefs[first].yOffset = 0;
    UnSelectObject(list, first);
    while (*list != nullptr)
    {
        int16_t sideDef = (*list)->objNum;
        SideDefs[sideDef].yOffset = static_cast<int16_t>((reference - SideDefReferenceHeight(sideDef)) % 128);
        UnSelectObject(list, sideDef);
    }
    LevelChanged = 1;
}
