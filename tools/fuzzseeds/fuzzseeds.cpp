// fuzzseeds DEMO.WAD FOLDER: writes the seed inputs of every fuzz target into
// FOLDER/seeds/<target>/, small files made by our own tools: levels laid out here and saved
// by ZEM's own saver, pictures, flats and texture entries taken from the demo archive that
// the demo maker wrote, archives put together with the WAD writer. It also writes into
// FOLDER/regressions/<target>/ the reproducers of the faults mended before the targets
// existed. scripts/fuzz_seeds.sh runs it into fuzz/, which the repository keeps.
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "level/level.h"
#include "support/level_records.h"
#include "viewers/picture_lumps.h"
#include "level/load.h"
#include "level/lumps.h"
#include "level/save.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "toolargs.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

const char *const UsageText =
    "Usage: fuzzseeds DEMO.WAD FOLDER\n"
    "Writes the seed inputs of every fuzz target into FOLDER/seeds/<target>/: small levels\n"
    "saved by ZEM's own saver, and pictures, flats and texture entries of the demo archive\n"
    "DEMO.WAD (written by makedemo); and the reproducers of mended faults into\n"
    "FOLDER/regressions/<target>/.\n";

std::string Folder;

// Writes one input into FOLDER/<kind>/<target>/.
void WriteInput(const char *kind, const std::string &target, const std::string &name,
                const std::vector<uint8_t> &bytes)
{
    std::string folder = Folder;
    for (const std::string &part : {std::string(kind), target})
    {
        folder += "/" + part;
        mkdir(folder.c_str(), 0777);
    }
    if (!WriteFileBytes(folder + "/" + name, bytes))
        throw std::string("cannot write ") + folder + "/" + name;
}

void WriteSeed(const std::string &target, const std::string &name, const std::vector<uint8_t> &bytes)
{
    WriteInput("seeds", target, name, bytes);
}

void WriteRegression(const std::string &target, const std::string &name, const std::vector<uint8_t> &bytes)
{
    WriteInput("regressions", target, name, bytes);
}

std::vector<uint8_t> Text(const std::string &text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

std::vector<uint8_t> ReadFile(const char *fileName)
{
    std::vector<uint8_t> bytes;
    FILE *file = fopen(fileName, "rb");
    if (file == nullptr)
        throw std::string("cannot read ") + fileName;
    int c;
    while ((c = fgetc(file)) != EOF)
        bytes.push_back(static_cast<uint8_t>(c));
    fclose(file);
    return bytes;
}

// ---- levels ----

// A level laid out as plain records: rooms of one-sided walls facing their sector, and
// two-sided lines between them.
struct SeedLevel : LevelRecords
{
    int16_t Side(int16_t sector)
    {
        SideDef side{};
        memcpy(side.upperTexture, "-", 1);
        memcpy(side.lowerTexture, "-", 1);
        memcpy(side.normalTexture, "GRAY4", 5);
        side.sector = sector;
        sideDefs.push_back(side);
        return static_cast<int16_t>(sideDefs.size() - 1);
    }
    int16_t AddSector()
    {
        Sector sector{};
        sector.ceilingHeight = 128;
        memcpy(sector.floorTexture, "FLOOR0_3", 8);
        memcpy(sector.ceilingTexture, "FLAT18", 6);
        sector.light = 160;
        sectors.push_back(sector);
        return static_cast<int16_t>(sectors.size() - 1);
    }
    // The corners clockwise; each wall faces the sector.
    void Room(const std::vector<Vertex> &corners, int16_t sector)
    {
        int16_t first = static_cast<int16_t>(vertexes.size());
        vertexes.insert(vertexes.end(), corners.begin(), corners.end());
        for (size_t k = 0; k < corners.size(); k++)
        {
            auto start = static_cast<int16_t>(first + k);
            auto end = static_cast<int16_t>(first + (k + 1) % corners.size());
            lineDefs.push_back({start, end, 1, 0, 0, Side(sector), -1});
        }
    }
    std::vector<Lump> Lumps(const char *marker, bool withBspLumps) const
    {
        std::vector<Lump> lumps = {{marker, {}},
                                   {"THINGS", ThingsLumpBytes(things.data(), static_cast<int>(things.size()))},
                                   {"LINEDEFS", LineDefsLumpBytes(lineDefs.data(), static_cast<int>(lineDefs.size()))},
                                   {"SIDEDEFS", SideDefsLumpBytes(sideDefs.data(), static_cast<int>(sideDefs.size()))},
                                   {"VERTEXES", VertexesLumpBytes(vertexes.data(), static_cast<int>(vertexes.size()))}};
        if (withBspLumps)
            lumps.insert(lumps.end(), {{"SEGS", {}}, {"SSECTORS", {}}, {"NODES", {}}});
        lumps.push_back({"SECTORS", SectorsLumpBytes(sectors.data(), static_cast<int>(sectors.size()))});
        if (withBspLumps)
            lumps.insert(lumps.end(), {{"REJECT", {}}, {"BLOCKMAP", {}}});
        return lumps;
    }
};

SeedLevel SquareRoom()
{
    SeedLevel level;
    level.Room({{0, 0}, {0, 256}, {256, 256}, {256, 0}}, level.AddSector());
    level.things = {{128, 128, 90, 1, 7}, {64, 64, 0, 3004, 7}};
    return level;
}

// Two rooms joined by a two-sided line at x = 256.
SeedLevel TwoRooms()
{
    SeedLevel level;
    int16_t west = level.AddSector(), east = level.AddSector();
    level.vertexes = {{0, 0}, {0, 256}, {256, 256}, {256, 0}, {512, 256}, {512, 0}};
    auto wall = [&](int16_t a, int16_t b, int16_t sector) { level.lineDefs.push_back({a, b, 1, 0, 0, level.Side(sector), -1}); };
    wall(0, 1, west);
    wall(1, 2, west);
    wall(3, 0, west);
    level.lineDefs.push_back({2, 3, 4, 0, 0, level.Side(west), level.Side(east)});
    wall(2, 4, east);
    wall(4, 5, east);
    wall(5, 3, east);
    level.things = {{128, 128, 0, 1, 7}, {384, 128, 180, 3001, 7}};
    return level;
}

// A room around a square pillar: the partitions along the pillar cut the outer walls.
SeedLevel PillarRoom()
{
    SeedLevel level;
    int16_t sector = level.AddSector();
    level.Room({{0, 0}, {0, 384}, {384, 384}, {384, 0}}, sector);
    level.Room({{128, 128}, {256, 128}, {256, 256}, {128, 256}}, sector);  // counter-clockwise: faces out
    level.things = {{64, 64, 45, 1, 7}};
    return level;
}

// Saves the level as ZEM's saver does, with its BSP data, REJECT and BLOCKMAP built, and
// returns the archive's bytes.
std::vector<uint8_t> SavedLevel(const SeedLevel &level, const char *marker)
{
    if (!WriteFileBytes("SEEDLVL.WAD", BuildWadImage("IWAD", level.Lumps(marker, true))))
        throw std::string("cannot write SEEDLVL.WAD");
    ResetOptions();
    Quiet = 1;
    OpenMainWad("SEEDLVL.WAD");
    LoadLevel(static_cast<int16_t>(marker[1] - '0'), static_cast<int16_t>(marker[3] - '0'));
    remove("SEEDOUT.WAD");
    if (WriteLevelArchive("SEEDOUT.WAD", 1, nullptr) == 0)
        throw std::string("a seed level too large for its BLOCKMAP");
    FreeLevel();
    LevelDirEntry = nullptr;
    CloseAllWads();
    std::vector<uint8_t> bytes = ReadFile("SEEDOUT.WAD");
    remove("SEEDOUT.WAD");
    remove("SEEDLVL.WAD");
    return bytes;
}

// ---- the demo archive's entries ----

struct Demo
{
    std::vector<uint8_t> Entry(const char *name) const
    {
        MasterDirEntry *entry = FindMasterDirEntry(MasterDir, name);
        if (entry == nullptr)
            throw std::string("the demo archive has no ") + name;
        std::vector<uint8_t> bytes(static_cast<size_t>(entry->dir.size));
        SeekWad(entry->wadFile, entry->dir.start);
        ReadWadBytes(entry->wadFile, bytes.data(), entry->dir.size);
        return bytes;
    }
};

std::vector<Lump> Join(std::vector<Lump> a, const std::vector<Lump> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Main and patch archives; the targets that read a main archive take either.
std::vector<uint8_t> Main(const std::vector<Lump> &lumps)
{
    return BuildWadImage("IWAD", lumps);
}
std::vector<uint8_t> Patch(const std::vector<Lump> &lumps)
{
    return BuildWadImage("PWAD", lumps);
}

// Command-line arguments as the config target reads them: each after a NUL byte.
std::string Arguments(const std::vector<std::string> &words)
{
    std::string text;
    for (const std::string &word : words)
        text += std::string(1, '\0') + word;
    return text;
}

void WriteSeeds(const char *demoFile)
{
    // The levels are saved first: the saver works on a main archive of its own.
    std::vector<uint8_t> room = SavedLevel(SquareRoom(), "E1M1");
    std::vector<uint8_t> pillar = SavedLevel(PillarRoom(), "E1M3");
    std::vector<uint8_t> twoRooms = SavedLevel(TwoRooms(), "E2M1");
    std::vector<Lump> shortLevel = TwoRooms().Lumps("E1M2", false);
    OpenMainWad(demoFile);
    Demo demo;

    // Archives, as main and as patch: a saved level, a level of five lumps, single entries.
    WriteSeed("fuzz_archive", "saved_level.wad", room);
    WriteSeed("fuzz_archive", "five_lumps.wad", Patch(shortLevel));
    WriteSeed("fuzz_archive", "entries.wad",
              Patch({{"PLAYPAL", {9, 9, 9, 9}}, {"NEWLUMP", {1, 2, 3}}, {"F1_START", {}}, {"FLOOR", {7}},
                     {"F1_END", {}}, {"E3M9", {}}, {"THINGS", {1}}, {"ENDTEXT", {'e', 'n', 'd'}}}));

    // Levels: saved with their BSP data, one of five lumps before a saved one.
    WriteSeed("fuzz_level", "room.wad", room);
    WriteSeed("fuzz_level", "pillar.wad", pillar);
    WriteSeed("fuzz_level", "two_rooms.wad", twoRooms);
    WriteSeed("fuzz_level", "five_lumps.wad", Main(Join(shortLevel, SquareRoom().Lumps("E1M3", true))));

    // Name lists: the demo's texture entries and flat names between both pairs of markers.
    WriteSeed("fuzz_names", "demo_names.wad",
              Main({{"TEXTURE1", demo.Entry("TEXTURE1")}, {"TEXTURE2", demo.Entry("TEXTURE2")}, {"F1_START", {}},
                     {"FLOOR0_1", {}}, {"FLAT18", {}}, {"F_SKY1", {}}, {"F1_END", {}}, {"F2_START", {}},
                     {"GRASS1", {}}, {"F2_END", {}}}));
    WriteSeed("fuzz_names", "small_names.wad",
              Main({{"TEXTURE1", TextureLump({{"ONE", 64, 64, {}}, {"TWO", 8, 8, {}}})},
                     {"F1_START", {}}, {"ZFLAT", {}}, {"AFLAT", {}}, {"F1_END", {}}}));

    // Pictures: the first palette, textures of demo patches and a sprite; a demo flat.
    std::vector<uint8_t> palette = demo.Entry("PLAYPAL");
    palette.resize(768);
    WriteSeed("fuzz_pictures", "textures.wad",
              Main({{"PLAYPAL", palette},
                     {"PNAMES", PatchNamesLump({"WTRACK", "WLAMP", "NOPATCH"})},
                     {"TEXTURE1", TextureLump({{"TRACK", 16, 128, {{0, 0, 0}}},
                                               {"LAMPS", 64, 72, {{0, 0, 1}, {30, 8, 1}, {-8, 40, 0}}},
                                               {"MISSING", 32, 32, {{0, 0, 2}}}})},
                     {"WTRACK", demo.Entry("WTRACK")},
                     {"WLAMP", demo.Entry("WLAMP")},
                     {"CNDLA0", demo.Entry("CNDLA0")}}));
    WriteSeed("fuzz_pictures", "flat.wad",
              Main({{"F1_START", {}}, {"FLOOR0_1", demo.Entry("FLOOR0_1")}, {"F1_END", {}}}));

    // The configuration file and the command line: the file, a NUL byte, the arguments
    // separated by NUL bytes.
    const std::string config = "debug = no\nmain = VARN.WAD\nfile = A.WAD B.WAD\npwad = C.WAD\nzoom = 4\n"
                               "video = 3\nsplitfactor = 12\nwalltexture = STONE2\nreminder1 = off\n";
    WriteSeed("fuzz_config", "file_and_line.txt",
              Text(config + Arguments({"-w", "DEMO.WAD", "-file", "X.WAD", "Y.WAD", "+e", "-sf", "-3", "-d"})));
    WriteSeed("fuzz_config", "file_only.txt", Text("# a comment\nexpert = yes\nselect0 = 0\nceilheight = 256\n"));
    WriteSeed("fuzz_config", "line_only.txt", Text(Arguments({"-pw", "P.WAD", "-z", "2", "-config", "MY.INI"})));

    // The reproducers of faults mended before the targets existed. A level of its five
    // editable lumps: its saved archive could not be merged over it.
    WriteRegression("fuzz_level", "five_lump_level_save_merges.wad", Main(shortLevel));
    // A level of 16384 two-sided LineDefs between the same two vertices: its 32768 segs
    // stop the node builder, which left what it held unfreed.
    SeedLevel row;
    row.vertexes = {{0, 0}, {64, 0}};
    int16_t side = row.Side(row.AddSector());
    row.lineDefs.assign(16384, LineDef{0, 1, 4, 0, 0, side, side});
    WriteRegression("fuzz_level", "seg_limit_frees_the_build.wad", Main(row.Lumps("E1M1", false)));
    // A patch replacing a level's SIDEDEFS by name, then its THINGS through its marker: the
    // compound patch archive left out the LINEDEFS between them and could not be merged.
    WriteRegression("fuzz_archive", "group_of_a_level_patched_by_name.wad",
                    Patch({{"SIDEDEFS", {7}}, {"NEW", {9}}, {"E1M1", {}}, {"THINGS", {8}}}));
    // A text option set by the configuration file and again by the command line: the
    // first copy was lost.
    WriteRegression("fuzz_config", "option_text_set_twice.txt",
                    Text("main = VARN.WAD\nmain = OTHER.WAD\n" + Arguments({"-w", "VARN.WAD"})));

    // An input script with every kind of event.
    WriteSeed("fuzz_script", "every_event.zs",
              Text("# a comment\n\nkey q\nkey Enter\nkey Alt+F\nkey Shift+Tab\nkey F10\ntext Hello, 42!\n"
                   "mouse 320 240\nmouse 10 20 3\nhold lshift on\nhold ctrl off\nwait 5\nsnap SHOT.PNG\n"));
}

}  // namespace

int main(int argc, char **argv)
{
    int status = CheckPlainArguments(argc, argv, "fuzzseeds", UsageText);
    if (status >= 0)
        return status;
    if (argc != 3)
    {
        fputs(UsageText, stderr);
        return ToolUsageStatus;
    }
    Folder = argv[2];
    ResetOptions();
    Quiet = 1;
    Quieter = 1;
    try
    {
        WriteSeeds(argv[1]);
    }
    catch (const FatalExit &)
    {
        return FatalExitStatus;
    }
    catch (const std::string &problem)
    {
        fprintf(stderr, "fuzzseeds: %s\n", problem.c_str());
        return 1;
    }
    CloseAllWads();
    return 0;
}
