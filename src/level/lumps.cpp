#include "level/lumps.h"

void PutLumpName(std::vector<uint8_t> *bytes, const char name[8])
{
    bytes->insert(bytes->end(), name, name + 8);
}

std::vector<uint8_t> ThingsLumpBytes(const Thing *things, int count)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(count) * ThingSize);
    for (int n = 0; n < count; n++)
    {
        const Thing &thing = things[n];
        for (int16_t field : {thing.x, thing.y, thing.angle, thing.type, thing.flags})
            PutLumpInt16(&bytes, field);
    }
    return bytes;
}

std::vector<uint8_t> LineDefsLumpBytes(const LineDef *lineDefs, int count)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(count) * LineDefSize);
    for (int n = 0; n < count; n++)
    {
        const LineDef &line = lineDefs[n];
        for (int16_t field : {line.start, line.end, line.flags, line.type, line.tag, line.sideDef1, line.sideDef2})
            PutLumpInt16(&bytes, field);
    }
    return bytes;
}

std::vector<uint8_t> SideDefsLumpBytes(const SideDef *sideDefs, int count)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(count) * SideDefSize);
    for (int n = 0; n < count; n++)
    {
        const SideDef &side = sideDefs[n];
        PutLumpInt16(&bytes, side.xOffset);
        PutLumpInt16(&bytes, side.yOffset);
        PutLumpName(&bytes, side.upperTexture);
        PutLumpName(&bytes, side.lowerTexture);
        PutLumpName(&bytes, side.normalTexture);
        PutLumpInt16(&bytes, side.sector);
    }
    return bytes;
}

std::vector<uint8_t> VertexesLumpBytes(const Vertex *vertexes, int count)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(count) * VertexSize);
    for (int n = 0; n < count; n++)
    {
        PutLumpInt16(&bytes, vertexes[n].x);
        PutLumpInt16(&bytes, vertexes[n].y);
    }
    return bytes;
}

std::vector<uint8_t> SectorsLumpBytes(const Sector *sectors, int count)
{
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(count) * SectorSize);
    for (int n = 0; n < count; n++)
    {
        const Sector &sector = sectors[n];
        PutLumpInt16(&bytes, sector.floorHeight);
        PutLumpInt16(&bytes, sector.ceilingHeight);
        PutLumpName(&bytes, sector.floorTexture);
        PutLumpName(&bytes, sector.ceilingTexture);
        PutLumpInt16(&bytes, sector.light);
        PutLumpInt16(&bytes, sector.special);
        PutLumpInt16(&bytes, sector.tag);
    }
    return bytes;
}
