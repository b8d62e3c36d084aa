// The level's records as the bytes of their lumps: field by field, little-endian, names as
// their 8 bytes. A record's layout is its lump record's (level.h), so on this little-endian
// machine a lump is its records' bytes as they are. The saver writes these, and tests
// build archives from them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "level/level.h"

// Inline: the lumps of a large level are tens of thousands of words.
inline void PutLumpInt16(std::vector<uint8_t> *bytes, int32_t value)
{
    bytes->push_back(static_cast<uint8_t>(value & 0xFF));
    bytes->push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}
void PutLumpName(std::vector<uint8_t> *bytes, const char name[8]);
// Appends `count` words little-endian.
void PutLumpWords(std::vector<uint8_t> *bytes, const uint16_t *words, size_t count);

std::vector<uint8_t> ThingsLumpBytes(const Thing *things, int count);
std::vector<uint8_t> LineDefsLumpBytes(const LineDef *lineDefs, int count);
std::vector<uint8_t> SideDefsLumpBytes(const SideDef *sideDefs, int count);
std::vector<uint8_t> VertexesLumpBytes(const Vertex *vertexes, int count);
std::vector<uint8_t> SectorsLumpBytes(const Sector *sectors, int count);
