// Archives and configuration files with random damage: whatever their bytes, ZEM reads
// them to the end or stops through FatalError, and never reads or writes out of bounds
// (the sanitizer build checks the latter).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "startup/errors.h"
#include "startup/options.h"
#include "support/fatal.h"
#include "support/scratch.h"
#include "wad/commands.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

std::vector<Lump> SmallLevelArchive()
{
    std::vector<Lump> lumps = {{"PLAYPAL", std::vector<uint8_t>(100, 7)}, {"E1M1", {}}};
    for (const char *name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES",
                             "SECTORS", "REJECT", "BLOCKMAP"})
        lumps.push_back({name, std::vector<uint8_t>(37, static_cast<uint8_t>(name[0]))});
    lumps.push_back({"ENDTEXT", std::vector<uint8_t>(5, 'e')});
    return lumps;
}

// Damages a few bytes, mostly in the header and the directory where the numbers are.
std::vector<uint8_t> Damage(std::vector<uint8_t> bytes, std::mt19937 &random)
{
    size_t directory = bytes.size() - 16 * 13;
    int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; i++)
    {
        size_t at;
        switch (random() % 3)
        {
        case 0: at = random() % 12; break;
        case 1: at = directory + random() % (16 * 13); break;
        default: at = random() % bytes.size(); break;
        }
        bytes[at] = static_cast<uint8_t>(random() % 4 == 0 ? 0xFF : random());
    }
    if (random() % 8 == 0)
        bytes.resize(random() % bytes.size());  // cut short as well
    return bytes;
}

// Everything the shell can do with an open archive, into files nobody reads.
void UseEveryEntry()
{
    FILE *sink = fopen("/dev/null", "w");
    ListMasterDirectory(sink);
    for (WadFile *wad = WadFileList; wad != nullptr; wad = wad->next)
        ListWadDirectory(sink, wad);
    for (MasterDirEntry *entry = MasterDir; entry != nullptr; entry = entry->next)
    {
        char name[9] = {};
        memcpy(name, entry->dir.name, 8);
        DumpEntry(sink, name);
        ExtractEntry(sink, name);
    }
    fclose(sink);
    BuildNewWad("OUT.WAD", 0);
}

// Fatal errors beep; headless, their beeps take no time, so hundreds of them run fast.
class DamagedInput : public testing::Test
{
protected:
    void SetUp() override { setenv("ZEM_VIDEO", "headless", 1); }
    void TearDown() override { unsetenv("ZEM_VIDEO"); }
};

} // namespace

TEST_F(DamagedInput, ArchivesAreReadOrRefusedThroughFatalError)
{
    ScratchFolder folder;
    std::vector<uint8_t> good = BuildWadImage("IWAD", SmallLevelArchive());
    std::vector<uint8_t> patch = BuildWadImage("PWAD", SmallLevelArchive());
    std::mt19937 random(20261212);
    int refused = 0, read = 0;
    for (int round = 0; round < 1500; round++)
    {
        bool damageMain = round % 2 == 0;
        folder.Write("MAIN.WAD", damageMain ? Damage(good, random) : good);
        folder.Write("P.WAD", damageMain ? patch : Damage(patch, random));
        std::string message = FatalMessageOf([] {
            OpenMainWad("MAIN.WAD");
            OpenPatchWad("P.WAD");
            CloseUnusedWads();
            UseEveryEntry();
            CloseAllWads();
        });
        (message.empty() ? read : refused)++;
        EXPECT_EQ(MasterDir, nullptr);
        EXPECT_EQ(WadFileList, nullptr);
    }
    // The damage is varied enough that both outcomes happen.
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}

TEST_F(DamagedInput, ConfigurationFilesAreReadOrRefusedThroughFatalError)
{
    ScratchFolder folder;
    const std::string good = "# settings\ndebug = no\nzoom = 4\nfile = A.WAD B.WAD\nwalltexture = STONE\n";
    std::mt19937 random(1212);
    int refused = 0, read = 0;
    for (int round = 0; round < 800; round++)
    {
        std::string text = good;
        for (int i = 0, changes = 1 + static_cast<int>(random() % 6); i < changes; i++)
            text[random() % text.size()] = static_cast<char>(random());
        if (random() % 5 == 0)
            text += std::string(3000 + random() % 3000, static_cast<char>('a' + random() % 26));
        folder.Write("ZEM.INI", text);
        ResetOptions();
        (FatalMessageOf([] { ParseConfigFile("ZEM.INI"); }).empty() ? read : refused)++;
    }
    ResetOptions();
    EXPECT_GT(refused, 0);
    EXPECT_GT(read, 0);
}
