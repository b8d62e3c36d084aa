// The graphics layer: mode switching, colours, the numeric helpers and the screen
// primitives, checked on the headless framebuffer.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "editor/view.h"
#include "support/fatal.h"
#include "support/scratch.h"
#include "ui/headless.h"
#include "wadwrite.h"
#include "wad/wad.h"

namespace
{
// Palette indices of the colour numbers in 256-colour modes.
constexpr int GameWhite = 4, GameLightGray = 88, GameDarkGray = 96, GameLightGreen = 112, GameYellow = 231,
              GameMagenta = 253;
}  // namespace

// The expected angles are in 65536ths of a turn counted from +x toward +y, so a quarter turn is
// 16384 and a half turn 32768. The table fixes the exact values returned, so any change in
// rounding on the diagonals or at three quarters shows here. (0, 0) has no direction and is
// expected to give 0, and (-32768, 0) uses the most negative int16_t.
TEST(ComputeAngle, GivesTheDirectionIn65536thsOfATurn)
{
    struct Case
    {
        int16_t dx, dy;
        uint16_t angle;
    };
    const Case cases[] = {{1, 0, 0},         {0, 1, 16384},     {-1, 0, 32768}, {0, -1, 49153},
                          {1, 1, 8192},      {-1, -1, 40961},   {1, -1, 57345}, {3, 4, 9672},
                          {0, 0, 0},         {-32768, 0, 32768}};
    for (const Case &c : cases)
        EXPECT_EQ(ComputeAngle(c.dx, c.dy), c.angle) << "(" << c.dx << ", " << c.dy << ")";
}

// (1, 2) has a length of about 2.236 and gives 2. (-32768, -32768) has a length of about 46340.95,
// which rounds to 46341. That is more than an int16_t holds but fits the uint16_t of the table.
TEST(ComputeDistance, RoundsTheLengthToTheNearestUnit)
{
    struct Case
    {
        int16_t dx, dy;
        uint16_t distance;
    };
    const Case cases[] = {{3, 4, 5}, {1, 1, 1}, {0, 0, 0}, {-3, -4, 5}, {1, 2, 2}, {-32768, -32768, 46341}};
    for (const Case &c : cases)
        EXPECT_EQ(ComputeDistance(c.dx, c.dy), c.distance) << "(" << c.dx << ", " << c.dy << ")";
}

// The quarter-turn and half-turn cases fix the exact truncated results, so a change in how the
// rotation is computed or rounded shows here. A zero vector stays zero under any angle and factor,
// and (10, 0) at factor 0.5 becomes (5, 0).
TEST(RotateAndScaleCoords, RotatesAboutTheOriginAndTruncatesTowardZero)
{
    struct Case
    {
        int16_t x, y;
        double angle, factor;
        int16_t wantX, wantY;
    };
    const double pi = std::acos(-1.0);
    const Case cases[] = {{3, 4, 0.0, 1.0, 3, 4},    {3, 4, pi / 2, 1.0, -3, 3}, {3, 4, pi, 1.0, -2, -3},
                          {10, 0, 0.0, 0.5, 5, 0},   {0, 0, 1.0, 3.0, 0, 0}};
    for (const Case &c : cases)
    {
        int16_t x = c.x, y = c.y;
        RotateAndScaleCoords(&x, &y, c.angle, c.factor);
        EXPECT_EQ(x, c.wantX) << "(" << c.x << ", " << c.y << ") by " << c.angle;
        EXPECT_EQ(y, c.wantY) << "(" << c.x << ", " << c.y << ") by " << c.angle;
    }
}

using GraphicsModes = HeadlessScreen;

// Each mode is started and stopped in turn within one test. The centre is half the maximum,
// truncated, so 639 / 2 gives 319. Colour mode 2 marks the 16-colour mode 0, the negative values
// mark the 256-colour modes, and after StopGraphics the colour mode must drop back to 0.
TEST_F(GraphicsModes, EachRowOfTheTableSetsItsSizeAndColourMode)
{
    struct Case
    {
        int16_t mode;
        int16_t maxX, maxY, centerX, centerY, colorMode;
    };
    const Case cases[] = {{0, 639, 479, 319, 239, 2},  {1, 319, 199, 159, 99, -1}, {2, 639, 479, 319, 239, -2},
                          {3, 799, 599, 399, 299, -3}, {4, 1023, 767, 511, 383, -4}};
    for (const Case &c : cases)
    {
        Start(c.mode);
        EXPECT_EQ(ScreenMaxX, c.maxX) << "mode " << c.mode;
        EXPECT_EQ(ScreenMaxY, c.maxY) << "mode " << c.mode;
        EXPECT_EQ(ScreenCenterX, c.centerX) << "mode " << c.mode;
        EXPECT_EQ(ScreenCenterY, c.centerY) << "mode " << c.mode;
        EXPECT_EQ(GraphicsColorMode, c.colorMode) << "mode " << c.mode;
        StopGraphics();
        EXPECT_EQ(GraphicsColorMode, 0);
    }
}

// Mode 5 lies past the table and -1 lies before it. Both are rewritten to mode 0, which is 640x480
// in 16 colours.
TEST_F(GraphicsModes, VideoModeOutsideTheTableFallsBackTo16Colours)
{
    for (int16_t mode : {int16_t{5}, int16_t{-1}})
    {
        Start(mode);
        EXPECT_EQ(VideoMode, 0);
        EXPECT_EQ(GraphicsColorMode, 2);
        EXPECT_EQ(Screen.colors, 16);
        EXPECT_EQ(ScreenMaxX, 639);
        StopGraphics();
    }
}

// FakeCursor is set first so that the test sees StartGraphics reset it. Stdout is captured so the
// announcement can be compared exactly, newline included.
TEST_F(GraphicsModes, StartGraphicsAnnouncesTheSwitchAndClearsTheFakeCursor)
{
    FakeCursor = 1;
    VideoMode = 2;
    testing::internal::CaptureStdout();
    StartGraphics();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Switching to graphics mode...\n");
    EXPECT_EQ(FakeCursor, 0);
}

// ZEM_VIDEO is unset so that headless mode is not chosen, and both display variables are cleared
// so no display can be found. Their values are saved first and put back at the end. EXPECT does
// not leave the test early, so the restore runs even when a check fails, and later tests in the
// same process keep their display.
TEST_F(GraphicsModes, WithoutADisplayStartGraphicsIsAGraphicsError)
{
    unsetenv("ZEM_VIDEO");
    const char *display = getenv("DISPLAY");
    const char *wayland = getenv("WAYLAND_DISPLAY");
    std::string savedDisplay = display ? display : "", savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    VideoMode = 2;
    std::string message = FatalMessageOf([] { StartGraphics(); });
    EXPECT_TRUE(message.starts_with("graphics error: no display")) << message;
    EXPECT_EQ(GraphicsColorMode, 0);
    if (display)
        setenv("DISPLAY", savedDisplay.c_str(), 1);
    if (wayland)
        setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
}

// From 16-colour mode 0, EnterPictureMode returns 1 after switching to 320x200 in 256 colours, and
// 0 when the screen already has 256 colours. LeavePictureMode returns 1 when it takes the screen
// back to mode 0, and 0 when there is nothing to leave. Only one announcement appears in stdout
// across the enter and the leave.
TEST_F(GraphicsModes, PictureModeSwitchesFrom16ColoursTo320x200AndBack)
{
    Start(0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(EnterPictureMode(), 1);
    EXPECT_EQ(GraphicsColorMode, -1);
    EXPECT_EQ(Screen.colors, 256);
    EXPECT_EQ(ScreenMaxX, 319);
    EXPECT_EQ(ScreenMaxY, 199);
    EXPECT_EQ(ScreenCenterX, 159);
    EXPECT_EQ(EnterPictureMode(), 0);  // already 256 colours
    EXPECT_EQ(LeavePictureMode(), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Switching to graphics mode...\n");
    EXPECT_EQ(GraphicsColorMode, 2);
    EXPECT_EQ(ScreenMaxX, 639);
    EXPECT_EQ(MousePresent, 1);
    int16_t x = 0, y = 0, buttons = 0;
    // Headless, a mouse poll reads the script, so one wait line is given for GetMouseState to use
    // up. The poll then shows that the mouse was set up again at the centre of the 640x480 screen.
    SetInputScriptText("wait 1\n");
    GetMouseState(&x, &y, &buttons);  // the mouse starts again at the centre
    EXPECT_EQ(x, 319);
    EXPECT_EQ(y, 239);
    EXPECT_EQ(LeavePictureMode(), 0);
}

// With graphics off nothing switches and the colour mode stays 0. Mode 3 already has 256 colours
// (colour mode -3), so it is left at 800x600.
TEST_F(GraphicsModes, PictureModeIsNotEnteredFrom256ColoursOrWithGraphicsOff)
{
    EXPECT_EQ(EnterPictureMode(), 0);
    EXPECT_EQ(GraphicsColorMode, 0);
    Start(3);
    EXPECT_EQ(EnterPictureMode(), 0);
    EXPECT_EQ(GraphicsColorMode, -3);
    EXPECT_EQ(ScreenMaxX, 799);
}

TEST_F(GraphicsModes, TranslateColorMapsTheSixteenColoursInto256ColourModes)
{
    // expected[c] is the palette index that colour number c is drawn with in every 256-colour
    // mode. Numbers outside 0 to 15, such as 16 or -3, come back unchanged. In mode 0, and with
    // graphics off, each colour number is its own index.
    const int16_t expected[16] = {0, 202, 118, 194, 183, 253, 144, 88, 96, 197, 112, 193, 176, 250, 231, 4};
    for (int16_t mode = 1; mode <= 4; ++mode)
    {
        Start(mode);
        for (int16_t c = 0; c < 16; ++c)
            EXPECT_EQ(TranslateColor(c), expected[c]) << "colour " << c << " in mode " << mode;
        EXPECT_EQ(TranslateColor(16), 16);
        EXPECT_EQ(TranslateColor(-3), -3);
        StopGraphics();
    }
    Start(0);
    EXPECT_EQ(TranslateColor(0), 0);
    EXPECT_EQ(TranslateColor(15), 15);
    StopGraphics();
    EXPECT_EQ(TranslateColor(15), 15);  // graphics off
}

// StopGraphics empties the framebuffer, and none of these calls may bring it back or write into
// it. Checking that pixels is still empty covers all four calls.
TEST_F(GraphicsModes, DrawingAfterGraphicsStoppedDoesNothing)
{
    Start(2);
    StopGraphics();
    SetColor(WHITE);
    DrawScreenBox(0, 0, 100, 100);
    DrawScreenLine(0, 0, 100, 100);
    DrawScreenText(0, 0, "text");
    ClearScreen();
    EXPECT_TRUE(Screen.pixels.empty());
}

// Palettes of the "PLAYPAL" fixtures: palette p gives index i the colour (i, p, 255 - i).
static std::vector<uint8_t> Palettes(int count)
{
    // Each palette is 256 entries of three bytes, 768 bytes in all, so count palettes give count *
    // 768 bytes. Entry 10 of palette 13 is (10, 13, 245), which the tests read back.
    std::vector<uint8_t> bytes;
    for (int p = 0; p < count; ++p)
        for (int i = 0; i < 256; ++i)
        {
            bytes.push_back(static_cast<uint8_t>(i));
            bytes.push_back(static_cast<uint8_t>(p));
            bytes.push_back(static_cast<uint8_t>(255 - i));
        }
    return bytes;
}

// Starting graphics loads palette 0 of PLAYPAL, so index 10 shows (10, 0, 245).
// LoadGamePalette(13) switches to the last of the 14 palettes. 14 lies outside them and leaves
// palette 13 in place. The wad is closed at the end so the next test opens its own.
TEST_F(GraphicsModes, GamePaletteComesFromPlaypal)
{
    ScratchFolder folder;
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"PLAYPAL", Palettes(14)}}));
    OpenMainWad("MAIN.WAD");
    Start(2);
    EXPECT_EQ(Screen.palette[10][0], 10);
    EXPECT_EQ(Screen.palette[10][1], 0);
    EXPECT_EQ(Screen.palette[10][2], 245);
    LoadGamePalette(13);
    EXPECT_EQ(Screen.palette[10][1], 13);
    LoadGamePalette(14);  // outside 0 to 13: unchanged
    EXPECT_EQ(Screen.palette[10][1], 13);
    StopGraphics();
    CloseAllWads();
}

TEST_F(GraphicsModes, ShortOrMissingPlaypalKeepsTheDefaultPalette)
{
    ScratchFolder folder;
    std::vector<uint8_t> oneAndAHalf = Palettes(1);
    // The lump holds 768 + 300 bytes: palette 0 whole, then only the first 300 bytes of palette 1,
    // padded with 7s.
    oneAndAHalf.resize(768 + 300, 7);
    folder.Write("MAIN.WAD", BuildWadImage("IWAD", {{"PLAYPAL", oneAndAHalf}}));
    OpenMainWad("MAIN.WAD");
    Start(2);
    EXPECT_EQ(Screen.palette[10][2], 245);  // palette 0 is whole
    // Loading the short palette 1 leaves blue at index 10 at 245, as palette 0 set it.
    LoadGamePalette(1);                     // palette 1 is cut short
    EXPECT_EQ(Screen.palette[10][2], 245);
    StopGraphics();
    CloseAllWads();

    // The one-byte OTHER lump keeps the wad from being empty while it has no PLAYPAL, so the
    // built-in palette is used.
    folder.Write("EMPTY.WAD", BuildWadImage("IWAD", {{"OTHER", {1}}}));
    OpenMainWad("EMPTY.WAD");
    Start(2);
    // The default palette shows the translated colour numbers in their PC colours.
    EXPECT_EQ(Screen.palette[GameWhite][0], 255);
    EXPECT_EQ(Screen.palette[GameYellow][2], 0x55);
    StopGraphics();
    CloseAllWads();
}

using ScreenPrimitives = HeadlessScreen;

// The border is two pixels thick. It is white on the outer and inner top and left lines, dark grey
// on the outer and inner bottom and right lines, and light grey inside from (102, 102) to (198,
// 148). The left column is white down to y 149 while row 150 is dark grey, so the bottom edge owns
// that corner. After drawing, the current colour is black.
TEST_F(ScreenPrimitives, RaisedBoxBordersAtTheirCoordinates)
{
    Start(2);
    DrawRaisedBox(100, 100, 200, 150);
    struct Probe
    {
        int x, y, index;
    };
    const Probe probes[] = {
        {100, 100, GameWhite},     {150, 100, GameWhite},     {100, 150 - 1, GameWhite},  // outer top and left
        {101, 101, GameWhite},     {150, 101, GameWhite},     {101, 120, GameWhite},      // inner top and left
        {150, 150, GameDarkGray},  {200, 120, GameDarkGray},  {200, 150, GameDarkGray},   // outer bottom and right
        {150, 149, GameDarkGray},  {199, 120, GameDarkGray},                              // inner bottom and right
        {150, 120, GameLightGray}, {102, 102, GameLightGray}, {198, 148, GameLightGray},  // inside
        {99, 100, 0},              {201, 150, 0},             {150, 151, 0}};             // outside
    for (const Probe &p : probes)
        EXPECT_EQ(Pixel(p.x, p.y), p.index) << "(" << p.x << ", " << p.y << ")";
    EXPECT_EQ(Screen.color, 0);  // left black
}

TEST_F(ScreenPrimitives, SmallRaisedBoxHasASingleLineBorder)
{
    Start(2);
    // At only 20 pixels wide, this box gets one border line on each side. Columns 11 and 29, where
    // a wider box has its inner border, are already light grey inside.
    DrawRaisedBox(10, 10, 30, 60);  // 20 pixels wide
    EXPECT_EQ(Pixel(11, 30), GameLightGray);
    EXPECT_EQ(Pixel(29, 30), GameLightGray);
    EXPECT_EQ(Pixel(10, 30), GameWhite);
    EXPECT_EQ(Pixel(30, 30), GameDarkGray);
}

TEST_F(ScreenPrimitives, SunkenBoxIsBlackInsideWithWhiteBottomRight)
{
    // The blue backdrop shows which pixels the sunken box covers: exactly 100..200 by 100..150,
    // and nothing outside. 202 matches entry 1 of the translation table in the mode test above.
    Start(2);
    SetColor(BLUE);
    DrawScreenBox(0, 0, 300, 300);
    DrawSunkenBox(100, 100, 200, 150);
    struct Probe
    {
        int x, y, index;
    };
    const int GameBlue = 202;
    // The border is dark grey at the top and left and white at the bottom and right, two lines
    // thick, and the interior is black. At the top-right corner (200, 100) the top edge wins, so
    // that pixel is dark grey although the right edge is white.
    const Probe probes[] = {
        {150, 120, 0},            {102, 102, 0},            {198, 148, 0},             // inside
        {100, 120, GameDarkGray}, {150, 100, GameDarkGray}, {100, 100, GameDarkGray},  // outer top and left
        {101, 120, GameDarkGray}, {150, 101, GameDarkGray}, {101, 148, GameDarkGray},  // inner top and left
        {150, 150, GameWhite},    {200, 120, GameWhite},    {200, 150, GameWhite},     // outer bottom and right
        {150, 149, GameWhite},    {199, 120, GameWhite},    {200, 100, GameDarkGray},  // inner; top owns its end
        {99, 120, GameBlue},      {201, 120, GameBlue},     {150, 151, GameBlue}};     // outside
    for (const Probe &p : probes)
        EXPECT_EQ(Pixel(p.x, p.y), p.index) << "(" << p.x << ", " << p.y << ")";
    EXPECT_EQ(Screen.color, GameWhite);  // left white
}

// In mode 0 colour numbers are their own indices, so RED is compared directly. The corners are
// given in reverse and both are filled: 11 columns (10 to 20) by 6 rows (5 to 10) make 66 lit
// pixels, with nothing at column 21 or row 11.
TEST_F(ScreenPrimitives, ScreenBoxIncludesBothCorners)
{
    Start(0);
    SetColor(RED);
    DrawScreenBox(20, 10, 10, 5);  // corners in any order
    EXPECT_EQ(Pixel(10, 5), RED);
    EXPECT_EQ(Pixel(20, 10), RED);
    EXPECT_EQ(Pixel(21, 10), 0);
    EXPECT_EQ(Pixel(20, 11), 0);
    EXPECT_EQ(CountLit(), 11 * 6);
}

// The bar spans columns 10 to 110, and green fills row 25 from column 11 up to lastGreen. The
// fraction is held to 0..1: -0.5 and 0 both leave one green column at 11, 0.5 reaches 60, and 1
// and 7 both reach 109. Column 110 and row 20 stay black because the frame is drawn by the caller.
TEST_F(ScreenPrimitives, MeterBarFillsThePartDoneInLightGreen)
{
    Start(2);
    struct Case
    {
        float fraction;
        int lastGreen;  // x of the last green pixel, bar from 10 to 110
    };
    const Case cases[] = {{-0.5f, 11}, {0.0f, 11}, {0.5f, 60}, {1.0f, 109}, {7.0f, 109}};
    for (const Case &c : cases)
    {
        ClearScreen();
        DrawMeterBar(10, 20, 110, 30, c.fraction);
        EXPECT_EQ(Pixel(c.lastGreen, 25), GameLightGreen) << c.fraction;
        if (c.lastGreen < 109)
        {
            EXPECT_EQ(Pixel(c.lastGreen + 1, 25), 0) << c.fraction;
        }
        EXPECT_EQ(Pixel(110, 25), 0) << c.fraction;  // the frame is the caller's
        EXPECT_EQ(Pixel(11, 20), 0) << c.fraction;
    }
}

// Each call sets the next text position to its x and 10 pixels below its y. An x of -1 keeps the
// previous x, and a y of -1 uses that next line. "B" and "C" therefore go to rows 30 and 40,
// leaving 50. "D" takes x 50 and row 50, leaving 60.
TEST_F(ScreenPrimitives, TextGoesBelowThePreviousLineForNegativeCoordinates)
{
    Start(2);
    SetColor(WHITE);
    DrawScreenText(10, 20, "A");
    EXPECT_EQ(NextTextX, 10);
    EXPECT_EQ(NextTextY, 30);
    DrawScreenText(-1, -1, "B");
    EXPECT_EQ(NextTextY, 40);
    DrawScreenText(-1, -1, "C");
    EXPECT_EQ(NextTextY, 50);
    DrawScreenText(50, -1, "D");
    EXPECT_EQ(NextTextX, 50);
    EXPECT_EQ(NextTextY, 60);
}

// Whether the 8x8 cell at (x, y) holds exactly the glyph of `c` in `index`.
static bool CellShows(int x, int y, unsigned char c, int index)
{
    // The font table is declared at block scope to read the glyphs the text code draws with. Bit
    // 0x80 of a row is column 0, the leftmost.
    extern const uint8_t Font8x8[256][8];
    for (int row = 0; row < 8; ++row)
        for (int col = 0; col < 8; ++col)
        {
            bool on = Font8x8[c][row] & (0x80 >> col);
            // Every pixel of the cell is checked: set bits must show index and clear bits must
            // show 0, so a glyph drawn over anything, or next to a stray pixel, fails.
            if (GetScreenPixel(x + col, y + row) != (on ? index : 0))
                return false;
        }
    return true;
}

// DrawScreenText formats its arguments like printf, and each character takes one 8-pixel cell, so
// "Z" starts at x 40 and "7" at x 48. Codes 248 and 251 go through %c and must still reach the
// font as those unsigned codes.
TEST_F(ScreenPrimitives, TextCellsAreEightPixelsWide)
{
    Start(2);
    SetColor(YELLOW);
    DrawScreenText(40, 50, "%s%d", "Z", 7);
    EXPECT_TRUE(CellShows(40, 50, 'Z', GameYellow));
    EXPECT_TRUE(CellShows(48, 50, '7', GameYellow));
    DrawScreenText(40, 70, "%c%c%c", 4, 248, 251);  // diamond, degree, check mark
    EXPECT_TRUE(CellShows(40, 70, 4, GameYellow));
    EXPECT_TRUE(CellShows(48, 70, 248, GameYellow));
    EXPECT_TRUE(CellShows(56, 70, 251, GameYellow));
}

// Mode 4 is 1024 pixels wide, room for 128 cells, so the cut comes from the text length and not
// from the screen edge. The 119th 'W' is in cell 118 at x 944, and cell 119 at x 952 must look
// like a space.
TEST_F(ScreenPrimitives, LongTextIsCutAt119Characters)
{
    Start(4);
    SetColor(WHITE);
    std::string text(300, 'W');
    DrawScreenText(0, 0, "%s", text.c_str());
    EXPECT_TRUE(CellShows(118 * 8, 0, 'W', GameWhite));
    EXPECT_TRUE(CellShows(119 * 8, 0, ' ', GameWhite));  // nothing drawn there
}

// A cyan screen with red text under the figures makes every XOR visible. For both the plain
// pointer and the ruler, DrawPointer puts write mode 0 back each time, and a second call erases
// the first. Then, in write mode 1, every line and circle drawn twice at width 1 and width 3 must
// leave the screen as it was. This includes a line running off the screen and a circle of radius
// 0.
TEST_F(ScreenPrimitives, DrawingTwiceInXorModeRestoresTheScreen)
{
    Start(2);
    SetColor(CYAN);
    DrawScreenBox(0, 0, 639, 479);
    SetColor(RED);
    DrawScreenText(100, 100, "under the figures");
    std::vector<uint8_t> before = Screen.pixels;
    PointerX = 200;
    PointerY = 150;
    ViewScale = 0.37f;
    for (int16_t ruler : {int16_t{0}, int16_t{1}})
    {
        DrawPointer(ruler);
        EXPECT_NE(Screen.pixels, before);
        EXPECT_EQ(Screen.writeMode, 0);
        DrawPointer(ruler);
        EXPECT_EQ(Screen.pixels, before) << "ruler " << ruler;
    }
    SetWriteMode(1);
    SetColor(YELLOW);
    for (int width : {1, 3})
    {
        SetLineWidth(static_cast<int16_t>(width));
        for (int pass = 0; pass < 2; ++pass)
        {
            DrawScreenLine(5, 7, 300, 100);
            DrawScreenLine(5, 7, 30, 400);
            DrawScreenLine(-50, 470, 700, 490);
            DrawMapCircle(0, 0, 100);
            DrawMapCircle(0, 0, 0);
        }
        EXPECT_EQ(Screen.pixels, before) << "width " << width;
    }
}

// The plain pointer at (300, 200) is two crossing strokes whose ends lie 15 pixels to either side
// and 13 above and below. Where they cross at the pointer, the two XORs leave 0. The second
// DrawPointer(0) erases it before the ruler is drawn.
TEST_F(ScreenPrimitives, PointerShapesAtThePointer)
{
    Start(2);
    PointerX = 300;
    PointerY = 200;
    DrawPointer(0);
    EXPECT_EQ(Pixel(285, 187), GameYellow);
    EXPECT_EQ(Pixel(315, 213), GameYellow);
    EXPECT_EQ(Pixel(285, 213), GameYellow);
    EXPECT_EQ(Pixel(300, 200), 0);  // the two strokes cross there and cancel
    DrawPointer(0);
    // At scale 0.25 the ruler's circle is 128 pixels in radius and its horizontal line ends 256
    // pixels right of the pointer. Where the circle and line meet, two XORs cancel to 0. (390,
    // 391) lies on the circle, since 90² + 91² = 16381, close to 128² = 16384.
    ViewScale = 0.25f;
    DrawPointer(1);
    EXPECT_EQ(Pixel(300 + 128, 200 - 0), GameMagenta ^ GameMagenta);  // circle and line cross
    EXPECT_EQ(Pixel(300, 200 + 128), GameMagenta ^ GameMagenta);
    EXPECT_EQ(Pixel(300 + 256, 200), GameMagenta);  // end of the horizontal line
    EXPECT_EQ(Pixel(300 + 257, 200), 0);
    EXPECT_EQ(Pixel(300 + 90, 200 + 91), GameMagenta);  // on the 128-pixel circle
}

// In mode 0 WHITE is its own index. A width of 3 adds one pixel on each side across the line: rows
// 49 to 51 for the horizontal line, columns 199 to 201 for the vertical one, and nothing at 48, 52
// or 198. Each line is 91 pixels long (10 to 100), so the two lines light 3 * 91 pixels each with
// no overlap.
TEST_F(ScreenPrimitives, ThreePixelLinesAreWidenedAcrossTheirDirection)
{
    Start(0);
    SetColor(WHITE);
    SetLineWidth(3);
    DrawScreenLine(10, 50, 100, 50);
    DrawScreenLine(200, 10, 200, 100);
    SetLineWidth(1);
    for (int y : {49, 50, 51})
        EXPECT_EQ(Pixel(50, y), WHITE);
    EXPECT_EQ(Pixel(50, 48), 0);
    EXPECT_EQ(Pixel(50, 52), 0);
    for (int x : {199, 200, 201})
        EXPECT_EQ(Pixel(x, 60), WHITE);
    EXPECT_EQ(Pixel(198, 60), 0);
    EXPECT_EQ(CountLit(), 3 * 91 + 3 * 91);
}

// The view origin maps to the screen centre (319, 239), and map distances are multiplied by
// ViewScale. At 0.5, 100 units right is 50 pixels, so the line ends at column 369. Map Y grows
// upward, so 100 units up ends at row 189, and nothing is drawn below the centre.
TEST_F(ScreenPrimitives, MapLinesGoThroughTheViewTransform)
{
    Start(2);
    ViewOriginX = 1000;
    ViewOriginY = 2000;
    ViewScale = 0.5f;
    SetColor(WHITE);
    DrawMapLine(1000, 2000, 1100, 2000);  // from the centre to 50 pixels right
    EXPECT_EQ(Pixel(319, 239), GameWhite);
    EXPECT_EQ(Pixel(369, 239), GameWhite);
    EXPECT_EQ(Pixel(370, 239), 0);
    ClearScreen();
    DrawMapLine(1000, 2000, 1000, 2100);  // map Y grows upward
    EXPECT_EQ(Pixel(319, 189), GameWhite);
    EXPECT_EQ(Pixel(319, 240), 0);
}

// At scale 4 the line lies 256000 pixels right, more than an int16_t can hold. The test demands
// that nothing lands on the screen, as a value wrapped into 16 bits could.
TEST_F(ScreenPrimitives, MapPointsFarOffTheViewDoNotWrapIntoIt)
{
    Start(2);
    ViewOriginX = -32000;
    ViewOriginY = 0;
    ViewScale = 4.0f;
    SetColor(WHITE);
    // 64000 map units right is 256000 pixels right: the line lies far off the screen.
    DrawMapLine(32000, -10, 32000, 10);
    EXPECT_EQ(CountLit(), 0);
}

// At scale 0.01, 100 units and 110 units both become 1 pixel (1 and 1.1). Both ends therefore land
// on (320, 238), one pixel right of and one above the centre, and only that pixel is lit, with no
// line and no head.
TEST_F(ScreenPrimitives, VectorWithBothEndsOnOnePixelIsADot)
{
    Start(2);
    SetColor(WHITE);
    ViewScale = 0.01f;
    DrawMapVector(100, 100, 110, 110);
    EXPECT_EQ(CountLit(), 1);
    EXPECT_EQ(Pixel(320, 238), GameWhite);
}

// At scale 1 the tip of a 100-unit vector from the origin is at (419, 239). The head's two lines
// go 16 pixels back and 8 to each side, to (403, 231) and (403, 247), and (402, 230) just beyond
// them stays black.
TEST_F(ScreenPrimitives, VectorHeadIsSixteenByEightMapUnits)
{
    Start(2);
    SetColor(WHITE);
    DrawMapVector(0, 0, 100, 0);  // to the right, at scale 1
    // Head lines run from the tip (419, 239) back to (403, 231) and (403, 247).
    EXPECT_EQ(Pixel(419, 239), GameWhite);
    EXPECT_EQ(Pixel(403, 231), GameWhite);
    EXPECT_EQ(Pixel(403, 247), GameWhite);
    EXPECT_EQ(Pixel(402, 230), 0);

    // Upward at half scale: the head is 8 pixels long and 4 to each side.
    ClearScreen();
    // At scale 0.5 the head shrinks with the map. The tip is 50 pixels above the centre, and the
    // head ends 8 pixels below the tip and 4 to each side, at (315, 197) and (323, 197).
    ViewScale = 0.5f;
    DrawMapVector(0, 0, 0, 100);  // tip at (319, 189)
    EXPECT_EQ(Pixel(319, 189), GameWhite);
    EXPECT_EQ(Pixel(315, 197), GameWhite);
    EXPECT_EQ(Pixel(323, 197), GameWhite);
    EXPECT_EQ(Pixel(314, 198), 0);
    EXPECT_EQ(Pixel(324, 198), 0);
}

// Angle 16384 is a quarter turn, which points up the screen because map Y grows upward. The arrow
// runs 50 units from the origin at (319, 239) to (319, 189), with nothing above it.
TEST_F(ScreenPrimitives, ArrowPointsAlongItsAngle)
{
    Start(2);
    SetColor(WHITE);
    DrawMapArrow(0, 0, 16384);  // north: 50 units up
    EXPECT_EQ(Pixel(319, 189), GameWhite);
    EXPECT_EQ(Pixel(319, 188), 0);
    EXPECT_EQ(Pixel(319, 239), GameWhite);
}

// Mode 1 is the smallest screen, 320 by 200. Every pair of these values, from -32768 to 32767, is
// used for lines in both diagonal directions, for nearly full-width lines and for boxes, at widths
// 1 and 3. Circles of the largest radius and of a negative one, and text, are drawn at each value
// too. The buffer must keep its 320 * 200 size, and some pixel must be lit, so clipping did not
// simply drop everything.
TEST_F(ScreenPrimitives, FiguresFarOffTheScreenAreClipped)
{
    Start(1);
    SetColor(WHITE);
    const int16_t far[] = {-32768, -32767, -1000, -1, 0, 160, 319, 320, 1000, 32767};
    for (int width : {1, 3})
    {
        SetLineWidth(static_cast<int16_t>(width));
        for (int16_t a : far)
            for (int16_t b : far)
            {
                DrawScreenLine(a, b, b, a);
                DrawScreenLine(a, a, b, b);
                DrawScreenLine(-32767, a, 32767, b);
                DrawScreenBox(a, b, b, a);
            }
    }
    for (int16_t a : far)
    {
        DrawMapCircle(a, a, 32767);
        DrawMapCircle(a, 0, -5);
        DrawScreenText(a, a, "clipped");
    }
    EXPECT_EQ(Screen.pixels.size(), 320u * 200u);
    EXPECT_GT(CountLit(), 0);
}

TEST_F(ScreenPrimitives, ClippedLinesKeepThePixelsOfTheWholeLine)
{
    // A line reaching far off the screen shows the same pixels on the screen as the same
    // line drawn on a screen large enough to hold it.
    Start(2);
    SetColor(WHITE);
    DrawScreenLine(-3000, -1000, 2000, 700);
    std::vector<uint8_t> clipped = Screen.pixels;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
        {
            // Pixel of the unclipped line in column x: y = -1000 + round((x + 3000) * 1700 / 5000).
            int64_t i = x + 3000;
            // Adding half of 10000 before dividing rounds to nearest for the non-negative i used
            // here. At x 0, i is 3000 and (2 * 3000 * 1700 + 5000) / 10000 is 1020, so column 0
            // holds the line at row 20.
            int64_t lineY = -1000 + (2 * i * 1700 + 5000) / 10000;
            uint8_t want = lineY == y ? GameWhite : 0;
            // ASSERT stops at the first wrong pixel instead of reporting each of the 307200
            // pixels.
            ASSERT_EQ(clipped[static_cast<size_t>(y) * 640 + x], want) << "(" << x << ", " << y << ")";
        }
}
