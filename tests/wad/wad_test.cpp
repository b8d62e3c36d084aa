// The archive layer: opening archives, the merge rules of the master directory, and
// archives whose bytes are bad.
#include <gtest/gtest.h>

#include <cstring>

#include "support/scratch.h"
#include "wad/wad.h"
#include "wadwrite.h"

// The level's lumps, in their order after the marker.
static const char *const LevelLumps[10] = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                           "SSECTORS", "NODES", "SECTORS", "REJECT", "BLOCKMAP"};

// Builds a level with the marker first and the ten lumps after it, in LevelLumps order. Each lump
// holds two bytes of `fill`.
static std::vector<Lump> LevelLumpsNamed(const char *marker, uint8_t fill)
{
    std::vector<Lump> lumps = {{marker, {}}};
    for (const char *name : LevelLumps)
        lumps.push_back({name, {fill, fill}});
    return lumps;
}

// Lists the master directory as "NAME@file" strings. strnlen stops at 8 because a name that fills
// all eight bytes has no terminator.
static std::vector<std::string> MasterNamesAndFiles()
{
    std::vector<std::string> result;
    for (MasterDirEntry *e = MasterDir; e != nullptr; e = e->next)
        result.push_back(std::string(e->dir.name, strnlen(e->dir.name, 8)) + "@" + e->wadFile->fileName);
    return result;
}

// The main archive has PLAYPAL, then E1M1 and its ten lumps, then ENDOOM: 13 entries. The patch's
// eleven entries take the places of the marker and its ten lumps. The count therefore stays 13,
// indexes 1 to 11 come from P.WAD, and the first and last entries still come from MAIN.WAD.
TEST(WadMerge, PatchLevelReplacesTheTenEntriesInPlace)
{
    ScratchFolder folder;
    std::vector<Lump> main = {{"PLAYPAL", {1, 2, 3}}};
    for (const Lump &l : LevelLumpsNamed("E1M1", 1))
        main.push_back(l);
    main.push_back({"ENDOOM", {4}});
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", main));
    folder.Write("P.WAD", BuildWadImage("PWAD", LevelLumpsNamed("E1M1", 9)));

    OpenMainWad("MAIN.WAD");
    // Captures stdout so the test can check the loading line and the "[Updating level E1M1]" line
    // that OpenPatchWad prints.
    testing::internal::CaptureStdout();
    OpenPatchWad("P.WAD");
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed, "Loading patch WAD file: P.WAD...\n   [Updating level E1M1]\n");

    std::vector<std::string> names = MasterNamesAndFiles();
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names[0], "PLAYPAL@MAIN.WAD");
    EXPECT_EQ(names[1], "E1M1@P.WAD");
    EXPECT_EQ(names[11], "BLOCKMAP@P.WAD");
    EXPECT_EQ(names[12], "ENDOOM@MAIN.WAD");
    // Empties the master directory and the archive list, so the next test starts with no archive
    // open.
    CloseAllWads();
}

// The patch has LINEDEFS right after its marker where THINGS is expected. Opening the patch stops
// through FatalExit, and the message names the lump found at that place.
TEST(WadMerge, MisalignedLevelIsNotUnderstandable)
{
    ScratchFolder folder;
    std::vector<Lump> main = LevelLumpsNamed("E1M1", 1);
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", main));
    folder.Write("P.WAD", BuildWadImage("PWAD", {{"E1M1", {}}, {"LINEDEFS", {1}}}));
    OpenMainWad("MAIN.WAD");
    testing::internal::CaptureStdout();
    try
    {
        OpenPatchWad("P.WAD");
        FAIL() << "a misaligned level was accepted";
    }
    catch (const FatalExit &e)
    {
        EXPECT_EQ(e.message, "\"P.WAD\" is not an understandable PWAD file (error with LINEDEFS)");
    }
    // Ends the capture even though its text is not checked, so that later output reaches stdout
    // again.
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(MasterDir, nullptr);  // the fatal exit closed everything
}
