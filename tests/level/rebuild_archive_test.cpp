// zem-rebuild's whole-archive form end to end: the real program on archives made here and
// on the demo archive.
#include <gtest/gtest.h>

#include <dirent.h>

#include <regex>
#include <set>

#include "level/bsp_validator.h"
#include "level/memory_level.h"
#include "makedemo/demo_archive.h"
#include "support/run_zem.h"
#include "support/scratch.h"

namespace
{

ZemRun Rebuild(const std::vector<std::string> &arguments)
{
    return RunProgram(ZEM_REBUILD, arguments, "", true);
}

// The entries of a written archive from `from` up to `to` (the end when -1).
std::vector<WrittenEntry> EntriesOf(const WrittenWad &wad, size_t from, size_t to)
{
    return std::vector<WrittenEntry>(wad.entries.begin() + static_cast<std::ptrdiff_t>(from),
                                     wad.entries.begin() + static_cast<std::ptrdiff_t>(to));
}

// Names and data only: where an entry lies in its file does not matter.
std::vector<std::pair<std::string, std::vector<uint8_t>>> Contents(const std::vector<WrittenEntry> &entries)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> contents;
    for (const WrittenEntry &entry : entries)
        contents.emplace_back(entry.name, entry.data);
    return contents;
}

// The files of the current folder.
std::set<std::string> FolderFiles()
{
    std::set<std::string> names;
    DIR *folder = opendir(".");
    while (dirent *entry = readdir(folder))
        if (entry->d_name[0] != '.' || std::string(entry->d_name).starts_with(".zem"))
            names.insert(entry->d_name);
    closedir(folder);
    return names;
}

bool IsLevelMarker(const std::string &name)
{
    return name.size() == 4 && name[0] == 'E' && name[2] == 'M';
}

// Each level of the demo archive rebuilt in one run is, entry for entry, the level rebuilt
// alone; every other entry is the archive's own, in the same order; and the number of
// workers changes nothing.
TEST(ZemRebuildArchive, WholeDemoArchiveEqualsEachLevelRebuiltAlone)
{
    ScratchFolder folder;
    ASSERT_EQ(RunMakeDemo("VARN.WAD"), 0);
    std::vector<uint8_t> original = folder.Read("VARN.WAD");
    for (const char *workers : {"1", "2"})
    {
        SCOPED_TRACE(std::string("-j ") + workers);
        ZemRun run = Rebuild({"-j", workers, "VARN.WAD", "-o", std::string("OUT") + workers + ".WAD"});
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("27 of 27 levels rebuilt into \"OUT" + std::string(workers) + ".WAD\" in "),
                  std::string::npos)
            << run.output;
    }
    EXPECT_EQ(folder.Read("OUT1.WAD"), folder.Read("OUT2.WAD"));
    EXPECT_EQ(folder.Read("VARN.WAD"), original);
    EXPECT_FALSE(folder.Exists("VARN.BAK"));

    WrittenWad source = ReadWrittenWad("VARN.WAD");
    WrittenWad rebuilt = ReadWrittenWad("OUT1.WAD");
    EXPECT_EQ(rebuilt.kind, "IWAD");
    ASSERT_EQ(rebuilt.entries.size(), source.entries.size());
    // The data lie in the directory's order, one entry right after the other, whatever order
    // the levels were built in.
    int32_t end = 12;
    for (const WrittenEntry &entry : rebuilt.entries)
    {
        EXPECT_EQ(entry.start, end) << entry.name;
        end = entry.start + entry.size;
    }
    int levels = 0;
    for (size_t i = 0; i < source.entries.size(); i++)
    {
        const std::string &name = source.entries[i].name;
        if (!IsLevelMarker(name))
        {
            EXPECT_EQ(rebuilt.entries[i].name, name);
            EXPECT_TRUE(rebuilt.entries[i].data == source.entries[i].data) << name;
            continue;
        }
        levels++;
        ZemRun alone = Rebuild({"-w", "VARN.WAD", name.substr(1, 1), name.substr(3, 1), "ALONE.WAD"});
        ASSERT_EQ(alone.status, 0) << alone.output;
        WrittenWad level = ReadWrittenWad("ALONE.WAD");
        ASSERT_EQ(level.entries.size(), 11u);
        EXPECT_EQ(Contents(EntriesOf(rebuilt, i, i + 11)), Contents(level.entries)) << name;
        i += 10;
    }
    EXPECT_EQ(levels, 27);
}

class ZemRebuildArchiveTest : public ::testing::Test
{
protected:
    ScratchFolder folder_;
};

// A level that cannot be built is named with its reason and copied as it was; the levels
// around it are rebuilt and the status says that one failed. A worker whose build failed
// ends, so with one worker the levels after a failure go to a fresh one.
TEST_F(ZemRebuildArchiveTest, DamagedLevelsAreReportedAndCopiedAndTheOthersRebuilt)
{
    MemoryLevel outOfRange = TwoRooms();
    outOfRange.lineDefs[0].sideDef1 = 99;
    std::vector<Lump> noLineDefs = MemoryLevelLumps("E1M3", PillarRoom());
    noLineDefs.erase(noLineDefs.begin() + 2);

    std::vector<Lump> lumps = WithoutBspLumps(MemoryLevelLumps("E1M1", TwoRooms()));
    lumps.push_back({"DEMO1", {1, 2, 3}});
    for (const std::vector<Lump> &level :
         {MemoryLevelLumps("E1M2", outOfRange), noLineDefs, MemoryLevelLumps("E1M4", WallRow(16384)),
          WithoutBspLumps(MemoryLevelLumps("E1M5", PillarRoom()))})
        lumps.insert(lumps.end(), level.begin(), level.end());
    ASSERT_TRUE(WriteFileBytes("LEVELS.WAD", BuildWadImage("IWAD", lumps)));
    WrittenWad source = ReadWrittenWad("LEVELS.WAD");

    for (const char *workers : {"1", "2"})
    {
        SCOPED_TRACE(std::string("-j ") + workers);
        ZemRun run = Rebuild({"-j", workers, "LEVELS.WAD", "-o", "OUT.WAD"});
        EXPECT_EQ(run.status, 4) << run.output;
        struct Failure
        {
            const char *level, *reason;
        };
        const Failure failures[] = {
            {"E1M2", "level E1M2: LineDef 0 refers to SideDef 99, but SIDEDEFS holds 8"},
            {"E1M3", "its \"LINEDEFS\" lump is missing"},
            {"E1M4", "too many Segs: the level needs more than 32767"},
        };
        for (const Failure &f : failures)
        {
            std::string line = std::string(f.level) + ": not rebuilt (" + f.reason + "); left as it was\n";
            EXPECT_NE(run.output.find(line), std::string::npos) << line << " in\n" << run.output;
        }
        EXPECT_NE(run.output.find("2 of 5 levels rebuilt into \"OUT.WAD\" in "), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("; not rebuilt: E1M2, E1M3, E1M4\n"), std::string::npos) << run.output;

        // E1M1 and E1M5 gain their BSP lumps; everything else is the source's, in order.
        WrittenWad out = ReadWrittenWad("OUT.WAD");
        ASSERT_EQ(out.entries.size(), source.entries.size() + 10);
        EXPECT_EQ(out.entries[0].name, "E1M1");
        EXPECT_EQ(ValidateWrittenLevel(WrittenWad{"PWAD", EntriesOf(out, 0, 11)}), std::vector<std::string>{});
        EXPECT_EQ(Contents(EntriesOf(out, 11, out.entries.size() - 11)),
                  Contents(EntriesOf(source, 6, source.entries.size() - 6)));
        EXPECT_EQ(out.entries[out.entries.size() - 11].name, "E1M5");
        EXPECT_EQ(ValidateWrittenLevel(WrittenWad{"PWAD", EntriesOf(out, out.entries.size() - 11, out.entries.size())}),
                  std::vector<std::string>{});
    }
}

// With two workers a long level is built first, and the small levels after it are done
// before their place in the output is known: those come back through their workers' pipes
// and wait, the long level is placed once built and its worker writes it. The archive is
// the same as one worker's, which places every level before building it.
TEST_F(ZemRebuildArchiveTest, LevelsDoneBeforeTheirPlaceIsKnownGiveTheSameArchive)
{
    std::vector<Lump> lumps = MemoryLevelLumps("E1M1", RandomLines(5, 300, -3000, 3000));
    const char *names[] = {"E1M2", "E1M3", "E1M4", "E1M5"};
    for (const char *name : names)
    {
        std::vector<Lump> level = MemoryLevelLumps(name, name[3] % 2 == 0 ? TwoRooms() : PillarRoom());
        lumps.insert(lumps.end(), level.begin(), level.end());
        lumps.push_back({"DEMO1", {1, 2, 3}});
    }
    ASSERT_TRUE(WriteFileBytes("LEVELS.WAD", BuildWadImage("IWAD", lumps)));
    for (const char *workers : {"1", "2"})
    {
        ZemRun run = Rebuild({"-j", workers, "LEVELS.WAD", "-o", std::string("OUT") + workers + ".WAD"});
        EXPECT_EQ(run.status, 0) << run.output;
    }
    EXPECT_EQ(folder_.Read("OUT1.WAD"), folder_.Read("OUT2.WAD"));
    WrittenWad out = ReadWrittenWad("OUT2.WAD");
    ASSERT_EQ(out.entries.size(), 5u * 11 + 4);
    for (size_t first = 0; first < out.entries.size(); first++)
    {
        if (!IsLevelMarker(out.entries[first].name))
            continue;
        EXPECT_EQ(ValidateWrittenLevel(WrittenWad{"PWAD", EntriesOf(out, first, first + 11)}), std::vector<std::string>{})
            << out.entries[first].name;
    }
}

// By default the archive itself is replaced, its old file kept as its ".BAK"; -l limits the
// run to the levels named, the others copied as they are. A patch archive is read over the
// main archive, as ZEM reads it, and keeps its kind.
TEST_F(ZemRebuildArchiveTest, ReplacesTheArchiveKeepingItsBackupAndRebuildsOnlyTheLevelsNamed)
{
    std::vector<Lump> lumps = MemoryLevelLumps("E1M1", TwoRooms());
    for (const char *name : {"E1M2", "E2M1"})
    {
        std::vector<Lump> level = MemoryLevelLumps(name, PillarRoom());
        lumps.insert(lumps.end(), level.begin(), level.end());
    }
    ASSERT_TRUE(WriteFileBytes("SET.WAD", BuildWadImage("PWAD", lumps)));
    ASSERT_TRUE(WriteFileBytes("VARN.WAD", BuildWadImage("IWAD", MemoryLevelLumps("E1M1", PillarRoom()))));
    std::vector<uint8_t> original = folder_.Read("SET.WAD");
    WrittenWad source = ReadWrittenWad("SET.WAD");

    ZemRun run = Rebuild({"-l", "e1m1,E2M1", "-j", "2", "SET.WAD"});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("Rebuilding 2 levels of \"SET.WAD\" with 2 workers\n"), std::string::npos)
        << run.output;
    EXPECT_TRUE(std::regex_search(run.output, std::regex("\nE1M1: 7 LineDefs, 8 segs, 1 nodes, [0-9]+\\.[0-9] ms\n")))
        << run.output;
    EXPECT_NE(run.output.find("2 of 2 levels rebuilt into \"SET.WAD\" in "), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("The old \"SET.WAD\" is kept as \"SET.BAK\".\n"), std::string::npos) << run.output;
    EXPECT_EQ(folder_.Read("SET.BAK"), original);

    WrittenWad out = ReadWrittenWad("SET.WAD");
    EXPECT_EQ(out.kind, "PWAD");
    ASSERT_EQ(out.entries.size(), 33u);
    EXPECT_EQ(ValidateWrittenLevel(WrittenWad{"PWAD", EntriesOf(out, 0, 11)}), std::vector<std::string>{});
    EXPECT_EQ(Contents(EntriesOf(out, 11, 22)), Contents(EntriesOf(source, 11, 22)));
    EXPECT_EQ(ValidateWrittenLevel(WrittenWad{"PWAD", EntriesOf(out, 22, 33)}), std::vector<std::string>{});

    // The patch's level is what rebuilding it alone over the main archive gives.
    ZemRun alone = Rebuild({"-w", "VARN.WAD", "-file", "SET.BAK", "2", "1", "ALONE.WAD"});
    ASSERT_EQ(alone.status, 0) << alone.output;
    EXPECT_EQ(Contents(EntriesOf(out, 22, 33)), Contents(ReadWrittenWad("ALONE.WAD").entries));
}

// TwoRooms with this many Things, for lumps larger than a write may make.
MemoryLevel TwoRoomsWithThings(int count)
{
    MemoryLevel level = TwoRooms();
    level.things.assign(static_cast<size_t>(count), Thing{64, 64, 0, 1, 7});
    return level;
}

// A run whose output cannot be written to its end (here the file size limit stops it part
// way) leaves the archive as it was and no file behind, whichever write meets the limit
// first: the copy of an entry, or a level's lumps written by its worker at the place it was
// given (a large level's, which the output goes on past while they are written, given at
// the start or only once the level is built).
TEST_F(ZemRebuildArchiveTest, InterruptedOutputLeavesTheArchiveUntouched)
{
    std::vector<Lump> copied = MemoryLevelLumps("E1M1", TwoRooms());
    copied.push_back({"BIG", std::vector<uint8_t>(20000, 7)});
    std::vector<Lump> placedFirst = MemoryLevelLumps("E1M1", TwoRoomsWithThings(26000));
    std::vector<Lump> placedLater = MemoryLevelLumps("E1M1", TwoRooms());
    std::vector<Lump> large = MemoryLevelLumps("E1M2", TwoRoomsWithThings(26000));
    placedLater.insert(placedLater.end(), large.begin(), large.end());
    struct Case
    {
        const char *what;
        std::vector<Lump> lumps;
        const char *workers;
    };
    const Case cases[] = {
        {"an entry copied", copied, "1"},
        {"a small level's lumps", MemoryLevelLumps("E1M1", TwoRoomsWithThings(2000)), "1"},
        {"a large level's lumps, placed before its build", placedFirst, "1"},
        {"a large level's lumps, placed after its build", placedLater, "2"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WriteFileBytes("VARN.WAD", BuildWadImage("IWAD", c.lumps)));
        std::vector<uint8_t> original = folder_.Read("VARN.WAD");
        std::set<std::string> before = FolderFiles();

        ZemRun run = RunProgram(
            "/bin/sh", {"-c", std::string("ulimit -f 16; exec \"") + ZEM_REBUILD + "\" -j " + c.workers + " VARN.WAD"},
            "", true);
        EXPECT_EQ(run.status, 5) << run.output;
        EXPECT_NE(
            run.output.find("\nProgram Error: *** could not write \"VARN.WAD\": File too large; nothing written ***\n"),
            std::string::npos)
            << run.output;
        EXPECT_EQ(folder_.Read("VARN.WAD"), original);
        EXPECT_EQ(FolderFiles(), before);
    }
}

TEST_F(ZemRebuildArchiveTest, UsageAndErrors)
{
    ASSERT_TRUE(WriteFileBytes("VARN.WAD", BuildWadImage("IWAD", MemoryLevelLumps("E1M1", TwoRooms()))));
    ASSERT_TRUE(WriteFileBytes("PATCH.WAD", BuildWadImage("PWAD", MemoryLevelLumps("E1M1", PillarRoom()))));
    struct ErrorCase
    {
        std::vector<std::string> arguments;
        int status;
        const char *output;
    };
    const char *usage = "       zem-rebuild [-w MAIN] [-sf N] [-l LEVELS] [-j N] ARCHIVE [-o OUT]\n";
    const ErrorCase cases[] = {
        {{"-j", "0", "VARN.WAD"}, 2, usage},
        {{"-j", "two", "VARN.WAD"}, 2, usage},
        {{"-l", "E1", "VARN.WAD"}, 2, usage},
        {{"-l", "E1M1,", "VARN.WAD"}, 2, usage},
        {{"VARN.WAD", "-o"}, 2, usage},
        {{"VARN.WAD", "PATCH.WAD"}, 2, usage},
        {{"-x", "VARN.WAD"}, 2, usage},
        {{"MISSING.WAD"}, 5, "\nProgram Error: *** error opening \"MISSING.WAD\": No such file or directory ***\n"},
        {{"-l", "E2M1", "VARN.WAD", "-o", "OUT.WAD"}, 5, "\nProgram Error: *** level E2M1 is not in \"VARN.WAD\" ***\n"},
        {{"-w", "NONE.WAD", "PATCH.WAD", "-o", "OUT.WAD"}, 5, "\nProgram Error: *** error opening \"NONE.WAD\": No such file or directory ***\n"},
        {{"PATCH.WAD", "-o", "varn.wad"}, 5,
         "\nProgram Error: *** \"varn.wad\" is an open WAD file; choose another output file ***\n"},
        {{"VARN.WAD", "-o", "."}, 5, "\nProgram Error: *** \".\" is not a file; choose another output file ***\n"},
    };
    std::vector<uint8_t> main = folder_.Read("VARN.WAD"), patch = folder_.Read("PATCH.WAD");
    std::set<std::string> before = FolderFiles();
    for (const ErrorCase &c : cases)
    {
        std::string described;
        for (const std::string &a : c.arguments)
            described += a + " ";
        SCOPED_TRACE(described);
        ZemRun run = Rebuild(c.arguments);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << run.output;
        EXPECT_EQ(FolderFiles(), before);
    }
    EXPECT_EQ(folder_.Read("VARN.WAD"), main);
    EXPECT_EQ(folder_.Read("PATCH.WAD"), patch);
}

}  // namespace
