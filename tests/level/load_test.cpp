// Loading a level from small archives: records, dropped vertices, lumps found by name,
// patches, and levels whose references point at records that do not exist.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ostream>
#include <random>

#include "level/level.h"
#include "level/level_archive.h"
#include "level/load.h"
#include "support/fatal.h"
#include "support/level_entries.h"
#include "support/scratch.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "ui/headless.h"
#include "wad/wad.h"

namespace
{

using Loading = LevelArchiveTest;

// True when no level record is held at all.
bool LevelIsEmpty()
{
    // Each array counts as empty only when both its pointer is null and its count is zero. A freed
    // array that kept its count would fail this check.
    return Things == nullptr && ThingCount == 0 && LineDefs == nullptr && LineDefCount == 0 &&
           SideDefs == nullptr && SideDefCount == 0 && Vertexes == nullptr && VertexCount == 0 &&
           Sectors == nullptr && SectorCount == 0;
}

} // namespace

TEST_F(Loading, ReadsEveryFieldOfEveryRecord)
{
    ArchiveLevel level;
    // The vertices sit at the extremes of 16-bit values so the bounds checks below reach -32768
    // and 32767.
    level.vertexes = {{-32768, 32767}, {100, -200}};
    // This LineDef runs from vertex 1 to vertex 0, so both vertices are used and none is dropped.
    level.lineDefs = {{1, 0, 0x1FF, 104, -3, 0, 1}};
    level.sideDefs = {MakeSideDef(-16, 8, "ABCDEFGH", "-", "SHAWN2", 0),
                      MakeSideDef(3, -4, "BIGDOOR2", "DOORTRAK", "-", -1)};
    level.sectors = {MakeSector(-24, 200, "FLOOR0_3", "F_SKY1", 255, 9, 77)};
    level.things = {{-5, 6, 270, 3001, 0x1F}, {7, -8, 45, 2035, 1}};
    OpenMainArchive(LevelLumps("E2M5", level));

    // Episode 2, mission 5 selects the marker "E2M5".
    LoadLevel(2, 5);

    ASSERT_EQ(ThingCount, 2);
    EXPECT_EQ(Things[0], (Thing{-5, 6, 270, 3001, 0x1F}));
    EXPECT_EQ(Things[1].type, 2035);

    ASSERT_EQ(LineDefCount, 1);
    EXPECT_EQ(LineDefs[0], (LineDef{1, 0, 0x1FF, 104, -3, 0, 1}));

    ASSERT_EQ(SideDefCount, 2);
    EXPECT_EQ(SideDefs[0].xOffset, -16);
    EXPECT_EQ(SideDefs[0].yOffset, 8);
    // The name fills all eight bytes, so memcmp checks the whole field, which has no NUL to stop
    // at.
    EXPECT_EQ(memcmp(SideDefs[0].upperTexture, "ABCDEFGH", 8), 0);  // eight letters, no NUL
    EXPECT_EQ(NameOf(SideDefs[0].lowerTexture), "-");
    EXPECT_EQ(NameOf(SideDefs[0].normalTexture), "SHAWN2");
    EXPECT_EQ(SideDefs[0].sector, 0);
    EXPECT_EQ(NameOf(SideDefs[1].upperTexture), "BIGDOOR2");
    EXPECT_EQ(NameOf(SideDefs[1].lowerTexture), "DOORTRAK");
    EXPECT_EQ(SideDefs[1].sector, -1);

    ASSERT_EQ(VertexCount, 2);
    EXPECT_EQ(Vertexes[0].x, -32768);
    EXPECT_EQ(Vertexes[0].y, 32767);
    EXPECT_EQ(Vertexes[1].x, 100);
    EXPECT_EQ(Vertexes[1].y, -200);

    ASSERT_EQ(SectorCount, 1);
    const Sector &sector = Sectors[0];
    EXPECT_EQ(sector.floorHeight, -24);
    EXPECT_EQ(sector.ceilingHeight, 200);
    EXPECT_EQ(NameOf(sector.floorTexture), "FLOOR0_3");
    EXPECT_EQ(NameOf(sector.ceilingTexture), "F_SKY1");
    EXPECT_EQ(sector.light, 255);
    EXPECT_EQ(sector.special, 9);
    EXPECT_EQ(sector.tag, 77);

    ASSERT_NE(LevelDirEntry, nullptr);
    EXPECT_EQ(std::string(LevelDirEntry->dir.name, strnlen(LevelDirEntry->dir.name, 8)), "E2M5");
    // The bounds come from the two vertices: x from -32768 to 100, and y from -200 to 32767.
    EXPECT_EQ(LevelMinX, -32768);
    EXPECT_EQ(LevelMaxX, 100);
    EXPECT_EQ(LevelMinY, -200);
    EXPECT_EQ(LevelMaxY, 32767);
}

TEST_F(Loading, NameFieldsAreClearedAfterTheirFirstNul)
{
    ArchiveLevel level = SquareRoom();
    // The SideDef's upper texture "AB\0XYZ\0\0": what follows the NUL is not part of the name.
    std::vector<uint8_t> sides = SideDefsLump(level.sideDefs);
    const char garbled[8] = {'A', 'B', 0, 'X', 'Y', 'Z', 0, 0};
    memcpy(sides.data() + 4, garbled, 8);
    std::vector<Lump> lumps = LevelLumps("E1M1", level);
    // Only the SIDEDEFS lump is swapped for the garbled bytes; the others stay as LevelLumps wrote
    // them.
    for (Lump &lump : lumps)
        if (lump.name == "SIDEDEFS")
            lump.data = sides;
    OpenMainArchive(lumps);

    LoadLevel(1, 1);

    // The loader zeroes every byte after the first NUL, so "XYZ" does not survive.
    const char expected[8] = {'A', 'B', 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(SideDefs[0].upperTexture, expected, 8), 0);
}

TEST_F(Loading, UnusedVertexesAreDroppedAndTheRestRenumbered)
{
    ArchiveLevel level;
    // Vertices 0, 2 and 5 are used by no LineDef; 1, 3 and 4 become 0, 1 and 2.
    level.vertexes = {{-999, -999}, {10, 20}, {999, 999}, {30, 40}, {50, -60}, {-999, 999}};
    // The triangle uses vertices 1, 3 and 4. Renumbering keeps their order, so the mapping is 1→0,
    // 3→1 and 4→2.
    level.lineDefs = {{1, 3, 0, 0, 0, -1, -1}, {3, 4, 0, 0, 0, -1, -1}, {4, 1, 0, 0, 0, -1, -1}};
    OpenMainArchive(LevelLumps("E1M1", level));

    LoadLevel(1, 1);

    ASSERT_EQ(VertexCount, 3);
    EXPECT_EQ(Vertexes[0].x, 10);
    EXPECT_EQ(Vertexes[1].x, 30);
    EXPECT_EQ(Vertexes[2].x, 50);
    // For example, LineDef 1 went from 3 to 4 and now goes from 1 to 2.
    const int16_t expected[3][2] = {{0, 1}, {1, 2}, {2, 0}};
    for (int n = 0; n < 3; n++)
    {
        EXPECT_EQ(LineDefs[n].start, expected[n][0]) << "LineDef " << n;
        EXPECT_EQ(LineDefs[n].end, expected[n][1]) << "LineDef " << n;
    }
    // The bounds come from the kept vertices only.
    EXPECT_EQ(LevelMinX, 10);
    EXPECT_EQ(LevelMaxX, 50);
    EXPECT_EQ(LevelMinY, -60);
    EXPECT_EQ(LevelMaxY, 40);
}

TEST_F(Loading, TrailingBytesThatMakeNoWholeRecordAreIgnored)
{
    ArchiveLevel level = SquareRoom();
    std::vector<Lump> lumps = LevelLumps("E1M1", level);
    // The three bytes also go onto the empty BSP, REJECT and BLOCKMAP lumps, which then hold three
    // bytes and no whole record.
    for (Lump &lump : lumps)
        if (lump.name != "E1M1")
            for (uint8_t extra : {0x7F, 0x7F, 0x7F})  // 3 bytes: short of every record size
                lump.data.push_back(extra);
    OpenMainArchive(lumps);

    LoadLevel(1, 1);

    EXPECT_EQ(ThingCount, 1);
    EXPECT_EQ(LineDefCount, 4);
    EXPECT_EQ(SideDefCount, 4);
    EXPECT_EQ(VertexCount, 4);
    EXPECT_EQ(SectorCount, 1);
    // The maximum x is still 256, so the trailing bytes produced no extra vertex.
    EXPECT_EQ(LevelMaxX, 256);
}

// With no vertex the bounds keep their start values. The maximums start at -32767, not -32768.
TEST_F(Loading, ALevelWithoutVertexesKeepsTheStartBounds)
{
    ArchiveLevel level;
    level.things = {{1, 2, 0, 1, 7}};
    OpenMainArchive(LevelLumps("E1M1", level));

    LoadLevel(1, 1);

    EXPECT_EQ(ThingCount, 1);
    EXPECT_EQ(VertexCount, 0);
    EXPECT_EQ(Vertexes, nullptr);
    EXPECT_EQ(LineDefs, nullptr);
    EXPECT_EQ(LevelMinX, 32767);
    EXPECT_EQ(LevelMinY, 32767);
    EXPECT_EQ(LevelMaxX, -32767);
    EXPECT_EQ(LevelMaxY, -32767);
}

TEST_F(Loading, AMissingLumpIsTakenFromTheNextLevel)
{
    ArchiveLevel first = SquareRoom();
    // E1M1 has no THINGS lump, so its Things come from the THINGS lump after E1M2's marker: three
    // Things, the last of type 9.
    first.hasThings = false;
    ArchiveLevel second = SquareRoom();
    second.things = {{1, 1, 0, 3004, 7}, {2, 2, 0, 3001, 7}, {3, 3, 0, 9, 7}};
    OpenMainArchive(Join(LevelLumps("E1M1", first), LevelLumps("E1M2", second)));

    LoadLevel(1, 1);

    ASSERT_EQ(ThingCount, 3);
    EXPECT_EQ(Things[2].type, 9);
}

// The last level lacks SECTORS and THINGS and there is no later level to borrow from, so both
// arrays stay empty.
TEST_F(Loading, ALumpMissingAtTheEndOfTheDirectoryHoldsNothing)
{
    ArchiveLevel first = SquareRoom();
    ArchiveLevel last = SquareRoom();
    last.hasSectors = false;
    last.hasThings = false;
    // With no SECTORS lump every sector reference would be out of range, so each SideDef is set to
    // -1, meaning no sector.
    for (SideDef &side : last.sideDefs)
        side.sector = -1;
    OpenMainArchive(Join(LevelLumps("E1M1", first), LevelLumps("E1M2", last)));

    LoadLevel(1, 2);

    EXPECT_EQ(ThingCount, 0);
    EXPECT_EQ(Things, nullptr);
    EXPECT_EQ(SectorCount, 0);
    EXPECT_EQ(Sectors, nullptr);
    EXPECT_EQ(LineDefCount, 4);
}

TEST_F(Loading, APatchReplacingSomeLumpsLeavesTheOthersToTheMainArchive)
{
    ArchiveLevel main = SquareRoom();
    OpenMainArchive(LevelLumps("E1M1", main));
    // The patch holds only THINGS and SECTORS, with no marker. Those two lumps override the main
    // archive, and the other lumps are still read from the main archive.
    std::vector<Thing> patchedThings = {{64, 64, 180, 3003, 4}, {32, 32, 0, 2, 7}};
    std::vector<Sector> patchedSectors = {MakeSector(8, 96, "FLAT18", "F_SKY1", 200, 1, 0)};
    folder.Write("PATCH.WAD", BuildWadImage("PWAD", {{"THINGS", ThingsLump(patchedThings)},
                                                     {"SECTORS", SectorsLump(patchedSectors)}}));
    // The output from opening the patch is captured and thrown away.
    testing::internal::CaptureStdout();
    OpenPatchWad("PATCH.WAD");
    testing::internal::GetCapturedStdout();

    LoadLevel(1, 1);

    ASSERT_EQ(ThingCount, 2);
    EXPECT_EQ(Things[0].type, 3003);
    ASSERT_EQ(SectorCount, 1);
    EXPECT_EQ(Sectors[0].ceilingHeight, 96);
    EXPECT_EQ(LineDefCount, 4);  // from the main archive
    EXPECT_EQ(VertexCount, 4);
    EXPECT_EQ(NameOf(SideDefs[0].normalTexture), "GRAY4");
}

// A level that is not there is refused, leaving no level, not even the one held before, and
// the archives open; a caller that cannot go on without it ends ZEM.
TEST_F(Loading, AMissingLevelMarkerIsRefusedOrFatal)
{
    OpenMainArchive(LevelLumps("E1M1", SquareRoom()));

    // E1M1 is loaded first so the refused read must also drop a level that is already held.
    LoadLevel(1, 1);
    // ReadLevel returns the refusal as text, while LoadLevel turns the same refusal into a fatal
    // error.
    EXPECT_EQ(ReadLevel(1, 2), "level data not found");
    EXPECT_TRUE(LevelIsEmpty());
    EXPECT_EQ(LevelDirEntry, nullptr);
    // MasterDir is still set, which shows the main archive stays open after a refusal.
    EXPECT_NE(MasterDir, nullptr);

    // FatalMessageOf runs the call and gives back the fatal message that ended it.
    EXPECT_EQ(FatalMessageOf([] { LoadLevel(1, 2); }), "level data not found");
    EXPECT_TRUE(LevelIsEmpty());
    EXPECT_EQ(LevelDirEntry, nullptr);
}

TEST_F(Loading, ANewLoadReplacesTheLevelHeldBefore)
{
    ArchiveLevel small = SquareRoom();
    small.things.clear();
    OpenMainArchive(Join(LevelLumps("E1M1", SquareRoom()), LevelLumps("E1M2", small)));

    LoadLevel(1, 1);
    LoadLevel(1, 2);

    EXPECT_EQ(ThingCount, 0);
    EXPECT_EQ(Things, nullptr);
    EXPECT_EQ(LineDefCount, 4);
}

// Each level breaks one reference; loading it is refused with a message that names the
// level, the object and the bad number, and leaves no level behind; where the caller
// cannot go on without it, the refusal is fatal.
struct BadLevel
{
    // This is the test name, which is also used as the instantiated test's name.
    const char *what;
    // This function breaks exactly one reference in an otherwise sound square room.
    void (*breakIt)(ArchiveLevel &level);
    // This is the exact text expected from both ReadLevel and the fatal error of LoadLevel.
    const char *message;
};

// Google Test prints a failing parameter through this overload, so only its name is shown instead
// of raw bytes.
void PrintTo(const BadLevel &level, std::ostream *out)
{
    *out << level.what;
}

class LoadingBadReferences : public LevelArchiveTest, public testing::WithParamInterface<BadLevel>
{
};

TEST_P(LoadingBadReferences, AreRefusedWithNoLevelLeft)
{
    ArchiveLevel level = SquareRoom();
    // A copy of the room is broken, so each parameter starts from a sound level.
    GetParam().breakIt(level);
    OpenMainArchive(LevelLumps("E3M7", level));

    EXPECT_EQ(ReadLevel(3, 7), GetParam().message);
    EXPECT_TRUE(LevelIsEmpty());
    EXPECT_EQ(LevelDirEntry, nullptr);
    // The archive must stay open after the refusal so the fatal load below can read the same level
    // again.
    EXPECT_NE(MasterDir, nullptr) << "a refused level closes no archive";

    EXPECT_EQ(FatalMessageOf([] { LoadLevel(3, 7); }), GetParam().message);
    EXPECT_TRUE(LevelIsEmpty());
    EXPECT_EQ(LevelDirEntry, nullptr);
}

// Each message gives the first bad reference. The room has 4 vertices numbered 0 to 3, so 4 is the
// first one out of range. Here -1 is allowed as no SideDef or no sector, but -2 and -32768 are
// refused. With a lump missing, its count is 0, and the first reference, LineDef 0's start vertex
// or first SideDef, is reported.
const BadLevel BadLevels[] = {
    {"VertexPastTheLump", [](ArchiveLevel &l) { l.lineDefs[2].end = 900; },
     "level E3M7: LineDef 2 refers to vertex 900, but VERTEXES holds 4"},
    {"VertexJustPastTheLump", [](ArchiveLevel &l) { l.lineDefs[3].start = 4; },
     "level E3M7: LineDef 3 refers to vertex 4, but VERTEXES holds 4"},
    {"NegativeVertex", [](ArchiveLevel &l) { l.lineDefs[0].start = -1; },
     "level E3M7: LineDef 0 refers to vertex -1, but VERTEXES holds 4"},
    {"NoVertexesLump", [](ArchiveLevel &l) { l.hasVertexes = false; },
     "level E3M7: LineDef 0 refers to vertex 0, but VERTEXES holds 0"},
    {"FirstSideDefPastTheLump", [](ArchiveLevel &l) { l.lineDefs[1].sideDef1 = 4; },
     "level E3M7: LineDef 1 refers to SideDef 4, but SIDEDEFS holds 4"},
    {"SecondSideDefPastTheLump", [](ArchiveLevel &l) { l.lineDefs[3].sideDef2 = 32767; },
     "level E3M7: LineDef 3 refers to SideDef 32767, but SIDEDEFS holds 4"},
    {"SideDefBelowMinusOne", [](ArchiveLevel &l) { l.lineDefs[2].sideDef2 = -2; },
     "level E3M7: LineDef 2 refers to SideDef -2, but SIDEDEFS holds 4"},
    {"SideDefWithoutSideDefsLump", [](ArchiveLevel &l) { l.hasSideDefs = false; },
     "level E3M7: LineDef 0 refers to SideDef 0, but SIDEDEFS holds 0"},
    {"SectorPastTheLump", [](ArchiveLevel &l) { l.sideDefs[3].sector = 1; },
     "level E3M7: SideDef 3 refers to sector 1, but SECTORS holds 1"},
    {"SectorBelowMinusOne", [](ArchiveLevel &l) { l.sideDefs[1].sector = -32768; },
     "level E3M7: SideDef 1 refers to sector -32768, but SECTORS holds 1"},
    {"SectorWithoutSectorsLump", [](ArchiveLevel &l) { l.hasSectors = false; },
     "level E3M7: SideDef 0 refers to sector 0, but SECTORS holds 0"},
    {"MoreThingsThanACountHolds", [](ArchiveLevel &l) { l.things.assign(32768, Thing{0, 0, 0, 1, 7}); },
     "level E3M7: \"THINGS\" holds 32768 records, more than 32767"},
    {"MoreLineDefsThanACountHolds", [](ArchiveLevel &l) { l.lineDefs.resize(32768, l.lineDefs[0]); },
     "level E3M7: \"LINEDEFS\" holds 32768 records, more than 32767"},
    {"MoreSideDefsThanACountHolds", [](ArchiveLevel &l) { l.sideDefs.resize(32768, l.sideDefs[0]); },
     "level E3M7: \"SIDEDEFS\" holds 32768 records, more than 32767"},
    {"MoreSectorsThanACountHolds", [](ArchiveLevel &l) { l.sectors.resize(32768, l.sectors[0]); },
     "level E3M7: \"SECTORS\" holds 32768 records, more than 32767"},
    {"MoreVerticesUsedThanACountHolds",
     [](ArchiveLevel &l) {
         // Vertex numbers reach 32767 at most, so 32768 vertices is one too many to keep.
         l.vertexes.resize(32768, Vertex{0, 0});
         // LineDef n uses vertices 2n and 2n + 1, so 16384 LineDefs use all 32768 vertices,
         // numbered 0 to 32767. Their SideDefs are -1, so no SideDef check comes first.
         l.lineDefs.resize(16384, LineDef{0, 1, 1, 0, 0, -1, -1});
         for (int16_t n = 0; n < 16384; n++)
         {
             l.lineDefs[n].start = static_cast<int16_t>(2 * n);
             l.lineDefs[n].end = static_cast<int16_t>(2 * n + 1);
         }
     },
     "level E3M7: its LineDefs use 32768 vertices, more than 32767"},
};

// The generator names each instance after its what field, for example
// Levels/LoadingBadReferences.AreRefusedWithNoLevelLeft/NegativeVertex.
INSTANTIATE_TEST_SUITE_P(Levels, LoadingBadReferences, testing::ValuesIn(BadLevels),
                         [](const testing::TestParamInfo<BadLevel> &info) { return std::string(info.param.what); });

// One record fewer than each refused count above: the largest level that the 16-bit counts
// can number is loaded whole.
TEST_F(Loading, CountsOf32767AreLoaded)
{
    ArchiveLevel level = SquareRoom();
    // Every record is a copy of the room's first one, so every reference stays valid at 32767
    // records each.
    level.things.resize(32767, level.things[0]);
    level.vertexes.resize(32767, Vertex{0, 0});
    level.lineDefs.resize(32767, level.lineDefs[0]);
    // LineDef n goes from vertex 0, copied from LineDef 0, to vertex n, so every vertex from 0 to
    // 32766 is used and none is dropped.
    for (int16_t n = 0; n < 32767; n++)
        level.lineDefs[n].end = n;  // every vertex used
    level.sideDefs.resize(32767, level.sideDefs[0]);
    level.sectors.resize(32767, level.sectors[0]);
    OpenMainArchive(LevelLumps("E1M1", level));

    LoadLevel(1, 1);

    EXPECT_EQ(ThingCount, 32767);
    EXPECT_EQ(LineDefCount, 32767);
    EXPECT_EQ(SideDefCount, 32767);
    EXPECT_EQ(VertexCount, 32767);
    EXPECT_EQ(SectorCount, 32767);
}

TEST_F(Loading, MinusOneMeansNoSideDefAndNoSector)
{
    ArchiveLevel level = SquareRoom();
    // The loader keeps -1 as it is rather than refusing it or turning it into another value.
    level.lineDefs[0].sideDef1 = -1;
    level.lineDefs[0].sideDef2 = -1;
    level.sideDefs[2].sector = -1;
    OpenMainArchive(LevelLumps("E1M1", level));

    LoadLevel(1, 1);

    EXPECT_EQ(LineDefs[0].sideDef1, -1);
    EXPECT_EQ(SideDefs[2].sector, -1);
}

TEST_F(Loading, FreeLevelEmptiesTheArraysButKeepsTheMarkerAndFlags)
{
    OpenMainArchive(LevelLumps("E1M1", SquareRoom()));
    LoadLevel(1, 1);
    // The change flags are set so the test can see that FreeLevel leaves them alone.
    LevelChanged = 1;
    GeometryChanged = 1;

    FreeLevel();

    EXPECT_TRUE(LevelIsEmpty());
    EXPECT_NE(LevelDirEntry, nullptr);
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
    // The flags are reset here so later tests do not start with a changed level.
    LevelChanged = 0;
    GeometryChanged = 0;
}

// This is a plain test with no fixture, so it makes its own scratch folder and screen and closes
// the archives itself at the end.
TEST(LoadingOnTheGraphicsScreen, ShowsWhichLevelIsRead)
{
    ScratchFolder folder;
    DialogScreen screen;
    OpenMainArchive(LevelLumps("E1M3", SquareRoom()));
    FillScreen(BLUE);

    LoadLevel(1, 3);

    // "Reading data for level E1M3..." has 30 characters: 8 * 30 + 40 = 280 wide, 40 high.
    int x = (639 - 280) / 2, y = (479 - 40) / 2;
    // The message's text starts 20 pixels in from the box's left edge and 17 down from its top.
    EXPECT_TRUE(TextShownAt(x + 20, y + 17, "Reading data for level E1M3...", BLACK, LIGHTGRAY));
    EXPECT_EQ(LineDefCount, 4);
    CloseLevelArchives();
}

using LoadingOnTheTextScreen = HeadlessScreen;

TEST_F(LoadingOnTheTextScreen, DrawsAndPrintsNothing)
{
    ScratchFolder folder;
    OpenMainArchive(LevelLumps("E1M3", SquareRoom()));
    // A GraphicsColorMode of 0 confirms the screen is in text mode before the load runs.
    ASSERT_EQ(GraphicsColorMode, 0);
    WatchTextScreen();
    testing::internal::CaptureStdout();

    LoadLevel(1, 3);

    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // CountLit returning 0 means the load drew nothing on the watched text screen.
    EXPECT_EQ(CountLit(), 0);
    EXPECT_EQ(LineDefCount, 4);
    CloseLevelArchives();
}

// Random bytes in the lumps of a level with two rooms: whatever they say, the level is
// either refused or loaded with every reference pointing at a record it holds.
TEST_F(Loading, DamagedLevelsAreLoadedConsistentOrRefused)
{
    ArchiveLevel level = SquareRoom();
    // A second room is built from the first one's vertices shifted 512 in x. It uses vertices,
    // LineDefs and SideDefs 4 to 7, with its SideDefs in sector 1.
    for (int16_t n = 0; n < 4; n++)
    {
        level.vertexes.push_back({static_cast<int16_t>(512 + level.vertexes[n].x), level.vertexes[n].y});
        level.lineDefs.push_back({static_cast<int16_t>(4 + n), static_cast<int16_t>(4 + (n + 1) % 4), 1, 0, 0,
                                  static_cast<int16_t>(4 + n), -1});
        level.sideDefs.push_back(MakeSideDef(0, 0, "-", "-", "GRAY1", 1));
    }
    level.sectors.push_back(MakeSector(8, 64, "FLAT18", "FLAT18", 128, 0, 0));
    const std::vector<Lump> good = LevelLumps("E1M1", level);
    // The fixed seed makes the same 600 damaged archives appear on every run.
    std::mt19937 random(31337);
    int refused = 0, loaded = 0;
    for (int round = 0; round < 600; round++)
    {
        std::vector<Lump> lumps = good;
        // Each round makes one to four changes.
        for (int changes = 1 + static_cast<int>(random() % 4); changes > 0; changes--)
        {
            // Index 0, the marker, is never chosen, so only the ten lumps are damaged.
            Lump &lump = lumps[1 + random() % (lumps.size() - 1)];
            // Empty lumps, whether left empty or cut to nothing earlier this round, have no byte
            // to change, so that change is skipped.
            if (lump.data.empty())
                continue;
            if (random() % 4 == 0)
                lump.data.resize(random() % lump.data.size());
            else
                lump.data[random() % lump.data.size()] = static_cast<uint8_t>(random());
        }
        folder.Write("MAIN.WAD", BuildWadImage("IWAD", lumps));
        // Opening the archive and loading the level both run inside FatalMessageOf, so a fatal
        // error from either one ends up in the message.
        std::string message = FatalMessageOf([] {
            OpenMainWad("MAIN.WAD");
            LoadLevel(1, 1);
        });
        if (message.empty())
        {
            loaded++;
            for (int n = 0; n < LineDefCount; n++)
            {
                const LineDef &l = LineDefs[n];
                EXPECT_TRUE(l.start >= 0 && l.start < VertexCount && l.end >= 0 && l.end < VertexCount);
                EXPECT_TRUE(l.sideDef1 >= -1 && l.sideDef1 < SideDefCount);
                EXPECT_TRUE(l.sideDef2 >= -1 && l.sideDef2 < SideDefCount);
            }
            for (int n = 0; n < SideDefCount; n++)
                EXPECT_TRUE(SideDefs[n].sector >= -1 && SideDefs[n].sector < SectorCount);
        }
        else
        {
            // rfind with a start of 0 can match only at position 0, so this checks that the
            // message begins with the level's name.
            EXPECT_EQ(message.rfind("level E1M1: ", 0), 0u) << message;
            EXPECT_TRUE(LevelIsEmpty());
            refused++;
        }
        // Everything is closed so the next round opens the freshly written MAIN.WAD from scratch.
        CloseLevelArchives();
    }
    // The damage is varied enough that both outcomes happen.
    EXPECT_GT(refused, 0);
    EXPECT_GT(loaded, 0);
}
