// Saving a level: the eleven entries, the BSP data rebuilt or copied, the question and
// its answers, the backup of an archive written over, and levels of odd shapes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "level/bsp_validator.h"
#include "level/load.h"
#include "level/memory_level.h"
#include "level/save.h"
#include "nodes/node_fixture.h"
#include "nodes/nodes.h"
#include "objects/level_fixture.h"
#include "objects/objects.h"
#include "startup/options.h"
#include "support/fatal.h"
#include "support/scratch.h"
#include "support/write_faults.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace
{

const char *const LevelEntryNames[11] = {"E1M1", "THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                         "SSECTORS", "NODES", "SECTORS", "REJECT", "BLOCKMAP"};

MemoryLevel SquareRoom()
{
    MemoryLevel level;
    AddRoom(&level, {{0, 0}, {0, 256}, {256, 256}, {256, 0}}, 0);
    level.things = {{128, 128, 90, 1, 7}};
    return level;
}

// Recognisable bytes for the BSP lumps of a level that was saved before: they fit no level,
// so they serve only where the save must not keep them.
BspLumps OldBspLumps()
{
    BspLumps bsp;
    for (int i = 0; i < 48; i++)
        bsp.segs.push_back(static_cast<uint8_t>(i + 1));
    bsp.subSectors = {4, 0, 0, 0};
    bsp.nodes.assign(28, 0x5A);
    bsp.reject = {0};
    bsp.blockmap = {0xC0, 0xFF, 0xC0, 0xFF, 1, 0, 1, 0, 5, 0, 0, 0, 0xFF, 0xFF};
    return bsp;
}

class SaveLevelTest : public ::testing::Test
{
protected:
    ScratchFolder folder_;

    void SetUp() override
    {
        setenv("ZEM_VIDEO", "headless", 1);
        ResetOptions();
    }

    void TearDown() override
    {
        FreeLevel();
        CloseAllWads();
        LevelDirEntry = nullptr;
        ResetOptions();
    }

    // Writes the main archive "VARN.WAD" holding E1M1's lumps and then E1M2 (so that the
    // level is not the last entry) with the BSP lumps given, opens it and loads E1M1 as the
    // editor does.
    void OpenLevelLumps(std::vector<Lump> lumps, const BspLumps &nextBsp = {})
    {
        std::vector<Lump> next = MemoryLevelLumps("E1M2", SquareRoom(), nextBsp);
        lumps.insert(lumps.end(), next.begin(), next.end());
        ASSERT_TRUE(WriteFileBytes("VARN.WAD", BuildWadImage("IWAD", lumps)));
        testing::internal::CaptureStdout();
        OpenMainWad("VARN.WAD");
        LoadLevel(1, 1);
        testing::internal::GetCapturedStdout();
        LevelChanged = 0;
        GeometryChanged = 0;
    }

    void OpenLevel(const MemoryLevel &level, const BspLumps &bsp = {})
    {
        OpenLevelLumps(MemoryLevelLumps("E1M1", level, bsp));
    }

    // E1M1 as some tools write a level, its marker and the five editable lumps only; E1M2
    // after it holds old BSP lumps of its own.
    void OpenShortLevel(const MemoryLevel &level)
    {
        OpenLevelLumps(WithoutBspLumps(MemoryLevelLumps("E1M1", level)), OldBspLumps());
    }

    // Opens the level as ZEM saved it before, with its BSP data, REJECT and BLOCKMAP built:
    // the saved archive `fileName` is merged over the main archive and the level loaded
    // from it again.
    void OpenSavedLevel(const MemoryLevel &level, const char *fileName = "BUILT.WAD")
    {
        OpenLevel(level);
        GeometryChanged = 1;
        Expert = 1;
        Save(fileName);
        Expert = 0;
        FreeLevel();
        testing::internal::CaptureStdout();
        LoadLevel(1, 1);
        testing::internal::GetCapturedStdout();
        LevelChanged = 0;
        GeometryChanged = 0;
    }

    // What the user said to the question whether to rebuild.
    enum Answer
    {
        RebuildOrNoQuestion,
        RebuildDeclined,  // the level keeps BSP data that may no longer fit it
    };

    // Saves with whatever screen is on (the merge's messages are swallowed) and checks the
    // written level with the BSP validator, unless the user declined the rebuild.
    static WrittenWad Save(const char *fileName, Answer answer = RebuildOrNoQuestion)
    {
        testing::internal::CaptureStdout();
        SaveLevel(fileName);
        testing::internal::GetCapturedStdout();
        WrittenWad wad = ReadWrittenWad(fileName);
        if (answer == RebuildOrNoQuestion)
        {
            EXPECT_EQ(ValidateWrittenLevel(wad), std::vector<std::string>{}) << "the level saved in " << fileName;
        }
        return wad;
    }

    static std::vector<uint8_t> MainArchiveLump(const char *name)
    {
        WrittenWad main = ReadWrittenWad("VARN.WAD");
        return main.Data(name);
    }
};

TEST_F(SaveLevelTest, ArchiveHoldsTheElevenEntriesInOrderWithoutGaps)
{
    OpenLevel(TwoRooms());
    GeometryChanged = 1;
    Expert = 1;
    WrittenWad wad = Save("OUT.WAD");
    EXPECT_EQ(wad.kind, "PWAD");
    ASSERT_EQ(wad.entries.size(), 11u);
    int32_t start = 12;
    for (size_t k = 0; k < 11; k++)
    {
        EXPECT_EQ(wad.entries[k].name, LevelEntryNames[k]);
        EXPECT_EQ(wad.entries[k].start, start) << LevelEntryNames[k];
        start += wad.entries[k].size;
    }
    EXPECT_EQ(wad.Data("THINGS").size(), 10u);
    EXPECT_EQ(wad.Data("LINEDEFS").size(), 7u * 14);
    EXPECT_EQ(wad.Data("SIDEDEFS").size(), 8u * 30);
    EXPECT_EQ(wad.Data("SECTORS").size(), 2u * 26);
    EXPECT_EQ(wad.Data("LINEDEFS"), MainArchiveLump("LINEDEFS"));
    EXPECT_EQ(wad.Data("SIDEDEFS"), MainArchiveLump("SIDEDEFS"));
}

TEST_F(SaveLevelTest, SingleSquareRoomIsOneSubSectorUnderOneNode)
{
    OpenLevel(SquareRoom());
    GeometryChanged = 1;
    Expert = 1;
    WrittenWad wad = Save("ROOM.WAD");
    const std::vector<uint8_t> &segs = wad.Data("SEGS");
    const std::vector<uint8_t> &subSectors = wad.Data("SSECTORS");
    const std::vector<uint8_t> &nodes = wad.Data("NODES");
    ASSERT_EQ(segs.size(), 4u * 12);
    ASSERT_EQ(subSectors, (std::vector<uint8_t>{4, 0, 0, 0}));
    ASSERT_EQ(nodes.size(), 28u);
    // Partition: the first seg, (0,0) to (0,256). Both boxes: top 256, bottom 0, left 0,
    // right 256. Both children: sub-sector 0.
    const int16_t expected[14] = {0, 0, 0, 256, 256, 0, 0, 256, 256, 0, 0, 256, -32768, -32768};
    for (size_t f = 0; f < 14; f++)
        EXPECT_EQ(Int16At(nodes, 2 * f), expected[f]) << "field " << f;
}

TEST_F(SaveLevelTest, TwoRoomsArePartitionedAlongTheirTwoSidedLine)
{
    OpenLevel(TwoRooms());
    GeometryChanged = 1;
    Expert = 1;
    WrittenWad wad = Save("ROOMS.WAD");
    EXPECT_EQ(wad.Data("SEGS").size(), 8u * 12);
    EXPECT_EQ(wad.Data("SSECTORS").size(), 2u * 4);
    ASSERT_EQ(wad.Data("NODES").size(), 28u);
    // The shared line runs from (256,256) to (256,0).
    const std::vector<uint8_t> &node = wad.Data("NODES");
    EXPECT_EQ(Int16At(node, 0), 256);
    EXPECT_EQ(Int16At(node, 4), 0);
}

TEST_F(SaveLevelTest, SplitVerticesAreWrittenAndThenLeaveTheEditor)
{
    OpenLevel(PillarRoom());
    GeometryChanged = 1;
    Expert = 1;
    int16_t before = VertexCount;
    WrittenWad wad = Save("PILLAR.WAD");
    EXPECT_EQ(VertexCount, before);
    EXPECT_GT(wad.Data("VERTEXES").size(), static_cast<size_t>(before) * 4);
    EXPECT_EQ(SegCount, 0);
    EXPECT_EQ(SSectorCount, 0);
    EXPECT_EQ(NodeCount, 0);
    EXPECT_TRUE(SegList.empty());
    EXPECT_TRUE(SSectorList.empty());
    EXPECT_EQ(NodeRoot, nullptr);
}

TEST_F(SaveLevelTest, UnchangedGeometryCopiesTheBspLumpsByteForByteAndAsksNothing)
{
    // The old VERTEXES lump ends with the vertices that the node builder added, which
    // loading dropped.
    OpenSavedLevel(PillarRoom());
    ASSERT_EQ(VertexCount, 8);
    WrittenWad built = ReadWrittenWad("BUILT.WAD");
    ASSERT_GT(built.Data("VERTEXES").size(), 8u * 4);
    DialogScreen screen;
    Things[0].x = 100;
    LevelChanged = 1;
    UseScript("");
    WrittenWad wad = Save("MOVED.WAD");
    for (const char *name : {"VERTEXES", "SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"})
        EXPECT_EQ(wad.Data(name), built.Data(name)) << name;
    EXPECT_EQ(Int16At(wad.Data("THINGS"), 0), 100);
    EXPECT_EQ(LevelChanged, 0);
    EXPECT_EQ(GeometryChanged, 0);
}

// Two rooms with loose parts: LineDef 0 has no sides and runs to a vertex of its own, the
// last one; Sectors 2 to 4 are faced by no SideDef.
MemoryLevel RoomsWithLooseParts()
{
    MemoryLevel level = TwoRooms();
    level.vertexes.push_back({128, 128});
    level.lineDefs.insert(level.lineDefs.begin(), LineSpec{6, 2, -1, -1});
    level.sectorCount = 5;
    return level;
}

// An edit that changes the counts of LineDefs, vertices or Sectors leaves the old SEGS,
// BLOCKMAP or REJECT naming records that moved, so the save must rebuild them; the other
// edits keep every copied lump valid. On the text screen the save rebuilds without a
// question, and every save passes the BSP check.
TEST_F(SaveLevelTest, EditsThatOutdateTheBspDataMakeTheSaveRebuild)
{
    struct EditCase
    {
        const char *what;
        std::function<void()> edit;
        bool geometryChanged;
    };
    const EditCase cases[] = {
        {"deleting the LineDef without sides", [] { RemoveObject(ObjLineDefs, 0); }, true},
        {"deleting the vertex of the LineDef without sides", [] { RemoveObject(ObjVertexes, 6); }, true},
        {"a new LineDef without sides", [] { AddObject(ObjLineDefs, -1); }, true},
        {"a new Sector", [] { AddObject(ObjSectors, -1); }, true},
        {"deleting a Sector that nothing faces", [] { RemoveObject(ObjSectors, 4); }, true},
        {"Things moved, added and deleted",
         [] {
             Things[0].x = 200;
             AddObject(ObjThings, -1, 100, 100);
             RemoveObject(ObjThings, 0);
         },
         false},
        {"heights, flats, light, textures, offsets, flags, types and tags",
         [] {
             Sectors[1].floorHeight = 24;
             Sectors[1].light = 96;
             Sectors[1].tag = 3;
             memcpy(Sectors[1].ceilingTexture, "F_SKY1\0\0", 8);
             memcpy(SideDefs[2].normalTexture, "ICKWALL2", 8);
             SideDefs[2].xOffset = 16;
             LineDefs[3].flags = 4;
             LineDefs[3].type = 1;
             LineDefs[3].tag = 3;
             LevelChanged = 1;
         },
         false},
    };
    for (const EditCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenSavedLevel(RoomsWithLooseParts());
        c.edit();
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(GeometryChanged, c.geometryChanged ? 1 : 0);
        Save("EDITED.WAD");
        EXPECT_EQ(GeometryChanged, 0);
        FreeLevel();
        CloseAllWads();
    }
}

TEST_F(SaveLevelTest, VerticesRenumberedOnLoadingForceTheRebuildQuestion)
{
    // An unused vertex before the used ones: loading renumbers the LineDefs, so the old
    // VERTEXES and SEGS no longer fit them.
    MemoryLevel level = SquareRoom();
    level.vertexes.insert(level.vertexes.begin(), Vertex{999, 999});
    for (LineSpec &line : level.lineDefs)
    {
        line.start++;
        line.end++;
    }
    OpenLevel(level, OldBspLumps());
    DialogScreen screen;
    LevelChanged = 1;
    UseScript("key y");
    WrittenWad wad = Save("RENUM.WAD");
    EXPECT_EQ(wad.Data("VERTEXES").size(), 16u);
    EXPECT_NE(wad.Data("SEGS"), MainArchiveLump("SEGS"));
    EXPECT_EQ(GeometryChanged, 0);
}

TEST_F(SaveLevelTest, ConfirmedQuestionRebuildsAndDeclinedKeepsTheOldData)
{
    struct AnswerCase
    {
        const char *script;
        bool rebuilt;
    };
    for (AnswerCase c : {AnswerCase{"key y", true}, AnswerCase{"key n", false}, AnswerCase{"key Esc", false}})
    {
        SCOPED_TRACE(c.script);
        OpenLevel(TwoRooms(), OldBspLumps());
        DialogScreen screen;
        Vertexes[0].x = -8;
        LevelChanged = 1;
        GeometryChanged = 1;
        UseScript(c.script);
        WrittenWad wad = Save("ASKED.WAD", c.rebuilt ? RebuildOrNoQuestion : RebuildDeclined);
        EXPECT_EQ(wad.Data("SEGS") == MainArchiveLump("SEGS"), !c.rebuilt);
        EXPECT_EQ(wad.Data("BLOCKMAP") == MainArchiveLump("BLOCKMAP"), !c.rebuilt);
        // The vertices are written from memory either way.
        EXPECT_EQ(Int16At(wad.Data("VERTEXES"), 0), -8);
        EXPECT_EQ(LevelChanged, 0);
        EXPECT_EQ(GeometryChanged, c.rebuilt ? 0 : 1);
        FreeLevel();
        CloseAllWads();
    }
}

TEST_F(SaveLevelTest, ExpertRebuildsWithoutAQuestion)
{
    OpenLevel(TwoRooms(), OldBspLumps());
    DialogScreen screen;
    Expert = 1;
    GeometryChanged = 1;
    LevelChanged = 1;
    UseScript("");
    WrittenWad wad = Save("EXPERT.WAD");
    EXPECT_NE(wad.Data("SEGS"), MainArchiveLump("SEGS"));
    EXPECT_EQ(GeometryChanged, 0);
}

TEST_F(SaveLevelTest, SavingBoxAndRebuildQuestionShowTheirTexts)
{
    OpenLevel(TwoRooms(), OldBspLumps());
    DialogScreen screen;
    GeometryChanged = 1;
    LevelChanged = 1;
    UseScript("key n");  // declined: nothing is drawn over the two boxes
    Save("ASK.WAD", RebuildDeclined);
    const std::string saving = "Saving data to \"ASK.WAD\"...";
    int savingWidth = 8 * static_cast<int>(saving.size()) + 40;
    EXPECT_TRUE(TextShownAt((ScreenMaxX - savingWidth) / 2 + 20, (ScreenMaxY - 40) / 2 + 17, saving, BLACK, LIGHTGRAY));
    const std::string question = "Do you want to rebuild the NODES, SEGS, SSECTORS, REJECT and BLOCKMAP?";
    int left = (ScreenMaxX - (8 * static_cast<int>(question.size()) + 22)) / 2;
    EXPECT_TRUE(TextShownAt(left + 10, 278, question, WHITE, LIGHTGRAY));
    EXPECT_TRUE(
        TextShownAt(left + 10, 288, "WARNING: You won't be able to use your level if you don't do this...", WHITE, LIGHTGRAY));
}

// The log of one save, its time stamps taken out.
std::string LogWithoutTimeStamps(const std::vector<uint8_t> &bytes)
{
    std::regex stamp("^[A-Z][a-z]{2} [A-Z][a-z]{2}[ 0-9]{3} [0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]+:");
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::string line, text;
    while (std::getline(in, line))
        text += std::regex_replace(line, stamp, ":") + "\n";
    return text;
}

TEST_F(SaveLevelTest, RebuildLogsItsStepsAndCounts)
{
    struct LogCase
    {
        const char *what;
        MemoryLevel level;
        bool nodeMade;
    };
    const LogCase cases[] = {{"a room around a pillar", PillarRoom(), true},
                             {"a square room, no node made", SquareRoom(), false}};
    for (const LogCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenLevel(c.level);
        int16_t vertices = VertexCount;
        Debug = 1;
        LogFile = fopen("ZEM.LOG", "w");
        ASSERT_NE(LogFile, nullptr);
        GeometryChanged = 1;
        Expert = 1;
        WrittenWad wad = Save("LOG.WAD");
        fclose(LogFile);
        LogFile = nullptr;
        Debug = 0;
        std::ostringstream expected;
        expected << ": Saving data to \"LOG.WAD\"...\n"
                 << ": Starting Nodes builder...\n"
                 << "\tNumber of Vertices: " << vertices << "\n"
                 << "\tNumber of Segs:     0\n"  // no seg is in a sub-sector yet
                 << (c.nodeMade ? "" : "\nError: CreateNodes failed!\n\n") << ": Nodes created OK.\n"
                 << "\tNumber of Vertices: " << wad.Data("VERTEXES").size() / 4 << "\n"
                 << "\tNumber of SideDefs: " << SideDefCount << "\n"
                 << "\tNumber of Segs:     " << wad.Data("SEGS").size() / 12 << "\n"
                 << "\tNumber of SSectors: " << wad.Data("SSECTORS").size() / 4 << "\n";
        std::string log = LogWithoutTimeStamps(folder_.Read("ZEM.LOG"));
        EXPECT_EQ(log.substr(0, expected.str().size()), expected.str());
        FreeLevel();
        CloseAllWads();
    }
}

TEST_F(SaveLevelTest, RejectHoldsOneBitPerPairOfSectors)
{
    struct RejectCase
    {
        int16_t sectors;
        size_t bytes;
    };
    for (RejectCase c : {RejectCase{10, 13}, RejectCase{0, 0}, RejectCase{1, 1}, RejectCase{8, 8}, RejectCase{9, 11}})
    {
        OpenLevel(SquareRoom());
        while (SectorCount < c.sectors)
            AddObject(ObjSectors, -1);
        if (c.sectors == 0)
        {
            free(Sectors);
            Sectors = nullptr;
            SectorCount = 0;
        }
        GeometryChanged = 1;
        Expert = 1;
        WrittenWad wad = Save("REJECT.WAD");
        EXPECT_EQ(wad.Data("REJECT"), std::vector<uint8_t>(c.bytes, 0)) << c.sectors << " sectors";
        FreeLevel();
        CloseAllWads();
    }
}

TEST_F(SaveLevelTest, BlockmapHeaderFollowsTheLevelBounds)
{
    MemoryLevel level;
    AddRoom(&level, {{-100, 0}, {-100, 100}, {300, 100}, {300, 0}}, 0);
    OpenLevel(level);
    GeometryChanged = 1;
    Expert = 1;
    WrittenWad wad = Save("WIDE.WAD");
    const std::vector<uint8_t> &blockmap = wad.Data("BLOCKMAP");
    EXPECT_EQ(Int16At(blockmap, 0), -160);
    EXPECT_EQ(Int16At(blockmap, 2), -64);
    EXPECT_EQ(Int16At(blockmap, 4), 4);
    EXPECT_EQ(Int16At(blockmap, 6), 2);
}

// Levels that a careless edit can leave behind are still saved whole and sound.
TEST_F(SaveLevelTest, OddLevelsAreSavedSound)
{
    struct OddCase
    {
        const char *what;
        MemoryLevel level;
    };
    MemoryLevel zeroLength = SquareRoom();
    zeroLength.vertexes.push_back({128, 128});
    zeroLength.lineDefs.push_back({4, 4, 4, -1});
    zeroLength.sideDefSectors.push_back(0);
    MemoryLevel sharedVertices = TwoRooms();
    sharedVertices.lineDefs.push_back({2, 3, 8, -1});
    sharedVertices.lineDefs.push_back({3, 2, 9, 10});
    sharedVertices.sideDefSectors.insert(sharedVertices.sideDefSectors.end(), {0, 1, 0});
    MemoryLevel farApart;
    AddRoom(&farApart, {{-32767, -64}, {-32767, 64}, {32767, 64}, {32767, -64}}, 0);
    MemoryLevel tall;
    AddRoom(&tall, {{-64, -32767}, {-64, 32767}, {64, 32767}, {64, -32767}}, 0);
    AddRoom(&tall, {{-32, -100}, {32, -100}, {32, 100}, {-32, 100}}, 0);
    MemoryLevel noSides = SquareRoom();
    for (LineSpec &line : noSides.lineDefs)
        line.sideDef1 = -1;
    const OddCase cases[] = {{"a zero-length LineDef", zeroLength},
                             {"LineDefs sharing both vertices", sharedVertices},
                             {"vertices at x -32767 and 32767", farApart},
                             {"vertices at y -32767 and 32767, a pillar inside", tall},
                             {"LineDefs without SideDefs", noSides},
                             {"no LineDefs at all", MemoryLevel{{}, {}, {}, 1, {{0, 0, 0, 1, 7}}}}};
    for (const OddCase &c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenLevel(c.level);
        int16_t before = VertexCount;
        GeometryChanged = 1;
        Expert = 1;
        WrittenWad wad = Save("ODD.WAD");
        ASSERT_EQ(wad.entries.size(), 11u);
        EXPECT_EQ(VertexCount, before);
            FreeLevel();
        CloseAllWads();
    }
}

TEST_F(SaveLevelTest, LoneNodeOverALongFirstSegKeepsItsDirection)
{
    MemoryLevel level;
    AddRoom(&level, {{-32767, 64}, {32767, 64}, {32767, -64}, {-32767, -64}}, 0);
    OpenLevel(level);
    GeometryChanged = 1;
    Expert = 1;
    WrittenWad wad = Save("LONG.WAD");
    const std::vector<uint8_t> &node = wad.Data("NODES");
    ASSERT_EQ(node.size(), 28u);
    EXPECT_EQ(Int16At(node, 0), -32767);
    EXPECT_EQ(Int16At(node, 2), 64);
    EXPECT_EQ(Int16At(node, 4), 32767);  // 65534 / 2, eastward
    EXPECT_EQ(Int16At(node, 6), 0);
}

TEST_F(SaveLevelTest, LevelWithoutVerticesGetsAMinimalBlockmap)
{
    OpenLevel(MemoryLevel{{}, {}, {}, 1, {{0, 0, 0, 1, 7}}});
    GeometryChanged = 1;
    Expert = 1;
    WrittenWad wad = Save("EMPTY.WAD");
    EXPECT_EQ(wad.Data("BLOCKMAP"), (std::vector<uint8_t>{0, 0, 0, 0, 1, 0, 1, 0, 5, 0, 0, 0, 0xFF, 0xFF}));
    EXPECT_TRUE(wad.Data("SEGS").empty());
    EXPECT_TRUE(wad.Data("SSECTORS").empty());
    EXPECT_TRUE(wad.Data("NODES").empty());
}

TEST_F(SaveLevelTest, BlockmapTooLargeWritesNothingAndLeavesTheLevelAsItWas)
{
    MemoryLevel huge;
    AddRoom(&huge, {{-32767, -32767}, {-32767, 32767}, {32767, 32767}, {32767, -32767}}, 0);
    OpenLevel(huge);
    LevelChanged = 1;
    GeometryChanged = 1;
    Expert = 1;
    testing::internal::CaptureStdout();
    SaveLevel("HUGE.WAD");
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("too large for its BLOCKMAP"), std::string::npos) << printed;
    EXPECT_FALSE(folder_.Exists("HUGE.WAD"));
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
    EXPECT_EQ(VertexCount, 4);

    // On the graphics screen a notice says so and waits for a key.
    DialogScreen screen;
    UseScript("key Enter");
    SaveLevel("HUGE.WAD");
    EXPECT_FALSE(folder_.Exists("HUGE.WAD"));
    EXPECT_GE(BeepsHeard(), 1);
}

TEST_F(SaveLevelTest, SavedArchiveReplacesTheLevelInTheMasterDirectory)
{
    OpenLevel(TwoRooms());
    GeometryChanged = 1;
    Expert = 1;
    Save("MERGED.WAD");
    MasterDirEntry *marker = FindMasterDirEntry(MasterDir, "E1M1");
    ASSERT_NE(marker, nullptr);
    EXPECT_STREQ(marker->wadFile->fileName, "MERGED.WAD");
    EXPECT_STREQ(FindMasterDirEntry(marker, "BLOCKMAP")->wadFile->fileName, "MERGED.WAD");
    EXPECT_EQ(LevelDirEntry, marker);
}

// A level without its BSP lumps has nothing to copy: its save builds them even when the
// geometry did not change (a declined rebuild writes them empty, never the next level's),
// and the saved level takes the short level's place in the master directory whole, so
// loading it again gives the same records.
TEST_F(SaveLevelTest, ALevelWithoutBspLumpsIsSavedWholeAndMergedInItsPlace)
{
    struct Case
    {
        const char *what;
        bool graphics;
        const char *answer;  // to the rebuild question on the graphics screen
        bool built;
    };
    const Case cases[] = {
        {"text screen", false, "", true},
        {"rebuild confirmed", true, "key y", true},
        {"rebuild declined", true, "key n", false},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenShortLevel(PillarRoom());
        LevelRecords before = CopyOfLevel();
        std::unique_ptr<DialogScreen> screen;
        if (c.graphics)
        {
            screen = std::make_unique<DialogScreen>();
            UseScript(c.answer);
        }
        WrittenWad wad = Save("E1M1.WAD", c.built ? RebuildOrNoQuestion : RebuildDeclined);
        screen.reset();
        ASSERT_EQ(wad.entries.size(), 11u);
        for (const char *name : {"SEGS", "NODES", "BLOCKMAP"})
            EXPECT_EQ(wad.Data(name).empty(), !c.built) << name;

        MasterDirEntry *marker = FindMasterDirEntry(MasterDir, "E1M1");
        ASSERT_EQ(marker, LevelDirEntry);
        MasterDirEntry *entry = marker->next;
        for (int k = 1; k < 11; k++, entry = entry->next)
        {
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(std::string(entry->dir.name, strnlen(entry->dir.name, 8)), LevelEntryNames[k]);
            EXPECT_STREQ(entry->wadFile->fileName, "E1M1.WAD");
        }
        EXPECT_EQ(entry, FindMasterDirEntry(MasterDir, "E1M2"));
        EXPECT_STREQ(FindLevelLump(entry, "SEGS")->wadFile->fileName, "VARN.WAD");  // E1M2's, untouched

        FreeLevel();
        testing::internal::CaptureStdout();
        LoadLevel(1, 1);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(FirstDifference(CopyOfLevel(), before), "");
        FreeLevel();
        CloseAllWads();
    }
}

// A save whose node build stops at a limit leaves none of the build behind.
TEST_F(SaveLevelTest, SaveStoppedByTheSegLimitLeavesNoBuildBehind)
{
    OpenLevel(WallRow(16384));
    GeometryChanged = 1;
    Expert = 1;
    EXPECT_EQ(FatalMessageOf([] { SaveLevel("OUT.WAD"); }), "too many Segs: the level needs more than 32767");
    EXPECT_EQ(SegCount, 0);
    EXPECT_EQ(SSectorCount, 0);
    EXPECT_TRUE(SegList.empty());
    EXPECT_TRUE(SSectorList.empty());
    EXPECT_EQ(NodeRoot, nullptr);
}

class ChooseSaveFileNameTest : public SaveLevelTest
{
};

TEST_F(ChooseSaveFileNameTest, DefaultNameAndRefusedNames)
{
    OpenLevel(SquareRoom());
    DialogScreen screen;
    struct NameCase
    {
        const char *script;
        const char *chosen;  // nullptr: cancelled
    };
    const NameCase cases[] = {
        {"key Enter", "E1M1.WAD"},
        {"text OTHER.WAD\nkey Enter", "OTHER.WAD"},
        {"text VARN.WAD\nkey Enter\ntext MINE.WAD\nkey Enter", "MINE.WAD"},     // the main archive, asked again
        {"text ./VARN.WAD\nkey Enter\nkey Esc", nullptr},                       // the main archive by another path
        {"key Esc", nullptr},
    };
    for (const NameCase &c : cases)
    {
        SCOPED_TRACE(c.script);
        char *name = RunScripted(c.script, [] { return ChooseSaveFileName(1, 1); });
        if (c.chosen == nullptr)
            EXPECT_EQ(name, nullptr);
        else
            EXPECT_STREQ(name, c.chosen);
        free(name);
    }
    EXPECT_FALSE(folder_.Exists("VARN.BAK"));
}

TEST_F(ChooseSaveFileNameTest, BackupNameReplacesTheExtensionOfTheFilePart)
{
    struct BackupCase
    {
        const char *name, *backup;
    };
    for (BackupCase c : {BackupCase{"E1M1.WAD", "E1M1.BAK"}, BackupCase{"E1M1", "E1M1.BAK"},
                         BackupCase{"A.B.WAD", "A.B.BAK"}, BackupCase{"../MAPS/E1M1", "../MAPS/E1M1.BAK"},
                         BackupCase{"MAPS.OLD\\E1M1", "MAPS.OLD\\E1M1.BAK"}})
    {
        char *backup = BackupFileName(c.name);
        EXPECT_STREQ(backup, c.backup);
        free(backup);
    }
}

// The level comes from the patch E1M1.WAD and is saved over it: the archive becomes
// E1M1.BAK, the unchanged lumps are copied out of it, and once the new archive is merged
// nothing refers to the backup, so it is closed.
TEST_F(ChooseSaveFileNameTest, SavingOverTheLevelsArchiveKeepsABackupAndCopiesFromIt)
{
    OpenSavedLevel(PillarRoom(), "E1M1.WAD");
    std::vector<uint8_t> original = folder_.Read("E1M1.WAD");
    ASSERT_STREQ(LevelDirEntry->wadFile->fileName, "E1M1.WAD");

    DialogScreen screen;
    Things[0].x = 48;
    LevelChanged = 1;
    GeometryChanged = 0;
    char *name = RunScripted("key Enter", [] { return ChooseSaveFileName(1, 1); });
    ASSERT_STREQ(name, "E1M1.WAD");
    EXPECT_FALSE(folder_.Exists("E1M1.WAD"));
    EXPECT_EQ(folder_.Read("E1M1.BAK"), original);
    EXPECT_STREQ(LevelDirEntry->wadFile->fileName, "E1M1.BAK");

    UseScript("");
    WrittenWad wad = Save(name);
    for (const char *lump : {"VERTEXES", "SEGS", "SSECTORS", "NODES", "REJECT", "BLOCKMAP"})
        EXPECT_EQ(wad.Data(lump), ReadWrittenWad("E1M1.BAK").Data(lump)) << lump;
    EXPECT_EQ(Int16At(wad.Data("THINGS"), 0), 48);
    for (WadFile *wad = WadFileList; wad != nullptr; wad = wad->next)
        EXPECT_STRNE(wad->fileName, "E1M1.BAK");
    EXPECT_EQ(folder_.Read("E1M1.BAK"), original);
    // The new archive holds a name of its own: the caller's is freed at once.
    free(name);
    EXPECT_NE(FindOpenWadFile("E1M1.WAD"), nullptr);
    CloseAllWads();
}

// The disk fills up while the level is saved over the archive it came from: the old
// archive stays whole under its backup name, and the part of the new file that was
// written is removed again.
TEST_F(ChooseSaveFileNameTest, ASaveOverTheLevelsArchiveThatFailsHalfWayLeavesTheBackupWhole)
{
    OpenSavedLevel(PillarRoom(), "E1M1.WAD");
    std::vector<uint8_t> original = folder_.Read("E1M1.WAD");
    DialogScreen screen;
    Things[0].x = 48;
    LevelChanged = 1;
    char *name = RunScripted("key Enter", [] { return ChooseSaveFileName(1, 1); });
    ASSERT_STREQ(name, "E1M1.WAD");
    int16_t saved = 1;
    {
        WriteFault fault("E1M1.WAD", 300, false);
        saved = RunScripted("key Enter", [&] { return SaveLevel(name); });
    }
    EXPECT_EQ(saved, 0);
    EXPECT_TRUE(NoticeShown("Error: could not write \"E1M1.WAD\"", "No space left on device"));
    EXPECT_EQ(folder_.Read("E1M1.BAK"), original);
    EXPECT_FALSE(folder_.Exists("E1M1.WAD"));
    EXPECT_EQ(LevelChanged, 1);
    free(name);
}

TEST_F(ChooseSaveFileNameTest, TheBackupReplacesAnOlderOneAndIsNeverWrittenOver)
{
    OpenLevel(SquareRoom());
    FreeLevel();
    ASSERT_TRUE(WriteFileBytes("E1M1.WAD", BuildWadImage("PWAD", MemoryLevelLumps("E1M1", SquareRoom()))));
    ASSERT_TRUE(WriteFileBytes("E1M1.BAK", std::vector<uint8_t>{1, 2, 3}));
    std::vector<uint8_t> original = folder_.Read("E1M1.WAD");
    testing::internal::CaptureStdout();
    OpenPatchWad("E1M1.WAD");
    LoadLevel(1, 1);
    testing::internal::GetCapturedStdout();
    DialogScreen screen;
    char *name = RunScripted("key Enter", [] { return ChooseSaveFileName(1, 1); });
    EXPECT_STREQ(name, "E1M1.WAD");
    EXPECT_EQ(folder_.Read("E1M1.BAK"), original);
    free(name);

    // While the backup is read from, its own name (proposed now, since the level comes
    // from it) is refused by asking again, and a save into it is refused whole.
    EXPECT_EQ(RunScripted("key Enter\nkey Esc", [] { return ChooseSaveFileName(1, 1); }), nullptr);
    EXPECT_EQ(FatalMessageOf([] { SaveLevel("e1m1.bak"); }),
              "\"e1m1.bak\" is an open WAD file; choose another output file");
    EXPECT_EQ(folder_.Read("E1M1.BAK"), original);
}

// An archive that cannot be moved to its backup name ends the save as every failed save
// ends: a notice naming the file and the system's reason, nothing on disk changed, the
// archive still open under its name and read from, and the level still changed. (Root
// ignores a folder's permissions: the rename's failures come from the test's wrapper,
// and a folder in the backup's place stops even root.)
TEST_F(ChooseSaveFileNameTest, ArchiveThatCannotBeMovedGivesTheNoticeOfAFailedSave)
{
    struct Case
    {
        const char *what;
        int error;  // armed for the rename; 0: a folder stands in the backup's place
        const char *reason;
    };
    const Case cases[] = {
        {"a folder without write permission", EACCES, "Permission denied"},
        {"a file marked immutable", EPERM, "Operation not permitted"},
        {"a folder in the backup's place", 0, "Is a directory"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(system("rm -rf E1M1.WAD E1M1.BAK OTHER.WAD"), 0);
        OpenSavedLevel(PillarRoom(), "E1M1.WAD");
        std::vector<uint8_t> original = folder_.Read("E1M1.WAD");
        if (c.error == 0)
        {
            ASSERT_EQ(system("mkdir E1M1.BAK && touch E1M1.BAK/keep"), 0);
        }
        Things[0].x = 48;
        LevelChanged = 1;
        DialogScreen screen;
        char *name = reinterpret_cast<char *>(1);
        {
            RenameFault fault(c.error != 0 ? "E1M1.WAD" : "", c.error);
            name = RunScripted("key Enter\nkey Enter", [] { return ChooseSaveFileName(1, 1); });
        }
        EXPECT_EQ(name, nullptr);
        EXPECT_TRUE(NoticeShown("Error: could not write \"E1M1.WAD\"",
                                std::string("Could not rename it to \"E1M1.BAK\": ") + c.reason));
        EXPECT_EQ(BeepsHeard(), 1);
        EXPECT_EQ(folder_.Read("E1M1.WAD"), original);
        // No backup was made; a folder in its place is left alone.
        EXPECT_EQ(folder_.Exists("E1M1.BAK"), c.error == 0);
        EXPECT_EQ(folder_.Exists("E1M1.BAK/keep"), c.error == 0);
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(Things[0].x, 48);
        ASSERT_STREQ(LevelDirEntry->wadFile->fileName, "E1M1.WAD");

        // The archive is read from as before: a save elsewhere copies its lumps.
        UseScript("");
        WrittenWad saved = Save("OTHER.WAD");
        for (const char *lump : {"SEGS", "NODES", "BLOCKMAP"})
            EXPECT_EQ(saved.Data(lump), ReadWrittenWad("E1M1.WAD").Data(lump)) << lump;
        EXPECT_EQ(Int16At(saved.Data("THINGS"), 0), 48);
        FreeLevel();
        CloseAllWads();
        LevelDirEntry = nullptr;
    }
}

// A file without write permission is replaced only when the user says so: "no" cancels
// the save and leaves the file (and its open archive) as it was.
TEST_F(ChooseSaveFileNameTest, ReadOnlyFileIsReplacedOnlyWhenTheUserSaysSo)
{
    struct Case
    {
        const char *what;
        const char *file;  // the file chosen; E1M1.WAD holds the level
        const char *answer;
        bool replaced;
    };
    const Case cases[] = {
        {"the level's archive, no", "E1M1.WAD", "n", false},
        {"the level's archive, yes", "E1M1.WAD", "y", true},
        {"another file, no", "OTHER.WAD", "n", false},
        {"another file, yes", "OTHER.WAD", "y", true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenLevel(SquareRoom());
        FreeLevel();
        ASSERT_TRUE(WriteFileBytes("E1M1.WAD", BuildWadImage("PWAD", MemoryLevelLumps("E1M1", SquareRoom()))));
        ASSERT_TRUE(WriteFileBytes("OTHER.WAD", std::vector<uint8_t>{'o', 't', 'h', 'e', 'r'}));
        ASSERT_EQ(chmod(c.file, 0444), 0);
        std::vector<uint8_t> original = folder_.Read(c.file);
        testing::internal::CaptureStdout();
        OpenPatchWad("E1M1.WAD");
        LoadLevel(1, 1);
        testing::internal::GetCapturedStdout();
        DialogScreen screen;
        std::string script = "key Enter\n";
        if (strcmp(c.file, "E1M1.WAD") != 0)
            script = "text " + std::string(c.file) + "\nkey Enter\n";
        UseScript(script + "key " + c.answer);
        char *name = nullptr;
        try
        {
            name = ChooseSaveFileName(1, 1);
        }
        catch (const FatalExit &e)
        {
            ADD_FAILURE() << e.message;
        }
        EXPECT_TRUE(QuestionShown(std::string(c.file) + " is read-only. Replace it anyway?"));
        char *backup = BackupFileName(c.file);
        if (c.replaced)
        {
            ASSERT_STREQ(name, c.file);
            GeometryChanged = 1;
            Expert = 1;
            Save(name);
            Expert = 0;
            EXPECT_EQ(folder_.Read(backup), original);
            EXPECT_EQ(LevelChanged, 0);
        }
        else
        {
            EXPECT_EQ(name, nullptr);
            EXPECT_EQ(folder_.Read(c.file), original);
            EXPECT_FALSE(folder_.Exists(backup));
            EXPECT_STREQ(LevelDirEntry->wadFile->fileName, "E1M1.WAD");
        }
        free(backup);
        free(name);
        FreeLevel();
        CloseAllWads();
        LevelDirEntry = nullptr;
        ASSERT_EQ(system("rm -f E1M1.WAD E1M1.BAK OTHER.WAD OTHER.BAK"), 0);
    }
}

TEST_F(SaveLevelTest, OpenArchiveIsNeverWrittenOver)
{
    OpenLevel(SquareRoom());
    std::vector<uint8_t> main = folder_.Read("VARN.WAD");
    GeometryChanged = 1;
    Expert = 1;
    EXPECT_EQ(FatalMessageOf([] { SaveLevel("./varn.wad"); }),
              "\"./varn.wad\" is an open WAD file; choose another output file");
    EXPECT_EQ(folder_.Read("VARN.WAD"), main);
}

TEST_F(SaveLevelTest, RebuildShowsItsThreePanelsOnTheGraphicsScreen)
{
    OpenLevel(TwoRooms());
    DialogScreen screen;
    Expert = 1;
    GeometryChanged = 1;
    UseScript("");
    Save("PANELS.WAD");
    EXPECT_TRUE(TextShownAt(225, 10, "Rebuilding the NODES...", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(225, 90, "Rebuilding the REJECT data...", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(225, 170, "Rebuilding the BLOCKMAP...", WHITE, LIGHTGRAY));
}

// A save that cannot write its file loses nothing: the level stays in memory, still
// changed, the master directory is as it was, no partial file is left, and a file that
// the save replaced survives as its backup. The user is told which file and why. The
// clean-up removes only what the save created: a named pipe in the test's folder stands
// for a device that is written to as it is, and is left where it was.
TEST_F(SaveLevelTest, FileThatCannotBeWrittenGivesANoticeAndKeepsTheLevelChanged)
{
    struct Case
    {
        const char *what;
        const char *fileName;
        long acceptedBytes;  // -1: the disk takes every write
        bool failClose;
        const char *reason;
    };
    const Case cases[] = {
        {"no such folder", "NOFOLDER/OUT.WAD", -1, false, "No such file or directory"},
        {"a named pipe that takes nothing", "PIPE.WAD", 0, false, "No space left on device"},
        {"disk full while writing", "OUT.WAD", 100, false, "No space left on device"},
        {"disk full when closing", "OUT.WAD", -1, true, "No space left on device"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // Two rooms, so that the rebuild makes its nodes without the beeps of a level that
        // needs none.
        OpenLevel(TwoRooms());
        LevelRecords before = CopyOfLevel();
        ASSERT_TRUE(WriteFileBytes("OUT.WAD", {'o', 'l', 'd'}));
        const bool pipe = strcmp(c.fileName, "PIPE.WAD") == 0;
        int reader = -1;  // the pipe's reading end, so that the save can open it for writing
        if (pipe)
        {
            ASSERT_EQ(mkfifo("PIPE.WAD", 0600), 0);
            reader = open("PIPE.WAD", O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
        }
        GeometryChanged = 1;
        LevelChanged = 1;
        Expert = 1;
        DialogScreen screen;
        int16_t saved = 1;
        {
            WriteFault fault(pipe ? "PIPE.WAD" : "OUT.WAD", c.acceptedBytes, c.failClose);
            saved = RunScripted("key Enter", [&] { return SaveLevel(c.fileName); });
        }
        if (reader >= 0)
            close(reader);
        EXPECT_EQ(saved, 0);
        EXPECT_TRUE(NoticeShown("Error: could not write \"" + std::string(c.fileName) + "\"", c.reason));
        EXPECT_EQ(BeepsHeard(), 1);
        EXPECT_EQ(LevelChanged, 1);
        EXPECT_EQ(GeometryChanged, 1);
        EXPECT_EQ(FindOpenWadFile(c.fileName), nullptr);
        EXPECT_EQ(FirstDifference(CopyOfLevel(), before), "");
        struct stat device;
        if (pipe)
        {
            EXPECT_TRUE(stat("PIPE.WAD", &device) == 0 && S_ISFIFO(device.st_mode)) << "the pipe is left alone";
            EXPECT_FALSE(folder_.Exists("PIPE.BAK"));
            remove("PIPE.WAD");
        }
        if (strcmp(c.fileName, "OUT.WAD") == 0)
        {
            EXPECT_FALSE(folder_.Exists("OUT.WAD"));
            EXPECT_EQ(folder_.Read("OUT.BAK"), (std::vector<uint8_t>{'o', 'l', 'd'}));
        }
        FreeLevel();
        CloseAllWads();
        LevelDirEntry = nullptr;
        Expert = 0;
    }
}

TEST_F(SaveLevelTest, FileThatCannotBeWrittenOnTheTextScreenSaysSo)
{
    OpenLevel(SquareRoom());
    GeometryChanged = 1;
    LevelChanged = 1;
    testing::internal::CaptureStdout();
    int16_t saved = SaveLevel("NOFOLDER/OUT.WAD");
    std::string output = testing::internal::GetCapturedStdout();
    EXPECT_EQ(saved, 0);
    EXPECT_NE(output.find("Error: could not write \"NOFOLDER/OUT.WAD\": No such file or directory.\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(LevelChanged, 1);
}

// A file that is not an open archive is replaced too, and kept as its backup.
TEST_F(SaveLevelTest, FileReplacedBySavingSurvivesAsItsBackup)
{
    OpenLevel(SquareRoom());
    ASSERT_TRUE(WriteFileBytes("OUT.WAD", {'o', 'l', 'd'}));
    ASSERT_TRUE(WriteFileBytes("OUT.BAK", {'o', 'l', 'd', 'e', 'r'}));
    GeometryChanged = 1;
    Expert = 1;
    Save("OUT.WAD");
    EXPECT_EQ(folder_.Read("OUT.BAK"), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(LevelChanged, 0);
    EXPECT_NE(FindOpenWadFile("OUT.WAD"), nullptr);
}

// The tools' writer (zem-rebuild, the demo maker) has nobody to tell: a file that cannot
// be created, or whose writes or close fail, ends through FatalError.
TEST_F(SaveLevelTest, FilesThatTheToolsCannotWriteAreFatal)
{
    const WriteFailure cases[] = {
        {"a folder that does not exist", "NOFOLDER/OUT.WAD", -1, false, "Unable to open file \"NOFOLDER/OUT.WAD\""},
        {"a full device", "/dev/full", -1, false, "error writing to file"},
        {"a disk full after the header", "OUT.WAD", 12, false, "error writing to file"},
        {"a disk full half way", "OUT.WAD", 300, false, "error writing to file"},
        {"a close that fails", "OUT.WAD", -1, true, "error writing to file"},
    };
    for (const WriteFailure &c : cases)
    {
        SCOPED_TRACE(c.what);
        OpenLevel(PillarRoom());
        GeometryChanged = 1;
        Expert = 1;
        WriteFault fault(c.file, c.acceptedBytes, c.failClose);
        EXPECT_EQ(FatalMessageOf([&] { WriteLevelArchive(c.file, 1, nullptr); }), c.message);
    }
}

}  // namespace
