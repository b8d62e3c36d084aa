// ZEM end to end over the demo main archive: the archive commands on real game data.
#include <gtest/gtest.h>

#include <string>

#include "makedemo/demo_archive.h"
#include "support/dump_text.h"
#include "support/run_zem.h"
#include "support/scratch.h"
#include "wadwrite.h"

namespace
{

const std::string Quiet = "reminder1 = no\n";

// The bytes of the demo entries from `first` on, `count` of them, as lumps.
std::vector<Lump> DemoLumps(int first, int count)
{
    std::vector<Lump> lumps;
    for (int i = first; i < first + count; i++)
        lumps.push_back({DemoEntries()[static_cast<size_t>(i)].name, DemoEntries()[static_cast<size_t>(i)].data});
    return lumps;
}

// A scratch folder holding the demo archive as VARN.WAD and a configuration file that
// turns the welcome box off.
class DemoShell : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(RunMakeDemo("VARN.WAD"), 0);
        folder.Write("ZEM.INI", Quiet);
    }

    ScratchFolder folder;
};

} // namespace

TEST_F(DemoShell, BuildingWithoutPatchesReproducesTheMainArchiveByteForByte)
{
    ZemRun run = RunZemBinary({}, "b copy.wad\nq\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Building a new Main Wad file \"COPY.WAD\" (size approx 10000K)\n"), std::string::npos);
    EXPECT_EQ(folder.Read("COPY.WAD"), folder.Read("VARN.WAD"));
}

TEST_F(DemoShell, ExtractAndSaveCopyTheEntryBytesExactly)
{
    ZemRun run = RunZemBinary({}, "x playpal pal.raw\ns texture1 tex.wad\nq\n");
    ASSERT_EQ(run.status, 0) << run.output;

    const std::vector<uint8_t> &palette = DemoEntries()[static_cast<size_t>(FindDemoEntry("PLAYPAL"))].data;
    EXPECT_EQ(palette.size(), 14u * 768u);
    EXPECT_EQ(folder.Read("PAL.RAW"), palette);

    const std::vector<uint8_t> &textures = DemoEntries()[static_cast<size_t>(FindDemoEntry("TEXTURE1"))].data;
    // A one-entry archive: header, the single directory entry at 12, the data at 28.
    std::vector<uint8_t> expected = {'P', 'W', 'A', 'D'};
    PutInt32(expected, 1);
    PutInt32(expected, 12);
    PutInt32(expected, 28);
    PutInt32(expected, static_cast<int32_t>(textures.size()));
    PutName8(expected, "TEXTURE1");
    expected.insert(expected.end(), textures.begin(), textures.end());
    EXPECT_EQ(folder.Read("TEX.WAD"), expected);
}

TEST_F(DemoShell, PatchedLevelIsListedFromThePatchAndBuiltIntoANewMainArchive)
{

    // A patch of E3M9 (the large level) whose THINGS differ from the main archive's.
    int marker = FindDemoEntry("E3M9");
    ASSERT_GE(marker, 0);
    std::vector<Lump> level = DemoLumps(marker, 11);
    ASSERT_EQ(level[1].name, "THINGS");
    level[1].data.resize(level[1].data.size() - 10);  // one thing fewer
    folder.Write("E3M9.WAD", BuildWadImage("PWAD", level));

    ZemRun run = RunZemBinary({"-pw", "e3m9.wad"}, "w\nb new.wad\nq\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Loading patch WAD file: E3M9.WAD...\n   [Updating level E3M9]\n"), std::string::npos);
    EXPECT_NE(run.output.find("E3M9.WAD              PWAD  (Patch wad file for episode 3 level 9)\n"),
              std::string::npos);

    // The new main archive holds every entry in the old order, E3M9's from the patch.
    std::vector<Lump> expected = DemoLumps(0, static_cast<int>(DemoEntries().size()));
    expected[static_cast<size_t>(marker) + 1].data = level[1].data;
    EXPECT_EQ(folder.Read("NEW.WAD"), BuildWadImage("IWAD", expected));
}

TEST_F(DemoShell, DumpOfALevelLumpShowsEveryByteOfEveryEntryOfTheName)
{
    ZemRun run = RunZemBinary({}, "d vertexes dump.txt\nq\n");
    ASSERT_EQ(run.status, 0) << run.output;

    // Every level has a VERTEXES entry; the dump shows them all, in master order, after the
    // credits that head every listing file.
    std::string expected = run.output.substr(0, run.output.find("\n\n") + 2);
    for (const DemoEntry &entry : DemoEntries())
        if (entry.name == "VERTEXES")
            expected += DumpTitle("VERTEXES", entry.data.size()) + DumpLines(entry.data);
    expected += "\nEnd of file.\n";
    std::vector<uint8_t> dump = folder.Read("DUMP.TXT");
    EXPECT_EQ(std::string(dump.begin(), dump.end()), expected);
}

TEST_F(DemoShell, TheReadmeExampleRunsWholeThroughAPipe)
{
    // printf 'm\nd playpal\nq\n' | ./build/zem -w VARN.WAD
    ZemRun run = RunZemBinary({"-w", "VARN.WAD"}, "m\nd playpal\nq\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output.find("any other key to continue]"), std::string::npos);

    // Every entry of the master directory is listed.
    size_t listed = 0;
    for (size_t at = run.output.find("  VARN.WAD    "); at != std::string::npos;
         at = run.output.find("  VARN.WAD    ", at + 1))
        listed++;
    EXPECT_EQ(listed, DemoEntries().size());

    // The whole palette is dumped, byte for byte, and the shell then quits.
    const std::vector<uint8_t> &palette = DemoEntries()[static_cast<size_t>(FindDemoEntry("PLAYPAL"))].data;
    EXPECT_TRUE(run.output.ends_with(DumpTitle("PLAYPAL", palette.size()) + DumpLines(palette) +
                                     "\n[? for help]> \nGoodbye...\n"));
}
