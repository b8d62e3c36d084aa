// The sorted lists of wall texture names and flat names, and texture directories whose
// counts or offsets lead outside their entry.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "level/level.h"
#include "level/level_archive.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "support/bytes.h"
#include "support/fatal.h"
#include "support/scratch.h"
#include "wad/wad.h"

namespace
{

// A texture directory: the count, the offsets, then one record per name (the name and 14
// bytes standing for the rest of a texture record).
std::vector<uint8_t> TextureDirectory(const std::vector<std::string> &names)
{
    std::vector<uint8_t> bytes;
    PutInt32(bytes, static_cast<int32_t>(names.size()));
    int32_t offset = 4 + 4 * static_cast<int32_t>(names.size());
    for (size_t n = 0; n < names.size(); n++)
        PutInt32(bytes, offset + 22 * static_cast<int32_t>(n));
    for (const std::string &name : names)
    {
        PutName8(bytes, name);
        bytes.insert(bytes.end(), 14, 0xEE);
    }
    return bytes;
}

std::vector<std::string> List(char **names, int16_t count)
{
    std::vector<std::string> result;
    for (int n = 0; n < count; n++)
        result.push_back(names[n]);
    return result;
}

class NameLists : public LevelArchiveTest
{
protected:

    // Loads the wall texture names and returns what was printed.
    std::string LoadTextures()
    {
        testing::internal::CaptureStdout();
        LoadWallTextureNames();
        return testing::internal::GetCapturedStdout();
    }

    std::string LoadFlats()
    {
        testing::internal::CaptureStdout();
        LoadFlatNames();
        return testing::internal::GetCapturedStdout();
    }
};

const std::vector<std::string> Empty;

} // namespace

TEST_F(NameLists, WallTexturesOfBothDirectoriesAndTheDashSortedByteWise)
{
    OpenMainArchive({{"TEXTURE1", TextureDirectory({"STARTAN3", "2BLUE", "AASHITTY", "Zed"})},
                     {"PNAMES", {0, 0, 0, 0}},
                     {"TEXTURE2", TextureDirectory({"BIGDOOR2", "_UNDER", "ABCDEFGH"})}});

    EXPECT_EQ(LoadTextures(), "Reading wall texture names\n");

    EXPECT_EQ(WallTextureCount, 4 + 1 + 3);
    // "-" sorts before digits and letters, upper case before '_' and lower case.
    EXPECT_EQ(List(WallTextureNames, WallTextureCount),
              (std::vector<std::string>{"-", "2BLUE", "AASHITTY", "ABCDEFGH", "BIGDOOR2", "STARTAN3", "Zed",
                                        "_UNDER"}));
}

TEST_F(NameLists, ATextureNameEndsAtItsFirstNulOrAfterEightCharacters)
{
    std::vector<uint8_t> directory = TextureDirectory({"LONGNAME", "SHORT"});
    // The bytes after "SHORT"'s NUL hold letters that are not part of the name; the record
    // after "LONGNAME" starts right after its eighth character.
    const size_t shortAt = 4 + 8 + 22;
    memcpy(directory.data() + shortAt, "SHORT\0XY", 8);
    OpenMainArchive({{"TEXTURE1", directory}});

    LoadTextures();

    EXPECT_EQ(List(WallTextureNames, WallTextureCount), (std::vector<std::string>{"-", "LONGNAME", "SHORT"}));
}

TEST_F(NameLists, AMissingTextureDirectoryAddsNothing)
{
    struct Case
    {
        const char *what;
        std::vector<Lump> lumps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no TEXTURE2", {{"TEXTURE1", TextureDirectory({"B", "A"})}}, {"-", "A", "B"}},
        {"no TEXTURE1", {{"TEXTURE2", TextureDirectory({"C"})}}, {"-", "C"}},
        {"neither", {{"PLAYPAL", {1}}}, {"-"}},
        {"empty directories", {{"TEXTURE1", TextureDirectory(Empty)}, {"TEXTURE2", TextureDirectory(Empty)}}, {"-"}},
    };
    for (const Case &c : cases)
    {
        OpenMainArchive(c.lumps);
        LoadTextures();
        EXPECT_EQ(List(WallTextureNames, WallTextureCount), c.expected) << c.what;
        CloseLevelArchives();
    }
}

// Each directory's count or offsets point outside the entry. The list takes what the entry
// holds, as the previews do: the count is cut to what the entry can list, records outside
// it are skipped, and no byte outside is read. What was skipped is kept, in the two lines
// of the editor's notice.
TEST_F(NameLists, TextureDirectoriesLeadingOutsideTheirEntryGiveWhatTheyHold)
{
    // Names of 8 characters and records filled with 0xEE: read as offsets, their bytes all
    // lie outside the entry, so a cut count reads nothing more than the two names.
    auto withCount = [](int32_t count) {
        std::vector<uint8_t> d = TextureDirectory({"AAAAAAAA", "BBBBBBBB"});
        SetInt32(d, 0, count);
        return d;
    };
    auto withSecondOffset = [](int32_t offset) {
        std::vector<uint8_t> d = TextureDirectory({"AAAAAAAA", "BBBBBBBB"});
        SetInt32(d, 8, offset);
        return d;
    };
    // The two-name directory is 4 + 8 + 44 = 56 bytes long and can list 13 offsets.
    struct Case
    {
        const char *entry;
        std::vector<uint8_t> directory;
        std::vector<std::string> names;
        const char *line1, *line2;
    };
    const Case cases[] = {
        {"TEXTURE1", {1, 0}, {"-", "GOOD2"}, "TEXTURE1 is damaged (2 bytes); names read from it: 0.",
         "Skipped: all; 2 bytes cannot hold its count."},
        {"TEXTURE1", {}, {"-", "GOOD2"}, "TEXTURE1 is damaged (0 bytes); names read from it: 0.",
         "Skipped: all; 0 bytes cannot hold its count."},
        {"TEXTURE2", withCount(-1), {"-", "GOOD"}, "TEXTURE2 is damaged (56 bytes); names read from it: 0.",
         "Skipped: all; its count is -1."},
        {"TEXTURE1", withCount(14), {"-", "AAAAAAAA", "BBBBBBBB", "GOOD2"},
         "TEXTURE1 is damaged (56 bytes); names read from it: 2.",
         "Skipped: 1 texture past its end, 11 records outside it."},
        {"TEXTURE1", withCount(0x7fffffff), {"-", "AAAAAAAA", "BBBBBBBB", "GOOD2"},
         "TEXTURE1 is damaged (56 bytes); names read from it: 2.",
         "Skipped: 2147483634 textures past its end, 11 records outside it."},
        {"TEXTURE1", withCount(13), {"-", "AAAAAAAA", "BBBBBBBB", "GOOD2"},
         "TEXTURE1 is damaged (56 bytes); names read from it: 2.", "Skipped: 11 records outside it."},
        {"TEXTURE2", withSecondOffset(-4), {"-", "AAAAAAAA", "GOOD"},
         "TEXTURE2 is damaged (56 bytes); names read from it: 1.", "Skipped: 1 record outside it."},
        {"TEXTURE1", withSecondOffset(49), {"-", "AAAAAAAA", "GOOD2"},
         "TEXTURE1 is damaged (56 bytes); names read from it: 1.", "Skipped: 1 record outside it."},
        {"TEXTURE1", withSecondOffset(5000), {"-", "AAAAAAAA", "GOOD2"},
         "TEXTURE1 is damaged (56 bytes); names read from it: 1.", "Skipped: 1 record outside it."},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.line2);
        std::vector<Lump> lumps = {{"TEXTURE1", TextureDirectory({"GOOD"})}, {"TEXTURE2", TextureDirectory({"GOOD2"})}};
        for (Lump &lump : lumps)
            if (lump.name == c.entry)
                lump.data = c.directory;
        OpenMainArchive(lumps);
        LoadTextures();
        EXPECT_EQ(List(WallTextureNames, WallTextureCount), c.names);
        ASSERT_EQ(DamagedTextureDirectories.size(), 1u);
        EXPECT_EQ(DamagedTextureDirectories[0].line1, c.line1);
        EXPECT_EQ(DamagedTextureDirectories[0].line2, c.line2);
        FreeWallTextureNames();
        CloseLevelArchives();
    }

    // Sound directories leave nothing to say, also after a damaged one was loaded.
    OpenMainArchive({{"TEXTURE1", TextureDirectory({"GOOD"})}, {"TEXTURE2", TextureDirectory({"GOOD2"})}});
    LoadTextures();
    EXPECT_EQ(DamagedTextureDirectories.size(), 0u);
}

// Both directories damaged: one record each, in their order.
TEST_F(NameLists, EachDamagedDirectoryIsNamed)
{
    std::vector<uint8_t> cut = TextureDirectory({"AAAAAAAA"});
    SetInt32(cut, 0, 9);  // 30 bytes list 6 offsets: the name's and five outside
    OpenMainArchive({{"TEXTURE1", {9}}, {"TEXTURE2", cut}});
    LoadTextures();
    EXPECT_EQ(List(WallTextureNames, WallTextureCount), (std::vector<std::string>{"-", "AAAAAAAA"}));
    ASSERT_EQ(DamagedTextureDirectories.size(), 2u);
    EXPECT_EQ(DamagedTextureDirectories[0].line1, "TEXTURE1 is damaged (1 byte); names read from it: 0.");
    EXPECT_EQ(DamagedTextureDirectories[1].line2, "Skipped: 3 textures past its end, 5 records outside it.");
}

// A list longer than its 16-bit count is the one limit that still ends ZEM.
TEST_F(NameLists, MoreWallTexturesThanACountHoldsAreRefused)
{
    // 32767 textures, all at one record: with "-" they are one more than a count holds.
    std::vector<uint8_t> d;
    PutInt32(d, 32767);
    for (int n = 0; n < 32767; n++)
        PutInt32(d, 4 + 4 * 32767);
    PutName8(d, "SAME");
    OpenMainArchive({{"TEXTURE1", d}});
    EXPECT_EQ(FatalMessageOf([] { LoadWallTextureNames(); }), "too many wall texture names (more than 32767)");
    EXPECT_EQ(WallTextureNames, nullptr);
    EXPECT_EQ(WallTextureCount, 0);
}

TEST_F(NameLists, AnOffsetWhoseNameEndsExactlyAtTheEntryEndIsRead)
{
    // The second record is cut to its 8-byte name, the last bytes of the entry.
    std::vector<uint8_t> directory = TextureDirectory({"AAAA", "ZZZZZZZZ"});
    directory.resize(directory.size() - 14);
    OpenMainArchive({{"TEXTURE1", directory}});

    LoadTextures();

    EXPECT_EQ(List(WallTextureNames, WallTextureCount), (std::vector<std::string>{"-", "AAAA", "ZZZZZZZZ"}));
}

TEST_F(NameLists, FlatsBetweenBothPairsOfMarkersSorted)
{
    OpenMainArchive({{"F_START", {}},
                     {"F1_START", {}},
                     {"NUKAGE1", {1}},
                     {"FLOOR0_3", {1}},
                     {"F_SKY1", {1}},
                     {"F1_END", {}},
                     {"F2_START", {}},
                     {"FLAT18", {1}},
                     {"CEIL3_5", {1}},
                     {"F2_END", {}},
                     {"F_END", {}},
                     {"AFTER", {1}}});

    EXPECT_EQ(LoadFlats(), "Reading floor/ceiling texture names\n");

    EXPECT_EQ(FlatCount, 5);
    EXPECT_EQ(List(FlatNames, FlatCount),
              (std::vector<std::string>{"CEIL3_5", "FLAT18", "FLOOR0_3", "F_SKY1", "NUKAGE1"}));
}

TEST_F(NameLists, MissingFlatMarkersAddNothing)
{
    struct Case
    {
        const char *what;
        std::vector<Lump> lumps;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"no second pair", {{"F1_START", {}}, {"B", {}}, {"A", {}}, {"F1_END", {}}}, {"A", "B"}},
        {"second pair without its end",
         {{"F1_START", {}}, {"A", {}}, {"F1_END", {}}, {"F2_START", {}}, {"C", {}}, {"S_START", {}}},
         {"A"}},
        {"end before the start",
         {{"F1_END", {}}, {"X", {}}, {"F1_START", {}}, {"A", {}}, {"F2_START", {}}, {"B", {}}, {"F2_END", {}}},
         {"B"}},
        {"no markers at all", {{"A", {}}}, {}},
        {"empty ranges", {{"F1_START", {}}, {"F1_END", {}}, {"F2_START", {}}, {"F2_END", {}}}, {}},
    };
    for (const Case &c : cases)
    {
        OpenMainArchive(c.lumps);
        LoadFlats();
        EXPECT_EQ(List(FlatNames, FlatCount), c.expected) << c.what;
        if (c.expected.empty())
        {
            EXPECT_EQ(FlatNames, nullptr) << c.what;
        }
        CloseLevelArchives();
    }
}

TEST_F(NameLists, MoreFlatsThanACountHoldsAreRefused)
{
    std::vector<Lump> lumps = {{"F1_START", {}}};
    for (int n = 0; n < 32768; n++)
        lumps.push_back({"FL" + std::to_string(n), {}});
    lumps.push_back({"F1_END", {}});
    OpenMainArchive(lumps);

    EXPECT_EQ(FatalMessageOf([] { LoadFlatNames(); }), "too many flat names (more than 32767)");
    EXPECT_EQ(FlatNames, nullptr);
    EXPECT_EQ(FlatCount, 0);
}

TEST_F(NameLists, APatchReplacesFlatsInPlaceButNewOnesAreNotListed)
{
    OpenMainArchive({{"F1_START", {}}, {"FLAT1", {1}}, {"FLAT2", {1}}, {"F1_END", {}}});
    folder.Write("PATCH.WAD", BuildWadImage("PWAD", {{"FLAT2", {2}}, {"NEWFLAT", {2}}}));
    testing::internal::CaptureStdout();
    OpenPatchWad("PATCH.WAD");
    testing::internal::GetCapturedStdout();

    LoadFlats();

    EXPECT_EQ(List(FlatNames, FlatCount), (std::vector<std::string>{"FLAT1", "FLAT2"}));
}

TEST_F(NameLists, FreeingEmptiesTheListsAndFreeingTwiceDoesNothing)
{
    OpenMainArchive({{"TEXTURE1", TextureDirectory({"A"})}, {"F1_START", {}}, {"F", {}}, {"F1_END", {}}});
    LoadTextures();
    LoadFlats();
    ASSERT_EQ(WallTextureCount, 2);
    ASSERT_EQ(FlatCount, 1);

    for (int round = 0; round < 2; round++)
    {
        FreeWallTextureNames();
        FreeFlatNames();
        EXPECT_EQ(WallTextureNames, nullptr);
        EXPECT_EQ(WallTextureCount, 0);
        EXPECT_EQ(FlatNames, nullptr);
        EXPECT_EQ(FlatCount, 0);
    }
}

TEST_F(NameLists, LoadingAgainReplacesTheLists)
{
    OpenMainArchive({{"TEXTURE1", TextureDirectory({"A", "B"})}, {"F1_START", {}}, {"F", {}}, {"F1_END", {}}});
    LoadTextures();
    LoadFlats();
    LoadTextures();
    LoadFlats();

    EXPECT_EQ(WallTextureCount, 3);
    EXPECT_EQ(FlatCount, 1);
}

TEST_F(NameLists, FatalErrorFreesTheLevelAndTheNameLists)
{
    std::vector<Lump> lumps = LevelLumps("E1M1", SquareRoom());
    lumps.push_back({"TEXTURE1", TextureDirectory({"A"})});
    lumps.push_back({"F1_START", {}});
    lumps.push_back({"F", {}});
    lumps.push_back({"F1_END", {}});
    OpenMainArchive(lumps);
    LoadTextures();
    LoadFlats();
    LoadLevel(1, 1);

    EXPECT_EQ(FatalMessageOf([] { FatalError("stop %d", 1); }), "stop 1");

    EXPECT_EQ(Things, nullptr);
    EXPECT_EQ(ThingCount, 0);
    EXPECT_EQ(LineDefs, nullptr);
    EXPECT_EQ(LineDefCount, 0);
    EXPECT_EQ(Vertexes, nullptr);
    EXPECT_EQ(SideDefs, nullptr);
    EXPECT_EQ(Sectors, nullptr);
    EXPECT_EQ(LevelDirEntry, nullptr);
    EXPECT_EQ(WallTextureNames, nullptr);
    EXPECT_EQ(WallTextureCount, 0);
    EXPECT_EQ(FlatNames, nullptr);
    EXPECT_EQ(FlatCount, 0);
    EXPECT_EQ(MasterDir, nullptr);
}
