// Wall textures: records found in "TEXTURE1" before "TEXTURE2" and without regard to case,
// their size, and their composition from the patches of "PNAMES", cut to the texture and
// to the preview; malformed records are skipped without a read outside their entry.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "viewers/preview_fixture.h"
#include "viewers/textures.h"

namespace
{

// The texture browser's preview rectangle on the 640x480 screen with the box at (0, 0).
constexpr int16_t X1 = 185, Y1 = 11, X2 = X1 + 255, Y2 = Y1 + 127;

// A picture with holes: columns 0-15 opaque only in rows 4-7.
std::vector<uint8_t> BarPicture()
{
    std::vector<Column> columns(16, Column{{4, std::vector<uint8_t>(4, 200)}});
    return PictureLump(16, columns);
}

// The archive of most tests: patches "PWIDE" (80x128), "PSMALL" (64x64) and "PBAR", with
// "PNAMES" listing them (one in lower case), and the two texture entries.
std::vector<Lump> TextureArchive(const std::vector<TextureSpec> &texture1, const std::vector<TextureSpec> &texture2)
{
    return {{"PWIDE", SolidPicture(80, 128, PatternA)},
            {"PSMALL", SolidPicture(64, 64, PatternB)},
            {"PBAR", BarPicture()},
            {"PNAMES", PatchNamesLump({"PWIDE", "psmall", "PBAR"})},
            {"TEXTURE1", TextureLump(texture1)},
            {"TEXTURE2", TextureLump(texture2)}};
}

constexpr int Wide = 0, Small = 1, Bar = 2;

using TextureCompose = PreviewTest;

int Black(int, int)
{
    return 0;
}

}  // namespace

TEST_F(TextureCompose, ANarrowTextureFillsOnlyItsOwnWidthAndShowsItsSize)
{
    // 64 wide but its patch is 80: columns 64-79 of the patch lie outside the texture.
    OpenMainArchive(TextureArchive({{"NARROW", 64, 128, {{0, 0, Wide}}}}, {}));
    ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "NARROW"); });
    EXPECT_EQ(FirstMismatch(X1, Y1, X1 + 63, Y2, PatternA), "");
    EXPECT_EQ(FirstMismatch(X1 + 64, Y1, X2, Y2, Black), "");
    EXPECT_TRUE(TextShownAt(X1 - 171, Y1 + 40, "64x128", BLACK, LIGHTGRAY));
    EXPECT_EQ(IndicesIn(X1 - 171, Y1 + 48, X1 - 110, Y1 + 50), std::set<uint8_t>{IndexOf(LIGHTGRAY)});
}

TEST_F(TextureCompose, APatchLeftOfTheTextureLosesItsFirstColumns)
{
    OpenMainArchive(TextureArchive({{"SHIFTED", 64, 64, {{-8, 0, Small}}}}, {}));
    ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "SHIFTED"); });
    EXPECT_EQ(FirstMismatch(X1, Y1, X1 + 55, Y1 + 63, [](int x, int y) { return PatternB(x + 8, y); }), "");
    EXPECT_EQ(FirstMismatch(X1 + 56, Y1, X2, Y2, Black), "");
    EXPECT_EQ(FirstMismatch(X1, Y1 + 64, X2, Y2, Black), "");
}

TEST_F(TextureCompose, LaterPatchesCoverEarlierOnesWhereTheyAreOpaque)
{
    OpenMainArchive(TextureArchive({{"LAYERS", 64, 64, {{0, 0, Small}, {8, 10, Bar}}}}, {}));
    ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "LAYERS"); });
    EXPECT_EQ(FirstMismatch(X1, Y1, X1 + 63, Y1 + 63, [](int x, int y) {
                  bool bar = x >= 8 && x < 24 && y >= 14 && y < 18;
                  return bar ? 200 : PatternB(x, y);
              }),
              "");
}

TEST_F(TextureCompose, ATextureLargerThanThePreviewIsCutAtItsEdges)
{
    OpenMainArchive(TextureArchive({{"HUGE", 400, 300, {{0, 0, Wide}, {80, 0, Wide}, {160, 0, Wide},
                                                        {240, 0, Wide}, {0, 128, Wide}}}},
                                   {}));
    ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "HUGE"); });
    EXPECT_EQ(FirstMismatch(X1, Y1, X2, Y2, [](int x, int y) { return PatternA(x % 80, y); }), "");
    EXPECT_EQ(FirstMismatch(X2 + 1, Y1, X2 + 60, Y2 + 40, Black), "");
    EXPECT_EQ(FirstMismatch(X1, Y2 + 1, X2, Y2 + 40, Black), "");
    EXPECT_TRUE(TextShownAt(X1 - 171, Y1 + 40, "400x300", BLACK, LIGHTGRAY));
}

TEST_F(TextureCompose, SizesComeFromTexture1FirstWhateverTheCase)
{
    OpenMainArchive(TextureArchive(
        {{"BOTH", 64, 128, {}}, {"ZEROWIDE", 0, 128, {}}, {"FLAT", 64, 0, {}}, {"LONGNAME", 24, 8, {}}},
        {{"BOTH", 128, 64, {}}, {"ONLY2", 32, 16, {}}, {"ZEROWIDE", 16, 16, {}}}));
    struct Case
    {
        const char *name;
        int16_t width, height;
    };
    const Case cases[] = {
        {"BOTH", 64, 128},     {"both", 64, 128},    {"Only2", 32, 16},   {"NOSUCH", -1, -1},
        {"ZEROWIDE", 16, 16},  // the record of width 0 counts as absent; TEXTURE2 has one
        {"FLAT", -1, -1},      {"LONGNAME", 24, 8},  {"longnamex", 24, 8},  // at most 8 characters
    };
    for (const Case &c : cases)
    {
        int16_t width = 0, height = 0;
        GetWallTextureSize(&width, &height, c.name);
        EXPECT_EQ(width, c.width) << c.name;
        EXPECT_EQ(height, c.height) << c.name;
    }
}

TEST_F(TextureCompose, AMissingTextureShowsOnlyTheClearedSizeField)
{
    OpenMainArchive(TextureArchive({{"GOOD", 64, 64, {{0, 0, Small}}}}, {}));
    FillScreen(WHITE);
    TexturePreview(X1, Y1, X2, Y2, "NOSUCH");
    EXPECT_EQ(IndicesIn(X1 - 171, Y1 + 40, X1 - 110, Y1 + 50), std::set<uint8_t>{IndexOf(LIGHTGRAY)});
    EXPECT_EQ(IndicesIn(X1, Y1, X2, Y2), std::set<uint8_t>{IndexOf(WHITE)});
}

TEST_F(TextureCompose, MalformedRecordsAreSkippedAndTheRestIsFound)
{
    // TEXTURE1 lists "FIRST" (bad in each case below) and then "SECOND"; TEXTURE2 has a
    // good "FIRST" of 16x16. Offsets: count at 0, record offsets at 4 and 8, records at 12
    // ("FIRST", 22 + 10 bytes) and 44 ("SECOND", 22 bytes).
    const std::vector<uint8_t> good = TextureLump({{"FIRST", 64, 64, {{0, 0, Small}}}, {"SECOND", 8, 8, {}}});
    const int32_t size = static_cast<int32_t>(good.size());
    auto with = [&](size_t at, int32_t value, bool wide) {
        std::vector<uint8_t> bytes = good;
        wide ? SetInt32(bytes, at, value) : SetInt16(bytes, at, value);
        return bytes;
    };
    struct Case
    {
        const char *what;
        std::vector<uint8_t> texture1;
        int16_t firstWidth, secondWidth;  // -1: not found
    };
    std::vector<uint8_t> cut = good;
    cut.resize(44 + 21);  // SECOND's header passes the end
    const Case cases[] = {
        {"well formed", good, 64, 8},
        {"a count larger than the entry can hold", with(0, 100000, true), 64, 8},
        {"a negative count", with(0, -2, true), 16, -1},
        {"a count of one", with(0, 1, true), 64, -1},
        {"a record offset below 0", with(4, -12, true), 16, 8},
        {"a record offset past the end", with(4, size, true), 16, 8},
        {"a record whose header passes the end", with(4, size - 21, true), 16, 8},
        {"a patch list that passes the end", with(12 + 20, 4, false), 16, 8},
        {"a negative patch count", with(12 + 20, -1, false), 16, 8},
        {"a cut entry", cut, 64, -1},
        {"an entry of 3 bytes", {1, 0, 0}, 16, -1},
    };
    for (const Case &c : cases)
    {
        CloseAllWads();
        OpenMainArchive({{"PSMALL", SolidPicture(64, 64, PatternB)},
                         {"PNAMES", PatchNamesLump({"PSMALL"})},
                         {"TEXTURE1", c.texture1},
                         {"TEXTURE2", TextureLump({{"FIRST", 16, 16, {}}})}});
        int16_t width, height;
        GetWallTextureSize(&width, &height, "FIRST");
        EXPECT_EQ(width, c.firstWidth) << c.what;
        GetWallTextureSize(&width, &height, "SECOND");
        EXPECT_EQ(width, c.secondWidth) << c.what;
        ScreenAfter([] {
            TexturePreview(X1, Y1, X2, Y2, "FIRST");
            TexturePreview(X1, Y1, X2, Y2, "SECOND");
        });
    }
}

TEST_F(TextureCompose, PatchNumbersOutsidePnamesDrawNothing)
{
    OpenMainArchive(TextureArchive({{"ODD", 64, 64, {{0, 0, 3}, {0, 0, -1}, {0, 0, 32767}, {0, 0, Small}}}}, {}));
    ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "ODD"); });
    EXPECT_EQ(FirstMismatch(X1, Y1, X1 + 63, Y1 + 63, PatternB), "");
}

TEST_F(TextureCompose, PatchNamesAreTakenInUpperCaseAndAMissingPatchIsACross)
{
    // "psmall" in PNAMES finds the entry PSMALL; "NOPATCH" is in PNAMES but no entry.
    OpenMainArchive({{"PSMALL", SolidPicture(64, 64, PatternB)},
                     {"PNAMES", PatchNamesLump({"psmall", "NOPATCH"})},
                     {"TEXTURE1", TextureLump({{"LOWER", 64, 64, {{0, 0, 0}}}, {"GONE", 64, 64, {{0, 0, 1}}}})}});
    ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "LOWER"); });
    EXPECT_EQ(FirstMismatch(X1, Y1, X1 + 63, Y1 + 63, PatternB), "");

    std::vector<uint8_t> gone = ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "GONE"); });
    std::vector<uint8_t> cross = ScreenAfter([] {
        SetColor(LIGHTGRAY);
        DrawScreenBox(X1 - 171, Y1 + 40, X1 - 110, Y1 + 50);
        SetColor(BLACK);
        DrawScreenText(X1 - 171, Y1 + 40, "64x64");
        DrawGreyCross(X1, Y1, X1 + 63, Y1 + 63);
    });
    EXPECT_TRUE(gone == cross);
}

TEST_F(TextureCompose, WithoutPnamesOnlyTheSizeIsShown)
{
    OpenMainArchive({{"PSMALL", SolidPicture(64, 64, PatternB)},
                     {"TEXTURE2", TextureLump({{"NONAMES", 64, 64, {{0, 0, 0}}}})}});
    ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "NONAMES"); });
    EXPECT_TRUE(TextShownAt(X1 - 171, Y1 + 40, "64x64", BLACK, LIGHTGRAY));
    EXPECT_EQ(IndicesIn(X1, Y1, X2, Y2), std::set<uint8_t>{0});
}

TEST_F(TextureCompose, AWaitingKeyStopsTheCompositionAtTheNextPatch)
{
    // Each preview looks at the keyboard before it starts, after the size, and before
    // every patch: the key arrives at the look before the patch numbered `drawn`.
    OpenMainArchive(TextureArchive({{"TWO", 64, 64, {{0, 0, Small}, {8, 10, Bar}}}}, {}));
    struct Case
    {
        const char *script;
        bool size, small, bar;
    };
    const Case cases[] = {
        {"key a", false, false, false},
        {"wait 1\nkey a", true, false, false},
        {"wait 2\nkey a", true, false, false},
        {"wait 3\nkey a", true, true, false},
        {"wait 4\nkey a", true, true, true},
    };
    for (const Case &c : cases)
    {
        UseScript(c.script);
        ScreenAfter([] { TexturePreview(X1, Y1, X2, Y2, "TWO"); });
        EXPECT_EQ(TextShownAt(X1 - 171, Y1 + 40, "64x64", BLACK, LIGHTGRAY), c.size) << c.script;
        EXPECT_EQ(PixelAt(X1, Y1), c.small ? PatternB(0, 0) : 0) << c.script;
        EXPECT_EQ(PixelAt(X1 + 8, Y1 + 14), c.bar ? 200 : c.small ? PatternB(8, 14) : 0) << c.script;
        EXPECT_EQ(ReadKey() & 0xFF, 'a');
    }
}
