#include "level/load.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "startup/errors.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace
{

// A count of level objects must fit the 16-bit counts and object numbers.
constexpr long MaxObjectCount = 32767;

// Why a level is refused, as a message; empty when nothing stands in the way.
__attribute__((format(printf, 1, 2))) std::string Refusal(const char *format, ...)
{
    char text[256];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);
    return text;
}

int16_t Int16At(const uint8_t *bytes)
{
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}

// Copies an 8-byte name field; everything after its first NUL is cleared, so two fields
// holding the same name hold the same bytes.
void CopyName8(char *to, const uint8_t *from)
{
    int length = 0;
    while (length < 8 && from[length] != 0)
        length++;
    memcpy(to, from, length);
    memset(to + length, 0, 8 - length);
}

// One of the level's lumps, read whole: its records one after the other, trailing bytes
// that make no whole record left out.
struct LevelLump
{
    std::vector<uint8_t> bytes;
    long count = 0;  // whole records

    const uint8_t *Record(long n, int recordSize) const { return bytes.data() + n * recordSize; }
};

// Reads the first entry named `lumpName` at or after the level's marker; an absent lump
// holds no records.
LevelLump ReadLevelLump(const char *lumpName, int recordSize)
{
    LevelLump lump;
    MasterDirEntry *entry = FindMasterDirEntry(LevelDirEntry, lumpName);
    if (entry == nullptr)
        return lump;
    lump.count = entry->dir.size / recordSize;
    if (lump.count > 0)
    {
        int32_t used = static_cast<int32_t>(lump.count * recordSize);
        lump.bytes.resize(used);
        SeekWad(entry->wadFile, entry->dir.start);
        ReadWadBytes(entry->wadFile, lump.bytes.data(), used);
    }
    return lump;
}

// Refuses a lump whose records would not fit the 16-bit count.
std::string CheckObjectCount(const char *levelName, const char *lumpName, long count)
{
    if (count > MaxObjectCount)
        return Refusal("level %s: \"%s\" holds %ld records, more than %ld", levelName, lumpName, count,
                       MaxObjectCount);
    return "";
}

// An array of `count` records, or nullptr for none.
template <typename Record>
Record *AllocateRecords(long count)
{
    if (count == 0)
        return nullptr;
    return static_cast<Record *>(malloc(count * sizeof(Record)));
}

void DecodeThings(const LevelLump &lump)
{
    Things = AllocateRecords<Thing>(lump.count);
    ThingCount = static_cast<int16_t>(lump.count);
    for (long n = 0; n < lump.count; n++)
    {
        const uint8_t *r = lump.Record(n, ThingSize);
        Thing &thing = Things[n];
        thing.x = Int16At(r);
        thing.y = Int16At(r + 2);
        thing.angle = Int16At(r + 4);
        thing.type = Int16At(r + 6);
        thing.flags = Int16At(r + 8);
    }
}

// Reads the LineDefs and marks every vertex they use; a vertex number outside the
// "VERTEXES" lump is refused before it is marked.
std::string DecodeLineDefs(const LevelLump &lump, const char *levelName, std::vector<int32_t> &marks)
{
    LineDefs = AllocateRecords<LineDef>(lump.count);
    LineDefCount = static_cast<int16_t>(lump.count);
    long vertexTotal = static_cast<long>(marks.size());
    for (long n = 0; n < lump.count; n++)
    {
        const uint8_t *r = lump.Record(n, LineDefSize);
        LineDef &line = LineDefs[n];
        line.start = Int16At(r);
        line.end = Int16At(r + 2);
        line.flags = Int16At(r + 4);
        line.type = Int16At(r + 6);
        line.tag = Int16At(r + 8);
        line.sideDef1 = Int16At(r + 10);
        line.sideDef2 = Int16At(r + 12);
        for (int16_t vertex : {line.start, line.end})
        {
            if (vertex < 0 || vertex >= vertexTotal)
                return Refusal("level %s: LineDef %ld refers to vertex %d, but VERTEXES holds %ld", levelName, n,
                               vertex, vertexTotal);
            marks[vertex] = 1;
        }
    }
    return "";
}

void DecodeSideDefs(const LevelLump &lump)
{
    SideDefs = AllocateRecords<SideDef>(lump.count);
    SideDefCount = static_cast<int16_t>(lump.count);
    for (long n = 0; n < lump.count; n++)
    {
        const uint8_t *r = lump.Record(n, SideDefSize);
        SideDef &side = SideDefs[n];
        side.xOffset = Int16At(r);
        side.yOffset = Int16At(r + 2);
        CopyName8(side.upperTexture, r + 4);
        CopyName8(side.lowerTexture, r + 12);
        CopyName8(side.normalTexture, r + 20);
        side.sector = Int16At(r + 28);
    }
}

void DecodeSectors(const LevelLump &lump)
{
    Sectors = AllocateRecords<Sector>(lump.count);
    SectorCount = static_cast<int16_t>(lump.count);
    for (long n = 0; n < lump.count; n++)
    {
        const uint8_t *r = lump.Record(n, SectorSize);
        Sector &sector = Sectors[n];
        sector.floorHeight = Int16At(r);
        sector.ceilingHeight = Int16At(r + 2);
        CopyName8(sector.floorTexture, r + 4);
        CopyName8(sector.ceilingTexture, r + 12);
        sector.light = Int16At(r + 20);
        sector.special = Int16At(r + 22);
        sector.tag = Int16At(r + 24);
    }
}

// Keeps the marked vertices in file order and turns each mark into the vertex's new
// number (-1 for a dropped one).
std::string KeepUsedVertexes(const LevelLump &lump, const char *levelName, std::vector<int32_t> &marks)
{
    long used = 0;
    for (int32_t mark : marks)
        used += mark;
    if (used > MaxObjectCount)
        return Refusal("level %s: its LineDefs use %ld vertices, more than %ld", levelName, used, MaxObjectCount);
    VertexCount = static_cast<int16_t>(used);
    Vertexes = AllocateRecords<Vertex>(used);

    ResetLevelBounds();
    long kept = 0;
    for (long n = 0; n < lump.count; n++)
    {
        if (marks[n] == 0)
        {
            marks[n] = -1;
            continue;
        }
        const uint8_t *r = lump.Record(n, VertexSize);
        if (kept < used)
        {
            Vertexes[kept].x = Int16At(r);
            Vertexes[kept].y = Int16At(r + 2);
            WidenLevelBounds(Vertexes[kept].x, Vertexes[kept].y);
        }
        marks[n] = static_cast<int32_t>(kept);
        kept++;
    }
    if (kept != VertexCount)
        FatalError("inconsistency in the Vertexes data\n");
    return "";
}

// Every SideDef number of a LineDef is -1 or names an existing SideDef.
std::string CheckSideDefReferences(const char *levelName)
{
    for (int n = 0; n < LineDefCount; n++)
        for (int16_t side : {LineDefs[n].sideDef1, LineDefs[n].sideDef2})
            if (side < -1 || side >= SideDefCount)
                return Refusal("level %s: LineDef %d refers to SideDef %d, but SIDEDEFS holds %d", levelName, n,
                               side, SideDefCount);
    return "";
}

// Every Sector number of a SideDef is -1 or names an existing Sector.
std::string CheckSectorReferences(const char *levelName)
{
    for (int n = 0; n < SideDefCount; n++)
    {
        int16_t sector = SideDefs[n].sector;
        if (sector < -1 || sector >= SectorCount)
            return Refusal("level %s: SideDef %d refers to sector %d, but SECTORS holds %d", levelName, n, sector,
                           SectorCount);
    }
    return "";
}

// The lumps come from outside, so every number that refers to another record is checked
// here, before any other code indexes an array with it. Returns why the level is refused at
// the first check it fails, with what was read so far still in the arrays.
std::string ReadLevelRecords(int16_t episode, int16_t mission)
{
    char levelName[16];
    snprintf(levelName, sizeof levelName, "E%dM%d", episode, mission);
    if (GraphicsColorMode != 0)
        ShowMessageBox(-1, -1, "Reading data for level %s...", levelName);

    LevelDirEntry = FindMasterDirEntry(MasterDir, levelName);
    if (LevelDirEntry == nullptr)
        return "level data not found";

    LevelLump vertexLump = ReadLevelLump("VERTEXES", VertexSize);
    std::vector<int32_t> marks(vertexLump.count, 0);

    LevelLump thingLump = ReadLevelLump("THINGS", ThingSize);
    std::string refusal = CheckObjectCount(levelName, "THINGS", thingLump.count);
    if (!refusal.empty())
        return refusal;
    DecodeThings(thingLump);

    LevelLump lineDefLump = ReadLevelLump("LINEDEFS", LineDefSize);
    refusal = CheckObjectCount(levelName, "LINEDEFS", lineDefLump.count);
    if (refusal.empty())
        refusal = DecodeLineDefs(lineDefLump, levelName, marks);
    if (!refusal.empty())
        return refusal;

    LevelLump sideDefLump = ReadLevelLump("SIDEDEFS", SideDefSize);
    refusal = CheckObjectCount(levelName, "SIDEDEFS", sideDefLump.count);
    if (!refusal.empty())
        return refusal;
    DecodeSideDefs(sideDefLump);
    refusal = CheckSideDefReferences(levelName);
    if (refusal.empty())
        refusal = KeepUsedVertexes(vertexLump, levelName, marks);
    if (!refusal.empty())
        return refusal;
    for (int n = 0; n < LineDefCount; n++)
    {
        LineDefs[n].start = static_cast<int16_t>(marks[LineDefs[n].start]);
        LineDefs[n].end = static_cast<int16_t>(marks[LineDefs[n].end]);
    }

    LevelLump sectorLump = ReadLevelLump("SECTORS", SectorSize);
    refusal = CheckObjectCount(levelName, "SECTORS", sectorLump.count);
    if (!refusal.empty())
        return refusal;
    DecodeSectors(sectorLump);
    return CheckSectorReferences(levelName);
}

} // namespace

std::string ReadLevel(int16_t episode, int16_t mission)
{
    FreeLevel();
    std::string refusal = ReadLevelRecords(episode, mission);
    if (!refusal.empty())
    {
        FreeLevel();
        LevelDirEntry = nullptr;
    }
    return refusal;
}

void LoadLevel(int16_t episode, int16_t mission)
{
    std::string refusal = ReadLevel(episode, mission);
    if (!refusal.empty())
        FatalError("%s", refusal.c_str());
}

void FreeLevel()
{
    ThingCount = 0;
    free(Things);
    Things = nullptr;
    VertexCount = 0;
    free(Vertexes);
    Vertexes = nullptr;
    LineDefCount = 0;
    free(LineDefs);
    LineDefs = nullptr;
    SideDefCount = 0;
    free(SideDefs);
    SideDefs = nullptr;
    SectorCount = 0;
    free(Sectors);
    Sectors = nullptr;
}
