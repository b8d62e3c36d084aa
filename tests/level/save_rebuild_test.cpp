// zem-rebuild end to end: the real program on archives made here.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

#include "level/bsp_validator.h"
#include "level/load.h"
#include "level/memory_level.h"
#include "level/save.h"
#include "startup/options.h"
#include "support/run_zem.h"
#include "support/scratch.h"
#include "wad/wad.h"

namespace
{

// Two rooms with two pillars in the west one. Balance alone (split factor 0) puts the first
// partition along a pillar's wall, which cuts two walls; any positive split factor makes
// the shared wall between the rooms, which cuts nothing, the cheaper choice.
MemoryLevel TwoRoomsWithPillars()
{
    MemoryLevel level = TwoRooms();
    AddRoom(&level, {{100, 100}, {200, 100}, {200, 200}, {100, 200}}, 0);
    AddRoom(&level, {{20, 20}, {60, 20}, {60, 60}, {20, 60}}, 0);
    return level;
}

class ZemRebuild : public ::testing::Test
{
protected:
    ScratchFolder folder_;

    // "VARN.WAD" with E1M1 (two rooms) and E1M2 (two rooms with pillars).
    void SetUp() override
    {
        std::vector<Lump> lumps = MemoryLevelLumps("E1M1", TwoRooms());
        std::vector<Lump> second = MemoryLevelLumps("E1M2", TwoRoomsWithPillars());
        lumps.insert(lumps.end(), second.begin(), second.end());
        ASSERT_TRUE(WriteFileBytes("VARN.WAD", BuildWadImage("IWAD", lumps)));
    }

    static ZemRun Run(const std::vector<std::string> &arguments)
    {
        return RunProgram(ZEM_REBUILD, arguments, "", true);
    }
};

TEST_F(ZemRebuild, WritesTheLevelWithItsDataRebuiltAndPrintsTheFigures)
{
    ZemRun run = Run({"1", "1", "OUT.WAD"});
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char *line : {"Loading main WAD file: VARN.WAD...\n", "Level E1M1 rebuilt into \"OUT.WAD\":\n",
                             "  Vertices:   6 before, 6 after the splits\n", "  Segs:       8\n",
                             "  SSectors:   2\n", "  Nodes:      1\n", "  REJECT:     1 bytes\n", "  Time:       "})
        EXPECT_NE(run.output.find(line), std::string::npos) << line << " in\n" << run.output;
    WrittenWad wad = ReadWrittenWad("OUT.WAD");
    ASSERT_EQ(wad.entries.size(), 11u);
    EXPECT_EQ(wad.entries[0].name, "E1M1");
    EXPECT_EQ(ValidateWrittenLevel(wad), std::vector<std::string>{});
}

// The program and the editor's save share one writer: the same level under the same split
// factor gives the same bytes, and the factor given with -sf is the one the builder uses.
TEST_F(ZemRebuild, WritesWhatTheEditorsSaveWritesUnderTheSplitFactorGiven)
{
    struct FactorCase
    {
        std::vector<std::string> option;
        int16_t splitFactor;
    };
    const FactorCase cases[] = {{{}, 8}, {{"-sf", "0"}, 0}};
    std::set<std::vector<uint8_t>> nodes;
    for (const FactorCase &c : cases)
    {
        SCOPED_TRACE("split factor " + std::to_string(c.splitFactor));
        std::vector<std::string> arguments = c.option;
        arguments.insert(arguments.end(), {"1", "2", "OUT.WAD"});
        ZemRun run = Run(arguments);
        ASSERT_EQ(run.status, 0) << run.output;

        setenv("ZEM_VIDEO", "headless", 1);
        ResetOptions();
        SplitFactor = c.splitFactor;
        testing::internal::CaptureStdout();
        OpenMainWad("VARN.WAD");
        LoadLevel(1, 2);
        GeometryChanged = 1;
        Expert = 1;
        SaveLevel("SAVED.WAD");
        testing::internal::GetCapturedStdout();
        FreeLevel();
        CloseAllWads();
        LevelDirEntry = nullptr;
        ResetOptions();

        EXPECT_EQ(folder_.Read("OUT.WAD"), folder_.Read("SAVED.WAD"));
        WrittenWad wad = ReadWrittenWad("OUT.WAD");
        EXPECT_EQ(ValidateWrittenLevel(wad), std::vector<std::string>{});
        nodes.insert(wad.Data("NODES"));
    }
    EXPECT_EQ(nodes.size(), 2u) << "the two split factors build different trees of this level";
}

TEST_F(ZemRebuild, ReadsTheMainArchiveAndPatchesNamedOnTheCommandLine)
{
    ASSERT_EQ(rename("VARN.WAD", "OTHER.WAD"), 0);
    ASSERT_TRUE(WriteFileBytes("PATCH.WAD", BuildWadImage("PWAD", MemoryLevelLumps("E1M1", PillarRoom()))));
    ZemRun run = Run({"-w", "OTHER.WAD", "-file", "patch.wad", "1", "1", "OUT.WAD"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Loading patch WAD file: PATCH.WAD...\n"), std::string::npos) << run.output;
    WrittenWad wad = ReadWrittenWad("OUT.WAD");
    EXPECT_EQ(wad.Data("LINEDEFS"), ReadWrittenWad("PATCH.WAD").Data("LINEDEFS"));
    EXPECT_EQ(ValidateWrittenLevel(wad), std::vector<std::string>{});
}

TEST_F(ZemRebuild, UsageAndErrors)
{
    struct ErrorCase
    {
        std::vector<std::string> arguments;
        int status;
        const char *output;
    };
    const char *usage = "Usage: zem-rebuild [-w MAIN] [-file PWAD ...] [-sf N] EPISODE MISSION OUT.WAD\n";
    const ErrorCase cases[] = {
        {{}, 2, usage},
        {{"1", "1"}, 2, usage},
        {{"4", "1", "OUT.WAD"}, 2, usage},
        {{"1", "0", "OUT.WAD"}, 2, usage},
        {{"1", "1x", "OUT.WAD"}, 2, usage},
        {{"-sf", "many", "1", "1", "OUT.WAD"}, 2, usage},
        {{"-q", "1", "1", "OUT.WAD"}, 2, usage},
        {{"-file", "1", "1", "OUT.WAD"}, 2, usage},
        {{"-h"}, 0, usage},
        {{"-?"}, 0, usage},
        {{"1", "1", "OUT.WAD", "--help"}, 0, usage},
        {{"1", "1", "-o"}, 2, usage},
        {{"-w", "-o", "1", "1", "OUT.WAD"}, 2, usage},
        {{"-w", "MISSING.WAD", "1", "1", "OUT.WAD"}, 5, "\nProgram Error: *** error opening \"MISSING.WAD\": No such file or directory ***\n"},
        {{"2", "1", "OUT.WAD"}, 5, "\nProgram Error: *** level data not found ***\n"},
        {{"1", "1", "VARN.WAD"}, 5,
         "\nProgram Error: *** \"VARN.WAD\" is an open WAD file; choose another output file ***\n"},
        {{"1", "1", "./varn.wad"}, 5,
         "\nProgram Error: *** \"./varn.wad\" is an open WAD file; choose another output file ***\n"},
    };
    std::vector<uint8_t> main = folder_.Read("VARN.WAD");
    for (const ErrorCase &c : cases)
    {
        std::string described;
        for (const std::string &a : c.arguments)
            described += a + " ";
        SCOPED_TRACE(described);
        ZemRun run = Run(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
        EXPECT_FALSE(folder_.Exists("OUT.WAD"));
        EXPECT_FALSE(folder_.Exists("-o"));
    }
    EXPECT_EQ(folder_.Read("VARN.WAD"), main);
}

// "NAME FILE" for each line of a master directory listing, in order.
std::vector<std::string> ListedEntries(const std::string &output)
{
    static const std::regex line(R"(^(\S+) +(\S+) +\d+  x[0-9a-f]{8}$)");
    std::vector<std::string> entries;
    std::istringstream lines(output);
    std::smatch found;
    for (std::string text; std::getline(lines, text);)
        if (std::regex_match(text, found, line))
            entries.push_back(found[1].str() + " " + found[2].str());
    return entries;
}

// A level that some tool wrote without its BSP data (its marker and the five editable
// lumps only) is rebuilt, and the rebuilt level merges over it in its place, whether it is
// named at start-up or read with "R"; zem-rebuild reads it back to the same level.
TEST_F(ZemRebuild, ALevelWithoutBspLumpsIsRebuiltAndTheResultMergesOverIt)
{
    std::vector<Lump> lumps = WithoutBspLumps(MemoryLevelLumps("E1M1", PillarRoom()));
    std::vector<Lump> next = MemoryLevelLumps("E1M2", TwoRooms());
    lumps.insert(lumps.end(), next.begin(), next.end());
    ASSERT_TRUE(WriteFileBytes("MAIN.WAD", BuildWadImage("IWAD", lumps)));
    ZemRun rebuilt = Run({"-w", "MAIN.WAD", "1", "1", "OUT.WAD"});
    ASSERT_EQ(rebuilt.status, 0) << rebuilt.output;
    EXPECT_EQ(ValidateWrittenLevel(ReadWrittenWad("OUT.WAD")), std::vector<std::string>{});

    std::vector<std::string> expected = {"E1M1 OUT.WAD"};
    for (const char *name : {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES", "SECTORS",
                             "REJECT", "BLOCKMAP"})
        expected.push_back(std::string(name) + " OUT.WAD");
    expected.push_back("E1M2 MAIN.WAD");
    folder_.Write("ZEM.INI", "reminder1 = no\n");
    const ZemRun runs[] = {RunZemBinary({"-w", "MAIN.WAD", "-file", "out.wad"}, "m\nq\n"),
                           RunZemBinary({"-w", "MAIN.WAD"}, "r out.wad\nm\nq\n")};
    for (const ZemRun &run : runs)
    {
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("Loading patch WAD file: OUT.WAD...\n   [Updating level E1M1]\n"), std::string::npos)
            << run.output;
        std::vector<std::string> listed = ListedEntries(run.output);
        listed.resize(std::min<size_t>(listed.size(), expected.size()));
        EXPECT_EQ(listed, expected) << run.output;
    }

    ZemRun again = Run({"-w", "MAIN.WAD", "-file", "OUT.WAD", "1", "1", "AGAIN.WAD"});
    ASSERT_EQ(again.status, 0) << again.output;
    EXPECT_EQ(folder_.Read("AGAIN.WAD"), folder_.Read("OUT.WAD"));
}

// A level that needs more segs than a count holds ends the rebuild through the fatal error
// alone: its message last and status 5 (a leak report after it would end the sanitized
// program with status 1).
TEST_F(ZemRebuild, LevelPastTheSegLimitEndsWithStatusFive)
{
    ASSERT_TRUE(WriteFileBytes("VARN.WAD", BuildWadImage("IWAD", MemoryLevelLumps("E1M1", WallRow(16384)))));
    ZemRun run = Run({"1", "1", "OUT.WAD"});
    EXPECT_EQ(run.status, 5) << run.output;
    EXPECT_TRUE(run.output.ends_with("\nProgram Error: *** too many Segs: the level needs more than 32767 ***\n"))
        << run.output;
}

TEST_F(ZemRebuild, LevelTooLargeForItsBlockmapWritesNothing)
{
    MemoryLevel huge;
    AddRoom(&huge, {{-32767, -32767}, {-32767, 32767}, {32767, 32767}, {32767, -32767}}, 0);
    ASSERT_TRUE(WriteFileBytes("VARN.WAD", BuildWadImage("IWAD", MemoryLevelLumps("E1M1", huge))));
    ZemRun run = Run({"1", "1", "OUT.WAD"});
    EXPECT_EQ(run.status, 5);
    EXPECT_NE(run.output.find("\nProgram Error: *** level E1M1 is too large for its BLOCKMAP (its lists would pass "
                              "word 65535); nothing written ***\n"),
              std::string::npos)
        << run.output;
    EXPECT_FALSE(folder_.Exists("OUT.WAD"));
}

}  // namespace
