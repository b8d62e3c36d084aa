// The merge rules of the master directory, and archives whose bytes are bad.
#include <gtest/gtest.h>

#include <cstring>

#include "support/fatal.h"
#include "support/level_entries.h"
#include "support/scratch.h"
#include "wad/wad.h"
#include "wadwrite.h"

namespace
{

// "NAME@FILE" for every master entry, in order.
std::vector<std::string> Master()
{
    std::vector<std::string> result;
    // A name may fill all eight bytes with no terminating NUL, so strnlen caps the copy at eight;
    // VERTEXES uses all eight while PLAYPAL stops at its NUL.
    for (MasterDirEntry *e = MasterDir; e != nullptr; e = e->next)
        result.push_back(std::string(e->dir.name, strnlen(e->dir.name, 8)) + "@" + e->wadFile->fileName);
    return result;
}

// File names of every record on the open archive list, in list order; tests compare these to see
// whether a merge opened, reused or closed a record.
std::vector<std::string> OpenFiles()
{
    std::vector<std::string> result;
    for (WadFile *w = WadFileList; w != nullptr; w = w->next)
        result.push_back(w->fileName);
    return result;
}

// Returns what OpenPatchWad printed, so a test can check the merge's progress lines, one per level
// or entry updated or added.
std::string Merge(const char *name)
{
    testing::internal::CaptureStdout();
    OpenPatchWad(name);
    return testing::internal::GetCapturedStdout();
}

// A main archive with a palette, two levels and a trailing entry.
void WriteMain(const ScratchFolder &folder)
{
    // The 24 entries land at these master indices: PLAYPAL 0, E1M1 1 with its lumps 2 to 11, E1M2
    // 12 with lumps 13 to 22, and the second PLAYPAL 23; the expectations below rely on this
    // layout.
    std::vector<Lump> lumps = {{"PLAYPAL", {1, 2, 3}}};
    lumps = Join(lumps, FilledLevel("E1M1", 1, 1));
    lumps = Join(lumps, FilledLevel("E1M2", 2, 1));
    lumps.push_back({"PLAYPAL", {4}});  // a second entry of the same name
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", lumps));
    // The main archive's loading output is captured and thrown away so that Merge later returns
    // only the patch's lines.
    testing::internal::CaptureStdout();
    OpenMainWad("MAIN.WAD");
    testing::internal::GetCapturedStdout();
}

class Merging : public testing::Test
{
protected:
    ScratchFolder folder;
    void SetUp() override { WriteMain(folder); }
    void TearDown() override { CloseAllWads(); }
};

} // namespace

TEST_F(Merging, PatchLevelReplacesTheTenEntriesInPlace)
{
    // The patch is a marker followed by all ten level lumps, so it covers master indices 1 to 11
    // and the count stays at 24.
    folder.Write("P.WAD", BuildWadImage("PWAD", FilledLevel("E1M1", 9, 1)));
    EXPECT_EQ(Merge("P.WAD"), "Loading patch WAD file: P.WAD...\n   [Updating level E1M1]\n");
    std::vector<std::string> m = Master();
    ASSERT_EQ(m.size(), 24u);
    EXPECT_EQ(m[0], "PLAYPAL@MAIN.WAD");
    EXPECT_EQ(m[1], "E1M1@P.WAD");
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(m[2 + i], std::string(LevelLumpNames[i]) + "@P.WAD");
    EXPECT_EQ(m[12], "E1M2@MAIN.WAD");
}

TEST_F(Merging, PatchEntryReplacesTheFirstOfItsNameAndNewNamesGoAtTheEnd)
{
    // PLAYPAL sits at master indices 0 and 23; only index 0 is replaced, and NEWLUMP makes a 25th
    // entry.
    folder.Write("P.WAD", BuildWadImage("PWAD", {{"PLAYPAL", {9}}, {"NEWLUMP", {8}}}));
    EXPECT_EQ(Merge("P.WAD"), "Loading patch WAD file: P.WAD...\n   [Updating entry PLAYPAL]\n   [Adding new entry NEWLUMP]\n");
    std::vector<std::string> m = Master();
    ASSERT_EQ(m.size(), 25u);
    EXPECT_EQ(m[0], "PLAYPAL@P.WAD");
    EXPECT_EQ(m[23], "PLAYPAL@MAIN.WAD");
    EXPECT_EQ(m[24], "NEWLUMP@P.WAD");
}

TEST_F(Merging, PatchLevelMayStopBeforeItsTenEntries)
{
    // Judging by the expectations, the fourth argument keeps only THINGS, so the E1M2 run takes
    // the patch's marker at 12 and THINGS at 13, while LINEDEFS at 14 and the rest stay from
    // MAIN.WAD.
    folder.Write("P.WAD", BuildWadImage("PWAD", FilledLevel("E1M2", 7, 1, 1)));
    EXPECT_EQ(Merge("P.WAD"), "Loading patch WAD file: P.WAD...\n   [Updating level E1M2]\n");
    std::vector<std::string> m = Master();
    EXPECT_EQ(m[12], "E1M2@P.WAD");
    EXPECT_EQ(m[13], "THINGS@P.WAD");
    EXPECT_EQ(m[14], "LINEDEFS@MAIN.WAD");
    EXPECT_EQ(m[1], "E1M1@MAIN.WAD");
    EXPECT_EQ(m[2], "THINGS@MAIN.WAD");  // the other level's THINGS is untouched
}

TEST_F(Merging, EntryAfterALevelIsMatchedByNameAgain)
{
    // The patch is E1M1, its ten lumps at directory indices 1 to 10, and a trailing THINGS at
    // index 11. After the level's ten, THINGS is looked up by name from the master's start, which
    // finds E1M1's THINGS, the one the level has just replaced.
    folder.Write("P.WAD", BuildWadImage("PWAD", Join(FilledLevel("E1M1", 7, 1), {{"THINGS", {5}}})));
    EXPECT_EQ(Merge("P.WAD"),
              "Loading patch WAD file: P.WAD...\n   [Updating level E1M1]\n   [Updating entry THINGS]\n");
    // Searching from MasterDir returns the first THINGS, E1M1's at master index 2.
    MasterDirEntry *things = FindMasterDirEntry(MasterDir, "THINGS");
    ASSERT_NE(things, nullptr);
    EXPECT_EQ(things->dir.size, 1);
    EXPECT_EQ(things->wadFile->directory[11].start, things->dir.start);  // the last THINGS won
}

// A level that the master directory lacks goes at its end with its lumps, and no other
// level's entries change; the entries after its ten are matched by name again.
TEST_F(Merging, LevelUnknownToTheMasterIsAppendedWholeAtTheEnd)
{
    // E3M9 with its ten lumps makes 11 entries, PLAYPAL one, and E3M8 with THINGS and LINEDEFS
    // three. The master grows by 11 plus 3 to 38, while PLAYPAL only replaces index 0. E3M9 is
    // reported as a new entry, not as a level update.
    std::vector<Lump> patch = Join(FilledLevel("E3M9", 7, 1), {{"PLAYPAL", {5}}});
    patch = Join(patch, FilledLevel("E3M8", 6, 1, 2));  // a level may stop before its ten entries
    folder.Write("P.WAD", BuildWadImage("PWAD", patch));
    EXPECT_EQ(Merge("P.WAD"), "Loading patch WAD file: P.WAD...\n   [Adding new entry E3M9]\n"
                              "   [Updating entry PLAYPAL]\n   [Adding new entry E3M8]\n");
    std::vector<std::string> m = Master();
    ASSERT_EQ(m.size(), 24u + 11 + 3);
    EXPECT_EQ(m[0], "PLAYPAL@P.WAD");
    // Indices 1 to 23 must still belong to MAIN.WAD: the new levels' THINGS and LINEDEFS replace
    // none of the same names in E1M1 or E1M2.
    for (size_t k = 1; k < 24; k++)
        EXPECT_EQ(m[k].substr(m[k].find('@')), "@MAIN.WAD") << m[k];
    EXPECT_EQ(m[24], "E3M9@P.WAD");
    for (int i = 0; i < 10; i++)
        EXPECT_EQ(m[25 + i], std::string(LevelLumpNames[i]) + "@P.WAD");
    EXPECT_EQ(m[35], "E3M8@P.WAD");
    EXPECT_EQ(m[36], "THINGS@P.WAD");
    EXPECT_EQ(m[37], "LINEDEFS@P.WAD");
}

// Only a name of four characters with 'E' first and 'M' third is a level marker; the others
// are single entries, whether new (the first merge) or known (the second).
TEST_F(Merging, NamesThatOnlyLookLikeLevelMarkersStartNoLevel)
{
    // E1M1SKY has 'E' and 'M' in place but seven characters; X1M1 and E1X1 have four characters
    // but a wrong letter.
    for (const char *name : {"E1M1SKY", "X1M1", "E1X1"})
    {
        SCOPED_TRACE(name);
        // SetUp runs once per test, so the master is rebuilt here to give each name a fresh 24
        // entries; otherwise a name would meet the previous name's additions.
        CloseAllWads();
        WriteMain(folder);
        folder.Write("P.WAD", BuildWadImage("PWAD", {{name, {}}, {"THINGS", {5}}}));
        EXPECT_EQ(Merge("P.WAD"), std::string("Loading patch WAD file: P.WAD...\n   [Adding new entry ") + name +
                                      "]\n   [Updating entry THINGS]\n");
        EXPECT_EQ(Merge("P.WAD"), std::string("Loading patch WAD file: P.WAD...\n   [Updating entry ") + name +
                                      "]\n   [Updating entry THINGS]\n");
        // That is 24 plus the one added name; the second merge added nothing.
        EXPECT_EQ(Master().size(), 25u);
    }
}

TEST_F(Merging, MisalignedLevelEntriesAreNotUnderstandable)
{
    struct Case
    {
        std::vector<Lump> lumps;
        std::string message;
    };
    // Each case breaks the order of level lumps: LINEDEFS where THINGS must come, SIDEDEFS where
    // LINEDEFS must come, and PLAYPAL after THINGS in a level new to the master. In the other
    // tests, a level that stops before ten lumps is accepted only where the patch ends.
    const Case cases[] = {
        {{{"E1M1", {}}, {"LINEDEFS", {1}}}, "\"P.WAD\" is not an understandable PWAD file (error with LINEDEFS)"},
        {{{"E1M2", {}}, {"THINGS", {1}}, {"SIDEDEFS", {1}}}, "\"P.WAD\" is not an understandable PWAD file (error with SIDEDEFS)"},
        {{{"E3M9", {}}, {"THINGS", {1}}, {"PLAYPAL", {1}}}, "\"P.WAD\" is not an understandable PWAD file (error with PLAYPAL)"},
    };
    for (const Case &c : cases)
    {
        // The fatal path empties MasterDir and WadFileList, as the checks below expect, so the
        // main archive is opened again for each case.
        WriteMain(folder);
        folder.Write("P.WAD", BuildWadImage("PWAD", c.lumps));
        // FatalMessageOf runs the call and returns the text of the fatal error it ended with.
        EXPECT_EQ(FatalMessageOf([&] { OpenPatchWad("P.WAD"); }), c.message);
        EXPECT_EQ(MasterDir, nullptr);
        EXPECT_EQ(WadFileList, nullptr);
    }
}

// A patch that cannot be merged whole is refused before it changes anything: the entries
// before the one that fails are not merged either, and a patch of the same name read
// earlier keeps its record and its entries.
TEST_F(Merging, ARefusedPatchLeavesTheMasterDirectoryAndTheOpenArchivesAsTheyWere)
{
    // A first, successful merge leaves PLAYPAL and NEWONE owned by P.WAD; master and open hold the
    // state that every refusal must leave as it was.
    folder.Write("P.WAD", BuildWadImage("PWAD", {{"PLAYPAL", {7}}, {"NEWONE", {1}}}));
    Merge("P.WAD");
    const std::vector<std::string> master = Master(), open = OpenFiles();
    ASSERT_EQ(open, (std::vector<std::string>{"MAIN.WAD", "P.WAD"}));
    struct Case
    {
        const char *what;
        const char *file;
        std::vector<uint8_t> bytes;
        std::string refusal;
        std::string printed;  // the merge's lines before the refusal
    };
    const std::string head = "Loading patch WAD file: Q.WAD...\n";
    // The printed lines show that a refusal can come after progress lines for earlier entries, and
    // the master comparison proves that none of them was applied. The last case rewrites P.WAD
    // itself on disk, this time with three entries.
    const Case cases[] = {
        {"entries merged before a level out of order", "Q.WAD",
         BuildWadImage("PWAD", Join({{"PLAYPAL", {8}}, {"ANOTHER", {2}}}, {{"E1M1", {}}, {"LINEDEFS", {1}}})),
         "\"Q.WAD\" is not an understandable PWAD file (error with LINEDEFS)",
         head + "   [Updating entry PLAYPAL]\n   [Adding new entry ANOTHER]\n   [Updating level E1M1]\n"},
        {"a new level of the wrong lumps", "Q.WAD", BuildWadImage("PWAD", {{"E2M2", {}}, {"NODES", {1}}}),
         "\"Q.WAD\" is not an understandable PWAD file (error with NODES)", head + "   [Adding new entry E2M2]\n"},
        {"the main archive's kind", "Q.WAD", BuildWadImage("IWAD", {{"PLAYPAL", {8}}}),
         "\"Q.WAD\" is not a patch WAD file", head},
        {"no archive at all", "Q.WAD", {'r', 'a', 'w', ' ', 'd', 'a', 't', 'a', ' ', 'h', 'e', 'r', 'e'},
         "\"Q.WAD\" is not a valid WAD file", head},
        {"the patch read before, now damaged", "P.WAD",
         BuildWadImage("PWAD", Join({{"PLAYPAL", {9}}}, {{"E1M2", {}}, {"VERTEXES", {1}}})),
         "\"P.WAD\" is not an understandable PWAD file (error with VERTEXES)",
         "Loading patch WAD file: P.WAD...\n   [Updating entry PLAYPAL]\n   [Updating level E1M2]\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        folder.Write(c.file, c.bytes);
        testing::internal::CaptureStdout();
        // MergePatchWad returns the refusal as a string instead of going through the fatal path
        // that OpenPatchWad takes, so the lists survive to be compared.
        EXPECT_EQ(MergePatchWad(c.file), c.refusal);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.printed);
        EXPECT_EQ(Master(), master);
        EXPECT_EQ(OpenFiles(), open);
    }
    // The first patch's record still reads its entry.
    WadFile *patch = WadFileList->next;
    ASSERT_NE(patch->stream, nullptr);
    // Two is the first version's directory size; the damaged rewrite has three entries, so the old
    // record was neither replaced nor read again.
    EXPECT_EQ(patch->dirSize, 2);
}

TEST_F(Merging, LevelAtTheEndOfTheMasterCannotRunPastIt)
{
    // The fixture's 24-entry master is closed and replaced by one holding only an E1M1 marker with
    // nothing after it.
    CloseAllWads();
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"E1M1", {}}}));
    testing::internal::CaptureStdout();
    OpenMainWad("MAIN.WAD");
    testing::internal::GetCapturedStdout();
    // The patch level stops after THINGS, so it is matched lump by lump, and the master has no
    // THINGS after E1M1 to match.
    folder.Write("P.WAD", BuildWadImage("PWAD", FilledLevel("E1M1", 1, 1, 1)));
    EXPECT_EQ(FatalMessageOf([] { OpenPatchWad("P.WAD"); }),
              "\"P.WAD\" is not an understandable PWAD file (error with THINGS)");
}

// A level written without its BSP data holds only some of the ten lumps. A complete patch
// level makes the master's run the ten in their order; a patch level that itself lacks
// lumps is matched lump by lump as always.
TEST(MergingOverAShortLevel, ACompletePatchLevelTakesTheRunsPlaceWhole)
{
    // Five of the ten names; the master runs in these cases hold five, nine or no lumps, one of
    // them out of order.
    const std::vector<std::string> five = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SECTORS"};
    // This is the expected run when a complete patch level replaces the master's run: all ten
    // names in LevelLumpNames order, each from P.WAD.
    std::vector<std::string> patchTen;
    for (const char *name : LevelLumpNames)
        patchTen.push_back(std::string(name) + "@P.WAD");
    struct Case
    {
        const char *what;
        std::vector<std::string> mainLumps;  // the run after E1M1 in the main archive
        std::vector<Lump> patch;
        std::vector<std::string> level;      // the master's E1M1 run after the merge; empty: refused
        std::string refusal;
    };
    // Builds a patch level of the marker and the named lumps, each one byte long, for patches that
    // lack some lumps.
    auto lumps = [](std::vector<std::string> names) {
        std::vector<Lump> result = {{"E1M1", {}}};
        for (const std::string &name : names)
            result.push_back({name, {9}});
        return result;
    };
    // Appends "@" and the file name to each name, the form that Master() produces.
    auto from = [](std::vector<std::string> names, const char *file) {
        for (std::string &name : names)
            name += std::string("@") + file;
        return names;
    };
    // The first four complete patch levels replace the run whatever the master held. The fifth
    // patch matches the master's five lump by lump. The last two are refused at SEGS, the first of
    // their lumps that the master's run lacks.
    const Case cases[] = {
        {"the five editable lumps", five, FilledLevel("E1M1", 9, 1), patchTen, ""},
        {"all but THINGS", {"LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES", "SECTORS", "REJECT",
                            "BLOCKMAP"}, FilledLevel("E1M1", 9, 1), patchTen, ""},
        {"no lump at all", {}, FilledLevel("E1M1", 9, 1), patchTen, ""},
        {"SECTORS before VERTEXES", {"THINGS", "LINEDEFS", "SIDEDEFS", "SECTORS", "VERTEXES"}, FilledLevel("E1M1", 9, 1),
         patchTen, ""},
        {"a patch of the same five", five, lumps(five), from(five, "P.WAD"), ""},
        {"a patch of four and SEGS", five, lumps({"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS"}), {},
         "\"P.WAD\" is not an understandable PWAD file (error with SEGS)"},
        {"a patch of nine", five, FilledLevel("E1M1", 9, 1, 9), {},
         "\"P.WAD\" is not an understandable PWAD file (error with SEGS)"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case gets a fresh folder, because MAIN.WAD differs from case to case.
        ScratchFolder folder;
        // The E1M1 run sits between PLAYPAL and a full E1M2, so the expected list also checks that
        // neither neighbour moves.
        std::vector<Lump> main = {{"PLAYPAL", {1}}, {"E1M1", {}}};
        for (const std::string &name : c.mainLumps)
            main.push_back({name, {1}});
        main = Join(main, FilledLevel("E1M2", 2, 1));
        folder.Write("MAIN.WAD", BuildWadImage("IWAD", main));
        folder.Write("P.WAD", BuildWadImage("PWAD", c.patch));
        testing::internal::CaptureStdout();
        OpenMainWad("MAIN.WAD");
        testing::internal::GetCapturedStdout();
        // A refusal ends through the fatal path, which empties both lists, so these cases skip
        // CloseAllWads.
        if (!c.refusal.empty())
        {
            EXPECT_EQ(FatalMessageOf([] { OpenPatchWad("P.WAD"); }), c.refusal);
            continue;
        }
        EXPECT_EQ(Merge("P.WAD"), "Loading patch WAD file: P.WAD...\n   [Updating level E1M1]\n");
        std::vector<std::string> expected = {"PLAYPAL@MAIN.WAD", "E1M1@P.WAD"};
        expected.insert(expected.end(), c.level.begin(), c.level.end());
        expected.push_back("E1M2@MAIN.WAD");
        for (const char *name : LevelLumpNames)
            expected.push_back(std::string(name) + "@MAIN.WAD");
        EXPECT_EQ(Master(), expected);
        // These tests use no fixture, so the lists are emptied here before the next case opens
        // MAIN.WAD again.
        CloseAllWads();
    }
}

// At the very end of the master directory the completed level is still followed by what
// the patch adds after it.
TEST(MergingOverAShortLevel, AShortLevelAtTheEndIsCompletedBeforeTheEntriesAddedAfterIt)
{
    ScratchFolder folder;
    // The master ends with a three-lump E1M1 run, and no entry follows to bound the completed ten.
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"PLAYPAL", {1}}, {"E1M1", {}}, {"THINGS", {1}},
                                                    {"LINEDEFS", {1}}, {"SECTORS", {1}}}));
    // After the complete level come a new NEWLUMP and a three-byte THINGS. NEWLUMP must land after
    // the ten lumps, and the three-byte THINGS must replace the level's THINGS.
    folder.Write("P.WAD", BuildWadImage("PWAD", Join(FilledLevel("E1M1", 9, 1), {{"NEWLUMP", {8}}, {"THINGS", {7, 7, 7}}})));
    testing::internal::CaptureStdout();
    OpenMainWad("MAIN.WAD");
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(Merge("P.WAD"), "Loading patch WAD file: P.WAD...\n   [Updating level E1M1]\n"
                              "   [Adding new entry NEWLUMP]\n   [Updating entry THINGS]\n");
    // That makes 13 entries: NEWLUMP is appended after the ten, and THINGS adds nothing because it
    // replaces one of them.
    std::vector<std::string> expected = {"PLAYPAL@MAIN.WAD", "E1M1@P.WAD"};
    for (const char *name : LevelLumpNames)
        expected.push_back(std::string(name) + "@P.WAD");
    expected.push_back("NEWLUMP@P.WAD");
    EXPECT_EQ(Master(), expected);
    EXPECT_EQ(FindMasterDirEntry(MasterDir, "THINGS")->dir.size, 3);  // the last THINGS won
    CloseAllWads();
}

// A level's own lumps are those of the run after its marker, which ends at the first entry
// that is no level lump or repeats one; FindMasterDirEntry looks on past it.
TEST(MergingOverAShortLevel, ALevelsOwnLumpsEndWithItsRun)
{
    ScratchFolder folder;
    // The layout is E1M1 at 0, THINGS at 1, LINEDEFS at 2, a repeated THINGS at 3 that ends the
    // run, and a three-byte SEGS at 4; E1M2 and its ten lumps follow from index 5.
    std::vector<Lump> main = {{"E1M1", {}}, {"THINGS", {1}}, {"LINEDEFS", {1}}, {"THINGS", {3}}, {"SEGS", {3, 3, 3}}};
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", Join(main, FilledLevel("E1M2", 2, 1))));
    testing::internal::CaptureStdout();
    OpenMainWad("MAIN.WAD");
    testing::internal::GetCapturedStdout();
    MasterDirEntry *e1m1 = MasterDir, *e1m2 = FindMasterDirEntry(MasterDir, "E1M2");
    // e1m1->next->next is index 2, the LINEDEFS inside the run.
    EXPECT_EQ(FindLevelLump(e1m1, "LINEDEFS"), e1m1->next->next);
    // SEGS at index 4 lies past the repeated THINGS, so it falls outside E1M1's run.
    EXPECT_EQ(FindLevelLump(e1m1, "SEGS"), nullptr);
    // A name search from E1M1 ignores the run and finds this three-byte SEGS before reaching
    // E1M2's.
    EXPECT_EQ(FindMasterDirEntry(e1m1, "SEGS")->dir.size, 3);
    EXPECT_EQ(FindLevelLump(e1m1, "PLAYPAL"), nullptr);
    // E1M2's run holds all ten lumps, so both lookups find the same entry.
    EXPECT_EQ(FindLevelLump(e1m2, "BLOCKMAP"), FindMasterDirEntry(e1m2, "BLOCKMAP"));
    CloseAllWads();
}

TEST_F(Merging, SamePatchTwiceReusesItsRecord)
{
    // The first merge of this patch adds NEWLUMP as the 25th entry.
    folder.Write("P.WAD", BuildWadImage("PWAD", Join(FilledLevel("E1M1", 7, 1), {{"NEWLUMP", {8}}})));
    Merge("P.WAD");
    // On the second pass NEWLUMP is already in the master, so it is updated rather than added
    // again.
    EXPECT_EQ(Merge("P.WAD"), "Loading patch WAD file: P.WAD...\n   [Updating level E1M1]\n   [Updating entry NEWLUMP]\n");
    EXPECT_EQ(OpenFiles(), (std::vector<std::string>{"MAIN.WAD", "P.WAD"}));
    EXPECT_EQ(Master().size(), 25u);
}

TEST_F(Merging, OverriddenPatchIsClosedAsUnused)
{
    // Both patches replace the whole E1M1 level, so after B.WAD no master entry points at A.WAD.
    folder.Write("A.WAD", BuildWadImage("PWAD", FilledLevel("E1M1", 7, 1)));
    folder.Write("B.WAD", BuildWadImage("PWAD", FilledLevel("E1M1", 8, 1)));
    Merge("A.WAD");
    Merge("B.WAD");
    // CloseUnusedWads drops the record that no master entry uses.
    CloseUnusedWads();
    EXPECT_EQ(OpenFiles(), (std::vector<std::string>{"MAIN.WAD", "B.WAD"}));
    for (const std::string &e : Master())
        EXPECT_EQ(e.find("A.WAD"), std::string::npos) << e;
}

TEST_F(Merging, MainArchiveStaysOpenWhenPatchesOverrideAllOfIt)
{
    CloseAllWads();
    // After this patch, the main archive supplies no master entry at all.
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"PLAYPAL", {1}}}));
    folder.Write("P.WAD", BuildWadImage("PWAD", {{"PLAYPAL", {2}}}));
    testing::internal::CaptureStdout();
    OpenMainWad("MAIN.WAD");
    OpenPatchWad("P.WAD");
    testing::internal::GetCapturedStdout();
    // CloseUnusedWads keeps MAIN.WAD anyway, as the next line expects.
    CloseUnusedWads();
    EXPECT_EQ(OpenFiles(), (std::vector<std::string>{"MAIN.WAD", "P.WAD"}));
    // Merging P.WAD again finds its record already on the list.
    EXPECT_EQ(Merge("P.WAD"), "Loading patch WAD file: P.WAD...\n   [Updating entry PLAYPAL]\n");
    EXPECT_EQ(OpenFiles(), (std::vector<std::string>{"MAIN.WAD", "P.WAD"}));  // reused, not opened again
}

TEST_F(Merging, MissingPatchIsOnlyAWarning)
{
    // A missing patch prints a warning and returns, without opening anything or ending the
    // program.
    EXPECT_EQ(Merge("NONE.WAD"), "Warning: patch WAD file \"NONE.WAD\" doesn't exist.  Ignored.\n");
    EXPECT_EQ(OpenFiles(), (std::vector<std::string>{"MAIN.WAD"}));
}

TEST_F(Merging, NamesAreComparedOverEightCharactersUpToTheFirstNul)
{
    EXPECT_NE(FindMasterDirEntry(MasterDir, "PLAYPAL"), nullptr);
    EXPECT_NE(FindMasterDirEntry(MasterDir, "VERTEXESXYZ"), nullptr);  // only 8 count
    // The key's NUL at position 6 meets the stored L, so a prefix does not match.
    EXPECT_EQ(FindMasterDirEntry(MasterDir, "PLAYPA"), nullptr);
    EXPECT_EQ(FindMasterDirEntry(MasterDir, "playpal"), nullptr);  // with case
    // A search starting after the first PLAYPAL finds the second one, at index 23, whose payload
    // {4} gives size 1.
    MasterDirEntry *second = FindMasterDirEntry(FindMasterDirEntry(MasterDir, "PLAYPAL")->next, "PLAYPAL");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->dir.size, 1);
}

TEST(WadOpen, BadArchivesEndThroughFatalError)
{
    // Builds the twelve header bytes: a four-character kind, then the entry count and the
    // directory's start offset, each written by PutInt32.
    auto header = [](const char *kind, int32_t count, int32_t start) {
        std::vector<uint8_t> bytes(kind, kind + 4);
        PutInt32(bytes, count);
        PutInt32(bytes, start);
        return bytes;
    };
    // Builds a header with one entry whose directory starts at offset 12, followed by that entry's
    // start, size and name. An entry running to 12 plus 100 bytes therefore reaches far beyond the
    // file's end.
    auto withEntry = [&](int32_t start, int32_t size) {
        std::vector<uint8_t> bytes = header("PWAD", 1, 12);
        PutInt32(bytes, start);
        PutInt32(bytes, size);
        PutName8(bytes, "X");
        return bytes;
    };
    std::vector<uint8_t> good = BuildWadImage("PWAD", {{"A", {1, 2, 3}}});
    struct Case
    {
        const char *what;
        std::vector<uint8_t> bytes;
        std::string message;
    };
    // In these cases, bytes missing where a read expects them give the reading error, while a
    // kind, count, offset or size that fails a check gives "not valid". A count of 0x7fffffff is
    // refused as invalid, but 1000000 is read and runs short. A start and size of 0x7fffffff each,
    // whose sum exceeds the int32 range, must also be invalid.
    const std::string unreadable = "error reading from \"BAD.WAD\"";
    const std::string invalid = "\"BAD.WAD\" is not a valid WAD file";
    const Case cases[] = {
        {"empty file", {}, unreadable},
        {"kind only", {'P', 'W', 'A', 'D'}, unreadable},
        {"cut header", {'P', 'W', 'A', 'D', 1, 0, 0, 0, 12}, unreadable},
        {"wrong kind", header("ZWAD", 0, 12), invalid},
        {"lower-case kind", header("pwad", 0, 12), invalid},
        {"directory past the end", header("PWAD", 1, 12), unreadable},
        {"directory start past the end", header("PWAD", 0, 4000), unreadable},
        {"negative count", header("PWAD", -1, 12), invalid},
        {"absurd count", header("PWAD", 0x7fffffff, 12), invalid},
        {"count past the end", header("PWAD", 1000000, 12), unreadable},
        {"negative directory start", header("PWAD", 1, -16), invalid},
        {"truncated directory", std::vector<uint8_t>(good.begin(), good.end() - 3), unreadable},
        {"entry data past the end", withEntry(12, 100), invalid},
        {"entry start past the end", withEntry(0x7ffffff0, 1), invalid},
        {"entry end overflowing", withEntry(0x7fffffff, 0x7fffffff), invalid},
        {"negative entry start", withEntry(-5, 1), invalid},
        {"negative entry size", withEntry(12, -1), invalid},
    };
    for (const Case &c : cases)
    {
        ScratchFolder folder;
        folder.Write("BAD.WAD", c.bytes);
        std::string printed;
        // The fatal error's text is printed too, framed as the next check shows.
        EXPECT_EQ(FatalMessageOf([] { OpenWadFile("BAD.WAD"); }, &printed), c.message) << c.what;
        EXPECT_EQ(printed, "\nProgram Error: *** " + c.message + " ***\n") << c.what;
        // A failed open leaves no record behind.
        EXPECT_EQ(WadFileList, nullptr) << c.what;

        // Read as a patch ("R[ead]"), the same file is refused for the same reason before
        // anything is merged or opened.
        WriteMain(folder);
        // Snapshot of the freshly opened 24-entry master.
        std::vector<std::string> master = Master();
        testing::internal::CaptureStdout();
        // MergePatchWad returns the same message that OpenWadFile ended with.
        EXPECT_EQ(MergePatchWad("BAD.WAD"), c.message) << c.what;
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(Master(), master) << c.what;
        EXPECT_EQ(OpenFiles(), std::vector<std::string>{"MAIN.WAD"}) << c.what;
        // Each case has its own folder and main archive, so the lists are emptied before the next
        // case.
        CloseAllWads();
    }
}

TEST(WadOpen, KindsMustMatchTheirRoles)
{
    ScratchFolder folder;
    // Both files have the same content but a different kind, and each is accepted only in its own
    // role.
    folder.Write("I.WAD", BuildWadImage("IWAD", {{"A", {1}}}));
    folder.Write("P.WAD", BuildWadImage("PWAD", {{"A", {1}}}));
    EXPECT_EQ(FatalMessageOf([] { OpenMainWad("P.WAD"); }), "\"P.WAD\" is not the main WAD file");
    EXPECT_EQ(FatalMessageOf([] {
                  OpenMainWad("I.WAD");
                  OpenPatchWad("I.WAD");  // the main archive's record is never reused
              }),
              "\"I.WAD\" is not a patch WAD file");
    // The message ends with the system's error text for the failed open.
    EXPECT_EQ(FatalMessageOf([] { OpenMainWad("NONE.WAD"); }), "error opening \"NONE.WAD\": No such file or directory");
    EXPECT_EQ(FatalMessageOf([] { OpenMainWad("."); }), "error opening \".\": Is a directory");
    // Every fatal error emptied the list, including the one raised after I.WAD had been opened as
    // the main archive.
    EXPECT_EQ(WadFileList, nullptr);
}
