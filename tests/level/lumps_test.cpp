/*
 * Checks the level/lumps writers byte by byte. Each record is written as its fields in file order,
 * with 16-bit numbers low byte first and 8-byte NUL-padded name fields. Records follow one another
 * with no gap between them, and zero records give an empty vector.
 */
#include "level/lumps.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

using Bytes = std::vector<uint8_t>;

// This version takes a C string. strnlen caps the copy at eight bytes, and the earlier memset
// leaves the rest of the field NUL.
void SetName(char field[8], const char *name)
{
    memset(field, 0, 8);
    memcpy(field, name, strnlen(name, 8));
}

TEST(LumpBytes, EachRecordIsItsFieldsInFileOrderLittleEndian)
{
    Thing thing{1, -2, 90, 3004, 7};
    // Negative fields appear as two's complement. For example, y = -2 is written as 0xFE then
    // 0xFF.
    EXPECT_EQ(ThingsLumpBytes(&thing, 1), (Bytes{1, 0, 0xFE, 0xFF, 90, 0, 0xBC, 0x0B, 7, 0}));

    LineDef line{3, 4, 1, 0x102, 5, 0, -1};
    // The flags 0x102 appear as 2 then 1, low byte first, and SideDef -1 as 0xFF 0xFF.
    EXPECT_EQ(LineDefsLumpBytes(&line, 1), (Bytes{3, 0, 4, 0, 1, 0, 2, 1, 5, 0, 0, 0, 0xFF, 0xFF}));

    Vertex vertex{-32768, 32767};
    EXPECT_EQ(VertexesLumpBytes(&vertex, 1), (Bytes{0x00, 0x80, 0xFF, 0x7F}));

    SideDef side{};
    side.xOffset = 16;
    side.yOffset = -8;
    SetName(side.upperTexture, "-");
    SetName(side.lowerTexture, "STEP1");
    SetName(side.normalTexture, "STARTAN3");  // eight characters, no NUL
    side.sector = 2;
    // Each name takes exactly eight bytes: "-" is followed by seven NULs, and "STARTAN3" fills its
    // field.
    Bytes sideBytes{16, 0, 0xF8, 0xFF, '-', 0, 0, 0, 0, 0, 0, 0, 'S', 'T', 'E', 'P', '1', 0, 0, 0,
                    'S', 'T', 'A', 'R', 'T', 'A', 'N', '3', 2, 0};
    EXPECT_EQ(SideDefsLumpBytes(&side, 1), sideBytes);

    Sector sector{};
    sector.floorHeight = -24;
    sector.ceilingHeight = 128;
    SetName(sector.floorTexture, "FLOOR0_3");
    SetName(sector.ceilingTexture, "FLAT18");
    sector.light = 255;
    sector.special = 9;
    sector.tag = 300;
    Bytes sectorBytes{0xE8, 0xFF, 128, 0, 'F', 'L', 'O', 'O', 'R', '0', '_', '3', 'F', 'L', 'A',
                      'T', '1', '8', 0, 0, 255, 0, 9, 0, 0x2C, 0x01};
    EXPECT_EQ(SectorsLumpBytes(&sector, 1), sectorBytes);
}

TEST(LumpBytes, RecordsFollowEachOtherAndNoneGiveAnEmptyLump)
{
    Vertex vertexes[2] = {{1, 2}, {3, 4}};
    EXPECT_EQ(VertexesLumpBytes(vertexes, 2), (Bytes{1, 0, 2, 0, 3, 0, 4, 0}));
    // A null pointer with a count of 0 is accepted and writes nothing.
    EXPECT_TRUE(ThingsLumpBytes(nullptr, 0).empty());
    EXPECT_TRUE(SectorsLumpBytes(nullptr, 0).empty());
}

}  // namespace
