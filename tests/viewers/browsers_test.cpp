// The wall texture, flat and sprite browsers on the headless screen, driven by scripts:
// where each box opens in each screen mode, what its preview shows, what it returns, and
// that it leaves the screen mode (and the editor's fake cursor) as it found them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "platform/screen.h"
#include "startup/options.h"
#include "support/png_read.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "viewers/browsers.h"
#include "viewers/pictures.h"
#include "viewers/preview_fixture.h"

namespace
{

// A main archive with two wall textures, two flats and three sprites, and entries of
// other kinds: a level marker, a palette, a sound, and an odd last entry.
std::vector<Lump> BrowserArchive()
{
    return {{"PLAYPAL", std::vector<uint8_t>(768 * 14, 3)},
            {"E1M1", {}},
            {"DSPISTOL", std::vector<uint8_t>{3, 0, 0x11, 0x2B, 0x10, 0, 0, 0, 128, 129, 130}},
            {"PWIDE", SolidPicture(80, 128, PatternA)},
            {"PNAMES", PatchNamesLump({"PWIDE"})},
            {"TEXTURE1", TextureLump({{"NARROW", 64, 128, {{0, 0, 0}}}, {"WIDE", 80, 100, {{0, 0, 0}}}})},
            {"S_START", {}},
            {"TROOA1", SolidPicture(20, 30, PatternA)},
            {"BOSSA1", SolidPicture(40, 50, PatternB)},
            {"ZOMBA1", SolidPicture(8, 8, PatternA)},
            {"S_END", {}},
            {"F_START", {}},
            {"FLOOR1", FlatLump(PatternA)},
            {"FLOOR2", FlatLump(PatternB)},
            {"F_END", {}},
            {"ODDLAST", {0x01, 0x00, 0x05}}};
}

const char *TextureNames[] = {"-", "NARROW", "WIDE"};
const char *FlatNamesList[] = {"FLOOR1", "FLOOR2"};
// Lists with a name of 8 characters, so that any entry's name can be typed in full.
const char *LongTextureNames[] = {"-", "BIGDOOR2", "NARROW", "WIDE"};
const char *LongFlatNames[] = {"FLOOR0_3", "FLOOR1", "FLOOR2"};

class Browsers : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        OpenMainArchive(BrowserArchive());
    }

    // Starts graphics again in another video mode.
    void UseVideoMode(int16_t mode)
    {
        screen.reset();
        screen = std::make_unique<DialogScreen>(mode);
    }
};

// The palette index at (x, y) of a screenshot.
int ShotPixel(const DecodedPng &png, int x, int y)
{
    return png.indices[static_cast<size_t>(y) * png.width + static_cast<size_t>(x)];
}

}  // namespace

TEST_F(Browsers, WallTexturesOpenWhereTheCallerSaysIn640x480AndTheModeStays)
{
    char name[9] = "NARROW";
    RunScripted("wait 20\nkey Enter", [&] {
        BrowseWallTextures(100, 50, "Choose a wall texture", 3, TextureNames, name);
    });
    EXPECT_STREQ(name, "NARROW");
    EXPECT_EQ(GraphicsColorMode, -2);
    EXPECT_EQ(Screen.width, 640);
    // The box is 448 x 148; the preview's top-left at (x + 185, y + 11), the size under
    // the entry field at (x + 14, y + 51).
    EXPECT_EQ(FirstMismatch(285, 61, 285 + 63, 61 + 127, PatternA), "");
    EXPECT_EQ(IndicesIn(285 + 64, 61, 285 + 255, 61 + 127), std::set<uint8_t>{0});
    EXPECT_TRUE(TextShownAt(114, 101, "64x128", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(113, 81, "NARROW", WHITE, BLACK));
    EXPECT_EQ(PixelAt(100 + 448, 50 + 148), IndexOf(DARKGRAY));  // the box's corner
}

TEST_F(Browsers, CancellingGivesAnEmptyNameAndAnEmptyListBeeps)
{
    char name[9] = "WIDE";
    RunScripted("key Esc", [&] { BrowseWallTextures(0, 30, "Choose a wall texture", 3, TextureNames, name); });
    EXPECT_STREQ(name, "");

    strcpy(name, "FLOOR1");
    RunScripted("", [&] { BrowseFlats(0, 30, "Choose a floor texture", 0, nullptr, name); });
    EXPECT_STREQ(name, "");
    EXPECT_EQ(BeepsHeard(), 1);
    EXPECT_EQ(GraphicsColorMode, -2);
}

TEST_F(Browsers, FlatsIn16ColoursSwitchTo320x200CentredAndComeBack)
{
    UseVideoMode(0);
    FakeCursor = 1;  // the editor's setting, which starting graphics again would clear
    char name[9] = "FLOOR2";
    std::string shot = folder.Path() + "/flat.png";
    RunScripted("wait 20\nsnap " + shot + "\nkey Up\nkey Enter", [&] {
        BrowseFlats(0, 30, "Choose a floor texture", 2, FlatNamesList, name);
    });
    EXPECT_STREQ(name, "FLOOR1");
    EXPECT_EQ(GraphicsColorMode, 2);
    EXPECT_EQ(Screen.width, 640);
    EXPECT_EQ(Screen.colors, 16);
    EXPECT_EQ(FakeCursor, 1);

    // The box, 264 x 85, centred in 320 x 200; the flat at (27 + 193, 57 + 11).
    DecodedPng png = DecodePng(folder.Read("flat.png"));
    ASSERT_EQ(png.width, 320u);
    ASSERT_EQ(png.height, 200u);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            ASSERT_EQ(ShotPixel(png, 220 + x, 68 + y), PatternB(x, y)) << x << ", " << y;
    EXPECT_EQ(ShotPixel(png, 27, 57), 4);  // the box's white corner (white is index 4)
}

TEST_F(Browsers, WallTexturesIn320x200GoToTheLeftEdgeAndAreCutAtTheScreen)
{
    UseVideoMode(1);
    char name[9] = "WIDE";
    std::string shot = folder.Path() + "/wall.png";
    RunScripted("wait 20\nsnap " + shot + "\nkey Enter", [&] {
        BrowseWallTextures(100, 100, "Choose a wall texture", 3, TextureNames, name);
    });
    EXPECT_STREQ(name, "WIDE");
    EXPECT_EQ(GraphicsColorMode, -1);
    // (0, -1): top (199 - 148) / 2 = 25; the preview from (185, 36) to the screen's edge.
    DecodedPng png = DecodePng(folder.Read("wall.png"));
    ASSERT_EQ(png.width, 320u);
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 80 && 185 + x < 320; x++)
            ASSERT_EQ(ShotPixel(png, 185 + x, 36 + y), PatternA(x, y)) << x << ", " << y;
}

TEST_F(Browsers, TypingAnyEntrysNameShowsACrossOrAPicture)
{
    // A level marker of no bytes, a palette, a sound, the last entry of the file, a
    // sprite, a flat and a name that is no entry, typed into each browser in turn. Each
    // list holds a name of 8 characters, so every name can be typed whole.
    std::vector<Lump> lumps = BrowserArchive();
    lumps.insert(lumps.begin() + 7, {"SARGB5B1", SolidPicture(8, 8, PatternB)});
    CloseAllWads();
    OpenMainArchive(lumps);
    for (const char *typed : {"E1M1", "PLAYPAL", "DSPISTOL", "ODDLAST", "TROOA1", "FLOOR1", "NOSUCH"})
    {
        std::string script = std::string("text ") + typed + "\nwait 20\nkey Esc";
        char name[9] = "";
        RunScripted(script, [&] { BrowseWallTextures(0, 30, "Choose a wall texture", 4, LongTextureNames, name); });
        RunScripted(script, [&] { BrowseFlats(0, 30, "Choose a floor texture", 3, LongFlatNames, name); });
        RunScripted(script, [] { BrowseSprites(-1, -1, "Sprite viewer", nullptr); });
        EXPECT_STREQ(name, "") << typed;
    }
    // The marker of no bytes in the sprite viewer's preview, at (0 + 8 * 8 + 113, 0 + 11):
    // the grey cross.
    RunScripted("text E1M1\nwait 20\nkey Esc", [] { BrowseSprites(0, 0, "Sprite viewer", nullptr); });
    std::vector<uint8_t> shown = Screen.pixels;
    ClearScreen();
    DrawGreyCross(177, 11, 177 + 255, 11 + 127);
    for (int y = 11; y <= 138; y++)
        for (int x = 177; x <= 432; x++)
            ASSERT_EQ(shown[static_cast<size_t>(y * 640 + x)], PixelAt(x, y)) << x << ", " << y;
}

TEST_F(Browsers, SpritesAreListedSortedFromTheFirstOne)
{
    // "Sprite viewer" is 13 characters: the text width is that of the names, 6, and the
    // box 6 * 8 + 110 + 10 + 256 = 424 wide, 148 high, centred in 640 x 480: (107, 165);
    // the preview at (107 + 161, 165 + 11).
    std::string first = folder.Path() + "/first.png", second = folder.Path() + "/second.png";
    RunScripted("wait 20\nsnap " + first + "\nkey Down\nwait 20\nsnap " + second + "\nkey Enter", [] {
        BrowseSprites(-1, -1, "Sprite viewer", nullptr);
    });
    EXPECT_EQ(GraphicsColorMode, -2);
    EXPECT_TRUE(TextShownAt(120, 196, "TROOA1", WHITE, BLACK));  // after Down: the second name
    EXPECT_TRUE(TextShownAt(217, 195, "TROOA1", BLACK, LIGHTGRAY));  // the list starts at it
    EXPECT_TRUE(TextShownAt(217, 205, "ZOMBA1", BLACK, LIGHTGRAY));
    DecodedPng png = DecodePng(folder.Read("first.png"));
    ASSERT_EQ(png.width, 640u);
    for (int y = 0; y < 50; y++)
        for (int x = 0; x < 40; x++)
            ASSERT_EQ(ShotPixel(png, 268 + x, 176 + y), PatternB(x, y)) << x << ", " << y;  // BOSSA1
    png = DecodePng(folder.Read("second.png"));
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 20; x++)
            ASSERT_EQ(ShotPixel(png, 268 + x, 176 + y), PatternA(x, y)) << x << ", " << y;  // TROOA1
    EXPECT_EQ(ShotPixel(png, 268 + 20, 176), 0);
}

TEST_F(Browsers, ANameThatIsNoSpriteIsShownGreyAndEnterBeepsUntilOneIsReached)
{
    RunScripted("wait 20\nkey Enter\nkey Tab\nwait 20\nkey Enter", [] {
        BrowseSprites(-1, -1, "Sprite viewer", "CACOA1LONGER");
    });
    EXPECT_EQ(BeepsHeard(), 1);
    EXPECT_TRUE(TextShownAt(120, 196, "TROOA1", WHITE, BLACK));  // Tab completed CACOA1 to TROOA1
}

TEST_F(Browsers, In16ColoursTheSpriteViewerStaysIn320x200AtTheLeftEdge)
{
    UseVideoMode(0);
    RunScripted("wait 20\nkey Esc", [] { BrowseSprites(-1, -1, "Sprite viewer", "ZOMBA1"); });
    EXPECT_EQ(GraphicsColorMode, -1);
    EXPECT_EQ(Screen.width, 320);
    // (0, -1): top 25; the preview at (161, 36).
    EXPECT_EQ(FirstMismatch(161, 36, 168, 43, PatternA), "");
    EXPECT_TRUE(TextShownAt(13, 56, "ZOMBA1", WHITE, BLACK));
}

TEST_F(Browsers, WithoutSpritesANoticeSaysSo)
{
    struct Case
    {
        std::vector<Lump> lumps;
        const char *second;
    };
    const Case cases[] = {
        {{{"PLAYPAL", std::vector<uint8_t>(768, 1)}, {"TROOA1", SolidPicture(2, 2, PatternA)}},
         "the master directory has no S_START entry."},
        {{{"TROOA1", SolidPicture(2, 2, PatternA)}, {"S_START", {}}}, "no entry follows S_START."},
        {{{"S_START", {}}, {"S_END", {}}, {"TROOA1", SolidPicture(2, 2, PatternA)}}, "no entry follows S_START."},
    };
    for (const Case &c : cases)
    {
        CloseAllWads();
        OpenMainArchive(c.lumps);
        ClearScreen();
        RunScripted("key Esc", [] { BrowseSprites(-1, -1, "Sprite viewer", nullptr); });
        EXPECT_EQ(GraphicsColorMode, -2);
        // The notice is as wide as its longer line (at least 30 characters), centred.
        int left = (639 - (8 * std::max<int>(30, static_cast<int>(strlen(c.second))) + 22)) / 2;
        EXPECT_TRUE(TextShownAt(left + 10, 221, "No sprites were found:", WHITE, LIGHTGRAY)) << c.second;
        EXPECT_TRUE(TextShownAt(left + 10, 231, c.second, WHITE, LIGHTGRAY)) << c.second;
    }
}
