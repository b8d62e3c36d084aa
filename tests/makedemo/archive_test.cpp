// The demo main archive: written the same every time, and everything in it where ZEM
// looks for it: palette, texture lists, patches, flats, sprites and levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "makedemo/demo_archive.h"
#include "support/bytes.h"
#include "support/run_zem.h"
#include "support/scratch.h"

namespace
{

// The ten entries that follow each level marker, in the order EveryLevelHasItsTenEntriesInOrder
// expects; LevelRecordSizes lines up with this array index for index.
const char *const LevelLumps[10] = {"THINGS", "LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS",
                                    "SSECTORS", "NODES", "SECTORS", "REJECT", "BLOCKMAP"};

// Record sizes of the level's lumps, in lump order (REJECT in bytes, BLOCKMAP in words).
const size_t LevelRecordSizes[10] = {10, 14, 30, 4, 12, 4, 28, 26, 1, 2};

// One palette is 256 colours of three bytes each, red then green then blue, and PLAYPAL must hold
// exactly fourteen of them back to back.
constexpr size_t PaletteBytes = 768;
constexpr size_t FlatBytes = 4096;
// ZEM's picture decoder looks at no more than this many bytes of one column.
constexpr size_t ColumnLimit = 512;

// Matches four-character names with E first and M third, such as E1M1; NamesOutsideLevelsAreUnique
// uses it to skip each level's repeated lump names.
bool IsLevelMarker(const std::string &name)
{
    return name.size() == 4 && name[0] == 'E' && name[2] == 'M';
}

// The names between two marker entries.
std::vector<std::string> NamesBetween(const std::string &first, const std::string &last)
{
    // Walks the entries strictly between the two markers; if either marker is missing, the loop
    // never runs and the result is empty.
    std::vector<std::string> names;
    int from = FindDemoEntry(first), to = FindDemoEntry(last);
    for (int i = from + 1; from >= 0 && i < to; i++)
        names.push_back(DemoEntries()[static_cast<size_t>(i)].name);
    return names;
}

// The F1 block's flats come first, then the F2 block's, each in archive order; names between
// F_START and F_END but outside those two inner blocks are left out.
std::vector<std::string> FlatNames()
{
    std::vector<std::string> names = NamesBetween("F1_START", "F1_END");
    for (const std::string &name : NamesBetween("F2_START", "F2_END"))
        names.push_back(name);
    return names;
}

// One texture as ReadTextureList reads it: its name, its overall size and the patches drawn into
// it, each placed at an x, y offset that may be negative, naming its picture by index into the
// PNAMES list.
struct TextureRecord
{
    std::string name;
    int width, height;
    struct Placement
    {
        int x, y, patch;
    };
    std::vector<Placement> patches;
};

// Reads a texture list, checking that every record lies inside the entry.
std::vector<TextureRecord> ReadTextureList(const std::string &lumpName)
{
    const std::vector<uint8_t> &data = DemoEntries()[static_cast<size_t>(FindDemoEntry(lumpName))].data;
    std::vector<TextureRecord> textures;
    // The list starts with a 32-bit record count, followed by one 32-bit offset per record; each
    // offset points at that record within the same entry.
    int32_t count = Int32At(data, 0);
    EXPECT_GT(count, 0) << lumpName;
    for (int32_t i = 0; i < count; i++)
    {
        size_t at = static_cast<size_t>(Int32At(data, 4 + 4 * static_cast<size_t>(i)));
        // A record holds its 8-byte name at its offset, width at +12, height at +14 and a 16-bit
        // patch count at +20; the bytes between these are not read.
        TextureRecord t{Name8At(data, at), Int16At(data, at + 12), Int16At(data, at + 14), {}};
        int patches = Int16At(data, at + 20);
        for (int p = 0; p < patches; p++)
        {
            // Placements start at +22 and take 10 bytes each, of which the first six give x, y and
            // patch index; for a record at offset 100 the second placement sits at 132.
            size_t placement = at + 22 + 10 * static_cast<size_t>(p);
            t.patches.push_back({Int16At(data, placement), Int16At(data, placement + 2), Int16At(data, placement + 4)});
        }
        textures.push_back(t);
    }
    return textures;
}

std::vector<std::string> PatchNameList()
{
    const std::vector<uint8_t> &data = DemoEntries()[static_cast<size_t>(FindDemoEntry("PNAMES"))].data;
    std::vector<std::string> names;
    // PNAMES is a 32-bit count followed by packed 8-byte names, so name i lies at 4 + 8i; name 2
    // starts at byte 20.
    for (int32_t i = 0; i < Int32At(data, 0); i++)
        names.push_back(Name8At(data, 4 + 8 * static_cast<size_t>(i)));
    return names;
}

// What decoding a picture found: an empty fault text when every column and post lies
// inside the entry and inside the picture.
struct PictureFacts
{
    std::string fault;
    int width = 0, height = 0;
    // A value above 1 means some column has a gap between posts, which
    // TexturesCoverTheCompositionCases counts as a transparent hole.
    int mostPostsInAColumn = 0;
};

// Walks every column in the layout checked below and returns at the first fault; on a fault only
// the text is set, and width, height and the post count stay zero.
PictureFacts DecodePicture(const std::vector<uint8_t> &data)
{
    PictureFacts facts;
    // At least the 8-byte header must be present before any field is read; bytes 4 to 7 of it are
    // never looked at.
    if (data.size() < 8)
        return {"shorter than its header"};
    facts.width = Int16At(data, 0);
    facts.height = Int16At(data, 2);
    // The column table begins at byte 8 with one 32-bit offset per column, so width 3 needs at
    // least 20 bytes and every column must start at byte 20 or later.
    if (facts.width <= 0 || facts.height <= 0 || data.size() < 8 + 4 * static_cast<size_t>(facts.width))
        return {"bad size or column table"};
    for (int x = 0; x < facts.width; x++)
    {
        int32_t start = Int32At(data, 8 + 4 * static_cast<size_t>(x));
        // Rejects starts that point back into the header or table, or past the end of the entry.
        if (start < 8 + 4 * facts.width || static_cast<size_t>(start) >= data.size())
            return {"column " + std::to_string(x) + " starts outside the entry"};
        size_t at = static_cast<size_t>(start);
        int posts = 0, lastRow = -1;
        for (;;)
        {
            if (at >= data.size())
                return {"column " + std::to_string(x) + " runs off the entry"};
            // A byte of 255 where a post would begin ends the column.
            if (data[at] == 255)
                break;
            // A post begins with its top row and its pixel count; a count byte missing at the end
            // of the entry reads as zero and so fails the next check.
            int row = data[at], count = at + 1 < data.size() ? data[at + 1] : 0;
            // Posts must go strictly downward without overlapping, hold at least one pixel and end
            // within the height: with height 16, a post at row 10 may hold at most 6 pixels.
            if (row <= lastRow || count == 0 || row + count > facts.height)
                return {"post outside the picture in column " + std::to_string(x)};
            lastRow = row + count - 1;
            // Each post takes four bytes beyond its pixels, so a 3-pixel post at offset 100 is
            // followed by the next post or the end byte at 107.
            at += 4 + static_cast<size_t>(count);
            posts++;
        }
        // The measured length leaves out the closing 255 byte; a column whose posts span 512 bytes
        // or more fails.
        if (at - static_cast<size_t>(start) >= ColumnLimit)
            return {"column " + std::to_string(x) + " longer than the decoder reads"};
        facts.mostPostsInAColumn = std::max(facts.mostPostsInAColumn, posts);
    }
    return facts;
}

}  // namespace

// Two separate runs into different file names must produce byte-identical files; the size check
// keeps two empty or near-empty outputs from passing as equal.
TEST(DemoArchive, SameCommandWritesTheSameBytes)
{
    ScratchFolder folder;
    ASSERT_EQ(RunMakeDemo("ONE.WAD"), 0);
    ASSERT_EQ(RunMakeDemo("TWO.WAD"), 0);
    std::vector<uint8_t> one = folder.Read("ONE.WAD"), two = folder.Read("TWO.WAD");
    EXPECT_GT(one.size(), 12u);
    EXPECT_TRUE(one == two) << "the two archives differ";
}

// An empty name leaves the command with no file argument, and a path through a missing folder
// cannot be written; either way the status must be nonzero, which the -1 RunMakeDemo gives for an
// abnormal exit also satisfies.
TEST(DemoArchive, MakerWithoutAFileNameFails)
{
    ScratchFolder folder;
    EXPECT_NE(RunMakeDemo(""), 0);
    EXPECT_NE(RunMakeDemo("NO/SUCH/FOLDER/VARN.WAD"), 0);
}

// Covers all 27 markers E1M1 to E3M9: each is empty and is followed by the ten lumps of
// LevelLumps, each non-empty and a whole number of records long.
TEST(DemoArchive, EveryLevelHasItsTenEntriesInOrder)
{
    const std::vector<DemoEntry> &entries = DemoEntries();
    for (int episode = 1; episode <= 3; episode++)
        for (int mission = 1; mission <= 9; mission++)
        {
            std::string marker = "E" + std::to_string(episode) + "M" + std::to_string(mission);
            int at = FindDemoEntry(marker);
            ASSERT_GE(at, 0) << marker;
            // The marker's tenth following entry must exist, so a marker at index 5 needs at least
            // 16 entries.
            ASSERT_LE(static_cast<size_t>(at) + 10, entries.size() - 1) << marker;
            EXPECT_TRUE(entries[static_cast<size_t>(at)].data.empty()) << marker;
            for (int k = 0; k < 10; k++)
            {
                const DemoEntry &lump = entries[static_cast<size_t>(at + 1 + k)];
                EXPECT_EQ(lump.name, LevelLumps[k]) << marker;
                size_t record = LevelRecordSizes[k];
                // A LINEDEFS entry of 70 bytes holds five 14-byte records, while one of 71 bytes
                // fails.
                EXPECT_EQ(lump.data.size() % record, 0u) << marker << " " << lump.name;
                EXPECT_FALSE(lump.data.empty()) << marker << " " << lump.name;
            }
        }
}

TEST(DemoArchive, NamesOutsideLevelsAreUnique)
{
    std::set<std::string> seen;
    const std::vector<DemoEntry> &entries = DemoEntries();
    for (size_t i = 0; i < entries.size(); i++)
    {
        if (IsLevelMarker(entries[i].name))
        {
            // Skips the marker's ten level lumps, whose names repeat in every level; with the
            // loop's own increment, the next name checked is the one after BLOCKMAP.
            i += 10;
            continue;
        }
        EXPECT_TRUE(seen.insert(entries[i].name).second) << entries[i].name << " appears twice";
    }
}

TEST(DemoArchive, MarkersComeInOrder)
{
    // Sprite markers come first, then the flat block with its two inner blocks nested in order.
    const char *const order[] = {"S_START", "S_END", "F_START", "F1_START", "F1_END", "F2_START", "F2_END", "F_END"};
    // Starting at -1 means a missing marker, found at -1, fails its ordering check.
    int previous = -1;
    for (const char *marker : order)
    {
        int at = FindDemoEntry(marker);
        EXPECT_GT(at, previous) << marker;
        // Markers must carry no data; the at < 0 test keeps a missing marker from being used as an
        // index.
        EXPECT_TRUE(at < 0 || DemoEntries()[static_cast<size_t>(at)].data.empty()) << marker;
        previous = at;
    }
}

TEST(DemoArchive, PaletteZeroGivesTheEditorColours)
{
    struct Case
    {
        int index;
        uint8_t r, g, b;
        const char *colour;
    };
    // Index and expected bytes for sixteen named colours in the first palette; each colour is
    // looked up at byte 3 × index.
    const Case cases[] = {
        {4, 255, 255, 255, "white"},       {202, 0, 0, 170, "blue"},          {118, 0, 170, 0, "green"},
        {194, 0, 170, 170, "cyan"},        {183, 170, 0, 0, "red"},           {253, 170, 0, 170, "magenta"},
        {144, 170, 85, 0, "brown"},        {88, 170, 170, 170, "light grey"}, {96, 85, 85, 85, "dark grey"},
        {197, 85, 85, 255, "light blue"},  {112, 85, 255, 85, "light green"}, {193, 85, 255, 255, "light cyan"},
        {176, 255, 85, 85, "light red"},   {250, 255, 85, 255, "light magenta"},
        {231, 255, 255, 85, "yellow"},     {0, 0, 0, 0, "black"},
    };
    const std::vector<uint8_t> &playpal = DemoEntries()[static_cast<size_t>(FindDemoEntry("PLAYPAL"))].data;
    ASSERT_EQ(playpal.size(), 14 * PaletteBytes);
    for (const Case &c : cases)
    {
        // Colour 4, for instance, occupies bytes 12, 13 and 14.
        size_t at = 3 * static_cast<size_t>(c.index);
        EXPECT_EQ(playpal[at], c.r) << c.colour;
        EXPECT_EQ(playpal[at + 1], c.g) << c.colour;
        EXPECT_EQ(playpal[at + 2], c.b) << c.colour;
    }
}

TEST(DemoArchive, TintedPalettesDifferFromPaletteZero)
{
    const std::vector<uint8_t> &playpal = DemoEntries()[static_cast<size_t>(FindDemoEntry("PLAYPAL"))].data;
    ASSERT_EQ(playpal.size(), 14 * PaletteBytes);
    std::vector<uint8_t> base(playpal.begin(), playpal.begin() + PaletteBytes);
    // Each of palettes 1 to 13 must differ from palette 0 in at least one byte; palette n spans
    // bytes 768n up to 768(n + 1) - 1.
    for (size_t n = 1; n < 14; n++)
    {
        std::vector<uint8_t> tinted(playpal.begin() + static_cast<long>(n * PaletteBytes),
                                    playpal.begin() + static_cast<long>((n + 1) * PaletteBytes));
        EXPECT_NE(tinted, base) << "palette " << n;
    }
}

TEST(DemoArchive, DefaultTexturesAndFlatsExist)
{
    std::set<std::string> textures;
    for (const char *list : {"TEXTURE1", "TEXTURE2"})
        for (const TextureRecord &t : ReadTextureList(list))
            textures.insert(t.name);
    // Names come from both lists, so each required texture may sit in either.
    for (const char *name : {"GRAY4", "GRAY1", "ICKWALL2", "BIGDOOR2", "DOORTRAK", "SHAWN2"})
        EXPECT_EQ(textures.count(name), 1u) << name;
    std::vector<std::string> flats = FlatNames();
    for (const char *name : {"FLOOR0_3", "FLAT18", "F_SKY1"})
        EXPECT_NE(std::find(flats.begin(), flats.end(), name), flats.end()) << name;
    // Beyond the named ones, at least 20 textures and 20 flats must exist.
    EXPECT_GE(textures.size(), 20u);
    EXPECT_GE(flats.size(), 20u);
}

TEST(DemoArchive, FlatsAreFullBlocks)
{
    for (const std::string &name : FlatNames())
        EXPECT_EQ(DemoEntries()[static_cast<size_t>(FindDemoEntry(name))].data.size(), FlatBytes) << name;
}

// Each texture needs a name unique across both lists, a positive size and at least one patch, and
// every patch index must fall inside PNAMES and name an entry present in the archive.
TEST(DemoArchive, EveryTexturePatchExistsAsAPicture)
{
    std::vector<std::string> pnames = PatchNameList();
    ASSERT_FALSE(pnames.empty());
    std::set<std::string> textureNames;
    for (const char *list : {"TEXTURE1", "TEXTURE2"})
        for (const TextureRecord &t : ReadTextureList(list))
        {
            EXPECT_TRUE(textureNames.insert(t.name).second) << t.name << " defined twice";
            EXPECT_GT(t.width, 0) << t.name;
            EXPECT_GT(t.height, 0) << t.name;
            EXPECT_FALSE(t.patches.empty()) << t.name;
            for (const TextureRecord::Placement &p : t.patches)
            {
                // These assertions end the test before an out-of-range index could reach pnames
                // below.
                ASSERT_GE(p.patch, 0) << t.name;
                ASSERT_LT(static_cast<size_t>(p.patch), pnames.size()) << t.name;
                EXPECT_GE(FindDemoEntry(pnames[static_cast<size_t>(p.patch)]), 0)
                    << t.name << " uses the missing patch " << pnames[static_cast<size_t>(p.patch)];
            }
        }
}

// The composition cases the texture preview must handle all occur in the demo archive.
TEST(DemoArchive, TexturesCoverTheCompositionCases)
{
    std::vector<std::string> pnames = PatchNameList();
    // Each flag turns true once any texture in either list shows that case, and the test needs all
    // four.
    bool severalPatches = false, widerThanAPatch = false, negativeOrigin = false, transparentGaps = false;
    for (const char *list : {"TEXTURE1", "TEXTURE2"})
        for (const TextureRecord &t : ReadTextureList(list))
        {
            severalPatches |= t.patches.size() > 1;
            for (const TextureRecord::Placement &p : t.patches)
            {
                negativeOrigin |= p.x < 0 || p.y < 0;
                int at = FindDemoEntry(pnames[static_cast<size_t>(p.patch)]);
                ASSERT_GE(at, 0);
                PictureFacts facts = DecodePicture(DemoEntries()[static_cast<size_t>(at)].data);
                // A texture counts as wider than a patch when its width exceeds the decoded width
                // of any one patch it places.
                widerThanAPatch |= t.width > facts.width;
                transparentGaps |= facts.mostPostsInAColumn > 1;
            }
        }
    EXPECT_TRUE(severalPatches);
    EXPECT_TRUE(widerThanAPatch);
    EXPECT_TRUE(negativeOrigin);
    EXPECT_TRUE(transparentGaps);
}

TEST(DemoArchive, PicturesDecodeWithinTheirEntries)
{
    // Every sprite is checked, then every patch PNAMES names.
    std::vector<std::string> pictures = NamesBetween("S_START", "S_END");
    for (const std::string &patch : PatchNameList())
        pictures.push_back(patch);
    for (const std::string &name : pictures)
    {
        int at = FindDemoEntry(name);
        ASSERT_GE(at, 0) << name;
        PictureFacts facts = DecodePicture(DemoEntries()[static_cast<size_t>(at)].data);
        EXPECT_EQ(facts.fault, "") << name;
    }
}

TEST(DemoArchive, SpritesAreNamedLikeTheGamesSprites)
{
    std::vector<std::string> sprites = NamesBetween("S_START", "S_END");
    // One for each of the 97 thing types the editor names.
    EXPECT_GE(sprites.size(), 97u);
    for (const std::string &name : sprites)
    {
        // Sprite, frame and rotation; a second frame and rotation name the same picture
        // mirrored ("PLAYA2A8").
        ASSERT_TRUE(name.size() == 6u || name.size() == 8u) << name;
        if (name.size() == 8u)
        {
            // In an eight-character name both halves use the same frame, and the mirrored rotation
            // is 6, 7 or 8.
            EXPECT_EQ(name[6], name[4]) << name;
            EXPECT_TRUE(name[7] >= '6' && name[7] <= '8') << name;
        }
        // The first four characters are capital letters or digits, followed by a frame letter A to
        // Z and a rotation digit 0 to 8.
        for (int i = 0; i < 4; i++)
            EXPECT_TRUE(isupper(static_cast<unsigned char>(name[static_cast<size_t>(i)])) ||
                        isdigit(static_cast<unsigned char>(name[static_cast<size_t>(i)])))
                << name;
        EXPECT_TRUE(name[4] >= 'A' && name[4] <= 'Z') << name;
        EXPECT_TRUE(name[5] >= '0' && name[5] <= '8') << name;
    }
}

// Help options exit with 0, while an unknown option, no argument or two arguments exit with 2;
// every case must print the usage line.
TEST(MakeDemo, AnswersHelpAndNeverTakesAnOptionForAFileName)
{
    ScratchFolder folder;
    const struct
    {
        std::vector<std::string> arguments;
        int status;
    } cases[] = {
        {{"-?"}, 0}, {{"-h"}, 0}, {{"--help"}, 0}, {{"-x"}, 2}, {{}, 2}, {{"A.WAD", "B.WAD"}, 2},
    };
    for (const auto &c : cases)
    {
        std::string described = c.arguments.empty() ? "(none)" : c.arguments[0];
        ZemRun run = RunProgram(ZEM_MAKEDEMO, c.arguments, "", true);
        EXPECT_EQ(run.status, c.status) << described;
        EXPECT_NE(run.output.find("Usage: makedemo FILE\n"), std::string::npos) << described << run.output;
        // Confirms that no argument, such as "-x" or "A.WAD", turned into a file in the scratch
        // folder.
        for (const std::string &argument : c.arguments)
            EXPECT_FALSE(folder.Exists(argument)) << argument;
    }
}
