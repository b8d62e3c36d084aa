/*
 * Builds small test levels in memory, loads them into the editor's global level arrays or turns
 * them into WAD lumps, and reads written WAD files back. The generators fill a MemoryLevel with
 * vertices, line specs, one sector per SideDef and a sector count. SetMemoryLevel copies that
 * level into malloc'ed global arrays, with fixed textures, heights and light added, then
 * recomputes the bounds and sets both change flags. MemoryLevelLumps writes the same fixed values
 * as lump bytes after a marker. ReadWrittenWad parses a file's header and directory into entries,
 * and WrittenWad::Data looks one up by name.
 */
#include "level/memory_level.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <gtest/gtest.h>

#include "level/load.h"
#include "random/seeded_random.h"
#include "support/bytes.h"
#include "wadwrite.h"

// Copies a table into a freshly malloc'ed array, as the editor's arrays are held.
template <typename Record>
static Record *CopyArray(const std::vector<Record> &records)
{
    // An empty table gives a null pointer rather than a zero-byte allocation, so an empty part of
    // the level ends up as a null array with count 0.
    if (records.empty())
        return nullptr;
    auto *array = static_cast<Record *>(malloc(sizeof(Record) * records.size()));
    memcpy(static_cast<void *>(array), records.data(), sizeof(Record) * records.size());
    return array;
}

static void SetName8(char field[8], const char *text)
{
    // The field is zeroed first so a shorter name is padded with NULs; a name of exactly 8
    // characters, such as "FLOOR0_3", fills the field with no terminator.
    memset(field, 0, 8);
    memcpy(field, text, strnlen(text, 8));
}

void SetMemoryLevel(const MemoryLevel &level)
{
    // The previous arrays are freed and the bounds reset first, so calling this repeatedly within
    // one test replaces the level instead of adding to it.
    ClearMemoryLevel();
    Vertexes = CopyArray(level.vertexes);
    VertexCount = static_cast<int16_t>(level.vertexes.size());
    Things = CopyArray(level.things);
    ThingCount = static_cast<int16_t>(level.things.size());

    std::vector<LineDef> lineDefs;
    for (const LineSpec &spec : level.lineDefs)
        lineDefs.push_back({spec.start, spec.end, 1, 0, 0, spec.sideDef1, spec.sideDef2});
    LineDefs = CopyArray(lineDefs);
    LineDefCount = static_cast<int16_t>(lineDefs.size());

    std::vector<SideDef> sideDefs;
    for (int16_t sector : level.sideDefSectors)
    {
        SideDef side{};
        // Every SideDef gets the same three texture names; only its sector comes from the table.
        SetName8(side.upperTexture, "-");
        SetName8(side.lowerTexture, "-");
        SetName8(side.normalTexture, "GRAY4");
        side.sector = sector;
        sideDefs.push_back(side);
    }
    SideDefs = CopyArray(sideDefs);
    SideDefCount = static_cast<int16_t>(sideDefs.size());

    std::vector<Sector> sectors;
    for (int16_t s = 0; s < level.sectorCount; s++)
    {
        Sector sector{};
        sector.floorHeight = 0;
        // Every sector gets floor 0, ceiling 128 and light 160, matching the SECTORS bytes written
        // by MemoryLevelLumps.
        sector.ceilingHeight = 128;
        SetName8(sector.floorTexture, "FLOOR0_3");
        SetName8(sector.ceilingTexture, "FLAT18");
        sector.light = 160;
        sectors.push_back(sector);
    }
    Sectors = CopyArray(sectors);
    SectorCount = level.sectorCount;

    // The bounds are computed from the newly set Vertexes, so this has to run after the arrays are
    // in place.
    ComputeLevelBounds();
    LevelChanged = 1;
    GeometryChanged = 1;
}

void ClearMemoryLevel()
{
    FreeLevel();
    ResetLevelBounds();
}

void AddRoom(MemoryLevel *level, const std::vector<Vertex> &corners, int16_t sector)
{
    // The corners are appended after any existing vertices, and wall i runs from corner i to
    // corner (i + 1) mod n. With first = 4 and four corners the walls are 4-5, 5-6, 6-7 and 7-4.
    auto first = static_cast<int16_t>(level->vertexes.size());
    auto n = static_cast<int16_t>(corners.size());
    for (const Vertex &corner : corners)
        level->vertexes.push_back(corner);
    for (int16_t i = 0; i < n; i++)
    {
        // Each wall gets a new SideDef of its own as its front side; -1 marks the wall as having
        // no back side.
        auto side = static_cast<int16_t>(level->sideDefSectors.size());
        level->sideDefSectors.push_back(sector);
        level->lineDefs.push_back({static_cast<int16_t>(first + i), static_cast<int16_t>(first + (i + 1) % n), side, -1});
    }
    // The sector count is only ever raised, to cover the highest sector used so far.
    if (sector >= level->sectorCount)
        level->sectorCount = static_cast<int16_t>(sector + 1);
}

MemoryLevel TwoRooms()
{
    // 0 (0,0) 1 (0,256) 2 (256,256) 3 (256,0) 4 (512,256) 5 (512,0); the wall 2-3 is shared.
    MemoryLevel level;
    level.vertexes = {{0, 0}, {0, 256}, {256, 256}, {256, 0}, {512, 256}, {512, 0}};
    // SideDefs 0-2 face the west room and 3-5 face the east room; 6 and 7 are the two sides of the
    // shared wall 2-3.
    level.sideDefSectors = {0, 0, 0, 1, 1, 1, 0, 1};
    level.lineDefs = {{0, 1, 0, -1}, {1, 2, 1, -1}, {3, 0, 2, -1},   // the west room
                      {2, 4, 3, -1}, {4, 5, 4, -1}, {5, 3, 5, -1},   // the east room
                      {2, 3, 6, 7}};                                 // between them
    level.sectorCount = 2;
    level.things = {{64, 64, 90, 1, 7}};
    return level;
}

MemoryLevel PillarRoom()
{
    MemoryLevel level;
    AddRoom(&level, {{0, 0}, {0, 512}, {512, 512}, {512, 0}}, 0);
    AddRoom(&level, {{200, 200}, {300, 200}, {300, 300}, {200, 300}}, 0);
    level.things = {{64, 64, 0, 1, 7}};
    return level;
}

MemoryLevel RandomLines(uint32_t seed, int count, int16_t lo, int16_t hi)
{
    SeededRandom random(seed * 2654435761u + 1);
    auto next = [&random]() { return random.Next(); };
    auto coordinate = [&]() { return static_cast<int16_t>(random.Range(lo, hi)); };
    MemoryLevel level;
    level.sectorCount = 1;
    for (int i = 0; i < count; i++)
    {
        auto a = static_cast<int16_t>(level.vertexes.size());
        level.vertexes.push_back({coordinate(), coordinate()});
        // Starting b at a means case 0 gives a line whose two ends are the same single vertex.
        int16_t b = a;
        switch (next() % 8)
        {
        case 0:  // zero length
            break;
        case 1:  // the same two vertices as the line before, the other way round
            // The first line has no line before it, so case 1 then falls back to a zero-length
            // line. In both branches the vertex pushed above is still added to the level.
            if (i > 0)
            {
                const LineSpec &previous = level.lineDefs.back();
                a = previous.end;
                b = previous.start;
            }
            break;
        case 2:  // short, so that it stays inside one block or two
            b = static_cast<int16_t>(level.vertexes.size());
            // The second end is offset from a by 0 to 63 in x and 0 to -63 in y, then clamped into
            // [lo, hi]. For example, a at (100, 100) with draws 10 and 20 gives (110, 80).
            level.vertexes.push_back({static_cast<int16_t>(std::clamp<int32_t>(level.vertexes[a].x + static_cast<int32_t>(next() % 64), lo, hi)),
                                      static_cast<int16_t>(std::clamp<int32_t>(level.vertexes[a].y - static_cast<int32_t>(next() % 64), lo, hi))});
            break;
        default:
            b = static_cast<int16_t>(level.vertexes.size());
            level.vertexes.push_back({coordinate(), coordinate()});
            break;
        }
        auto side = static_cast<int16_t>(level.sideDefSectors.size());
        level.sideDefSectors.push_back(0);
        level.lineDefs.push_back({a, b, side, -1});
    }
    return level;
}

MemoryLevel WallRow(int count)
{
    MemoryLevel level;
    for (int k = 0; k <= count; k++)
        level.vertexes.push_back({static_cast<int16_t>(2 * k - count), 0});
    for (int k = 0; k < count; k++)
        level.lineDefs.push_back({static_cast<int16_t>(k), static_cast<int16_t>(k + 1), 0, 0});
    level.sideDefSectors = {0};
    level.sectorCount = 1;
    return level;
}

std::vector<Lump> WithoutBspLumps(const std::vector<Lump> &lumps)
{
    std::vector<Lump> kept;
    // Only the marker and the five editable lumps are kept, in their original order.
    for (const Lump &lump : lumps)
        if (lump.name != "SEGS" && lump.name != "SSECTORS" && lump.name != "NODES" && lump.name != "REJECT" &&
            lump.name != "BLOCKMAP")
            kept.push_back(lump);
    return kept;
}

std::vector<Lump> MemoryLevelLumps(const std::string &marker, const MemoryLevel &level, const BspLumps &bsp)
{
    std::vector<uint8_t> things, lineDefs, sideDefs, vertexes, sectors;
    for (const Thing &t : level.things)
        for (int16_t field : {t.x, t.y, t.angle, t.type, t.flags})
            PutInt16(things, field);
    for (const LineSpec &l : level.lineDefs)
        for (int16_t field : {l.start, l.end, int16_t{1}, int16_t{0}, int16_t{0}, l.sideDef1, l.sideDef2})
            PutInt16(lineDefs, field);
    for (int16_t sector : level.sideDefSectors)
    {
        // Two zero offsets, three 8-byte names and a sector make up 30 bytes per SideDef.
        PutInt16(sideDefs, 0);
        PutInt16(sideDefs, 0);
        PutName8(sideDefs, "-");
        PutName8(sideDefs, "-");
        PutName8(sideDefs, "GRAY4");
        PutInt16(sideDefs, sector);
    }
    for (const Vertex &v : level.vertexes)
    {
        PutInt16(vertexes, v.x);
        PutInt16(vertexes, v.y);
    }
    for (int16_t s = 0; s < level.sectorCount; s++)
    {
        // Floor, ceiling, two flat names, light and two zero fields make up 26 bytes per sector.
        PutInt16(sectors, 0);
        PutInt16(sectors, 128);
        PutName8(sectors, "FLOOR0_3");
        PutName8(sectors, "FLAT18");
        PutInt16(sectors, 160);
        PutInt16(sectors, 0);
        PutInt16(sectors, 0);
    }
    // The marker lump is empty. Any BSP lump left unset in bsp is written as an empty lump.
    return {{marker, {}},          {"THINGS", things},     {"LINEDEFS", lineDefs},  {"SIDEDEFS", sideDefs},
            {"VERTEXES", vertexes}, {"SEGS", bsp.segs},     {"SSECTORS", bsp.subSectors}, {"NODES", bsp.nodes},
            {"SECTORS", sectors},   {"REJECT", bsp.reject}, {"BLOCKMAP", bsp.blockmap}};
}

WrittenWad ReadWrittenWad(const std::string &fileName)
{
    std::ifstream file(fileName, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    WrittenWad wad;
    // A file shorter than the 12-byte header gives an empty kind and no entries.
    if (bytes.size() < 12)
        return wad;
    wad.kind.assign(bytes.begin(), bytes.begin() + 4);
    // The header holds the entry count at offset 4 and the directory offset at offset 8. Each
    // directory record is 16 bytes: start, size, then an 8-byte name.
    int32_t count = Int32At(bytes, 4), directory = Int32At(bytes, 8);
    for (int32_t i = 0; i < count; i++)
    {
        size_t at = static_cast<size_t>(directory) + 16 * static_cast<size_t>(i);
        WrittenEntry entry;
        entry.start = Int32At(bytes, at);
        entry.size = Int32At(bytes, at + 4);
        if (at + 16 > bytes.size())
            throw std::out_of_range("directory past the end");
        entry.name.assign(reinterpret_cast<const char *>(&bytes[at + 8]), strnlen(reinterpret_cast<const char *>(&bytes[at + 8]), 8));
        // Each entry's byte range is checked against the file size before its data is copied; a
        // negative start or size also throws.
        if (entry.start < 0 || entry.size < 0 || static_cast<size_t>(entry.start) + static_cast<size_t>(entry.size) > bytes.size())
            throw std::out_of_range("entry past the end");
        entry.data.assign(bytes.begin() + entry.start, bytes.begin() + entry.start + entry.size);
        wad.entries.push_back(entry);
    }
    return wad;
}

// Only the first entry with a matching name is returned. If none matches, a non-fatal test failure
// is recorded and a shared empty vector is returned, so the calling test can keep running.
const std::vector<uint8_t> &WrittenWad::Data(const std::string &name) const
{
    for (const WrittenEntry &entry : entries)
        if (entry.name == name)
            return entry.data;
    ADD_FAILURE() << "no entry " << name;
    static const std::vector<uint8_t> none;
    return none;
}
