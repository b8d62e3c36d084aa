/*
 * Builds the small level archives that the loading tests use. Record vectors become lump bytes
 * through the level/lumps writers, and SideDefs and Sectors take their names as text. A level is
 * laid out as its marker followed by the ten lumps in archive order, with a square room as the
 * usual content. OpenMainArchive writes those lumps to MAIN.WAD and opens it quietly.
 * CloseLevelArchives and the LevelArchiveTest fixture undo that state between tests, so each test
 * begins with no archive, level or name list held.
 */
#include "level/level_archive.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "level/load.h"
#include "level/lumps.h"
#include "level/texture_names.h"
#include "wad/wad.h"

namespace
{

// All eight bytes are cleared first, so a shorter name is NUL-padded and a longer one is cut at
// eight. An eight-letter name fills the field with no NUL.
void SetName(char field[8], const std::string &name)
{
    memset(field, 0, 8);
    memcpy(field, name.data(), std::min<size_t>(name.size(), 8));
}

} // namespace

std::vector<uint8_t> ThingsLump(const std::vector<Thing> &things)
{
    // The lump writers take an int count, so the vector's size is narrowed here.
    return ThingsLumpBytes(things.data(), static_cast<int>(things.size()));
}

std::vector<uint8_t> LineDefsLump(const std::vector<LineDef> &lineDefs)
{
    return LineDefsLumpBytes(lineDefs.data(), static_cast<int>(lineDefs.size()));
}

std::vector<uint8_t> SideDefsLump(const std::vector<SideDef> &sideDefs)
{
    return SideDefsLumpBytes(sideDefs.data(), static_cast<int>(sideDefs.size()));
}

std::vector<uint8_t> VertexesLump(const std::vector<Vertex> &vertexes)
{
    return VertexesLumpBytes(vertexes.data(), static_cast<int>(vertexes.size()));
}

std::vector<uint8_t> SectorsLump(const std::vector<Sector> &sectors)
{
    return SectorsLumpBytes(sectors.data(), static_cast<int>(sectors.size()));
}

SideDef MakeSideDef(int16_t xOffset, int16_t yOffset, const std::string &upper, const std::string &lower,
                    const std::string &normal, int16_t sector)
{
    SideDef side{};
    side.xOffset = xOffset;
    side.yOffset = yOffset;
    SetName(side.upperTexture, upper);
    SetName(side.lowerTexture, lower);
    SetName(side.normalTexture, normal);
    side.sector = sector;
    return side;
}

Sector MakeSector(int16_t floorHeight, int16_t ceilingHeight, const std::string &floor, const std::string &ceiling,
                  int16_t light, int16_t special, int16_t tag)
{
    Sector sector{};
    sector.floorHeight = floorHeight;
    sector.ceilingHeight = ceilingHeight;
    SetName(sector.floorTexture, floor);
    SetName(sector.ceilingTexture, ceiling);
    sector.light = light;
    sector.special = special;
    sector.tag = tag;
    return sector;
}

std::vector<Lump> LevelLumps(const std::string &marker, const ArchiveLevel &level)
{
    // The marker comes first and holds no data. The loader finds a level by this name.
    std::vector<Lump> lumps = {{marker, {}}};
    // A lump whose flag is off is left out of the directory altogether rather than written empty.
    // Tests use this to make the loader look further on.
    if (level.hasThings)
        lumps.push_back({"THINGS", ThingsLump(level.things)});
    if (level.hasLineDefs)
        lumps.push_back({"LINEDEFS", LineDefsLump(level.lineDefs)});
    if (level.hasSideDefs)
        lumps.push_back({"SIDEDEFS", SideDefsLump(level.sideDefs)});
    if (level.hasVertexes)
        lumps.push_back({"VERTEXES", VertexesLump(level.vertexes)});
    // The BSP lumps are always present but empty, which keeps the ten-lump order and names in
    // place.
    lumps.push_back({"SEGS", {}});
    lumps.push_back({"SSECTORS", {}});
    lumps.push_back({"NODES", {}});
    if (level.hasSectors)
        lumps.push_back({"SECTORS", SectorsLump(level.sectors)});
    lumps.push_back({"REJECT", {}});
    lumps.push_back({"BLOCKMAP", {}});
    return lumps;
}

ArchiveLevel SquareRoom()
{
    ArchiveLevel room;
    room.vertexes = {{0, 0}, {0, 256}, {256, 256}, {256, 0}};
    for (int16_t n = 0; n < 4; n++)
    {
        // LineDef n runs from vertex n to vertex (n + 1) % 4, so LineDef 3 goes from vertex 3 back
        // to 0 and closes the square. Each LineDef has SideDef n on one side and -1 on the other.
        room.lineDefs.push_back({n, static_cast<int16_t>((n + 1) % 4), 1, 0, 0, n, -1});
        room.sideDefs.push_back(MakeSideDef(0, 0, "-", "-", "GRAY4", 0));
    }
    room.sectors = {MakeSector(0, 128, "FLOOR0_3", "FLAT18", 160, 0, 0)};
    // The one Thing stands at the room's centre, (128, 128), inside the 0 to 256 square.
    room.things = {{128, 128, 90, 1, 7}};
    return room;
}

void OpenMainArchive(const std::vector<Lump> &lumps)
{
    // An ASSERT failure here returns only from this helper, so the caller carries on without an
    // archive open.
    ASSERT_TRUE(WriteFileBytes("MAIN.WAD", BuildWadImage("IWAD", lumps)));
    // The output from opening the archive is captured and discarded to keep the test output quiet.
    testing::internal::CaptureStdout();
    OpenMainWad("MAIN.WAD");
    testing::internal::GetCapturedStdout();
}

void CloseLevelArchives()
{
    // FreeLevel keeps LevelDirEntry, so the marker pointer is cleared separately before the name
    // lists are freed and the archives closed last.
    FreeLevel();
    LevelDirEntry = nullptr;
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
}

std::string NameOf(const char field[8])
{
    // strnlen stops at 8, so an eight-letter name with no NUL still gives eight characters.
    return std::string(field, strnlen(field, 8));
}

void LevelArchiveTest::SetUp()
{
    // The headless video setting makes fatal-error beeps take no time. The final 1 overwrites any
    // value set before.
    setenv("ZEM_VIDEO", "headless", 1);
}

void LevelArchiveTest::TearDown()
{
    CloseLevelArchives();
    // The archives close first, and only then is the headless setting removed, so it lasts through
    // all of this test's work.
    unsetenv("ZEM_VIDEO");
}
