/*
 * Turns the level's record arrays into lump bytes by copying each array's memory as it stands,
 * which works because each record struct has its lump record's layout. The five per-type functions
 * all go through RecordBytes; PutLumpName and PutLumpWords append raw bytes to a growing buffer.
 */
#include "level/lumps.h"

#include <bit>
#include <cstring>

// Copied memory is little-endian only on a little-endian machine; elsewhere the build stops here.
static_assert(std::endian::native == std::endian::little, "a level record's bytes are its lump record's");

namespace
{

// `count` records as the bytes of their lump.
template <typename Record>
std::vector<uint8_t> RecordBytes(const Record *records, int count)
{
    const auto *bytes = reinterpret_cast<const uint8_t *>(records);
    // Casting to size_t before multiplying keeps the byte count out of int range; e.g. 3 records
    // of 4 bytes give 12 bytes.
    return std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(count) * sizeof(Record));
}

}  // namespace

void PutLumpName(std::vector<uint8_t> *bytes, const char name[8])
{
    // Always appends all 8 bytes, trailing NULs included.
    bytes->insert(bytes->end(), name, name + 8);
}

void PutLumpWords(std::vector<uint8_t> *bytes, const uint16_t *words, size_t count)
{
    const auto *wordBytes = reinterpret_cast<const uint8_t *>(words);
    // Appends 2 * count bytes as stored, which is little-endian only by the assertion above.
    bytes->insert(bytes->end(), wordBytes, wordBytes + 2 * count);
}

std::vector<uint8_t> ThingsLumpBytes(const Thing *things, int count)
{
    return RecordBytes(things, count);
}

std::vector<uint8_t> LineDefsLumpBytes(const LineDef *lineDefs, int count)
{
    return RecordBytes(lineDefs, count);
}

std::vector<uint8_t> SideDefsLumpBytes(const SideDef *sideDefs, int count)
{
    return RecordBytes(sideDefs, count);
}

std::vector<uint8_t> VertexesLumpBytes(const Vertex *vertexes, int count)
{
    return RecordBytes(vertexes, count);
}

std::vector<uint8_t> SectorsLumpBytes(const Sector *sectors, int count)
{
    return RecordBytes(sectors, count);
}
