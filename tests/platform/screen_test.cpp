// The framebuffer's own operations: viewport, circles, images, lines, screenshots.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <zlib.h>

#include "platform/png.h"
#include "platform/screen.h"
#include "support/png_read.h"
#include "support/scratch.h"

namespace
{
// Each test starts on a fresh 64x48 screen with 256 colours and closes it afterwards; a test may
// change the mode again in between.
class Framebuffer : public ::testing::Test
{
protected:
    void SetUp() override { SetScreenMode(64, 48, 256); }
    void TearDown() override { CloseScreenMode(); }

    // On a cleared screen this is the number of pixels drawn so far.
    static int Lit()
    {
        int n = 0;
        for (uint8_t p : Screen.pixels)
            n += p != 0;
        return n;
    }
};

}  // namespace

TEST_F(Framebuffer, ViewportCoordinatesAreRelativeToItsCornerAndClipped)
{
    // The viewport corners are inclusive, making a 10x10 area. With clipping on, the local point
    // (9, 9) lands on the screen at (19, 29).
    SetViewport(10, 20, 19, 29, true);
    PutPixel(0, 0, 7);
    PutPixel(9, 9, 8);
    PutPixel(10, 0, 9);   // right of the viewport
    PutPixel(-1, 0, 9);   // left of it
    SetFillColor(5);
    // The fill is clipped to screen x 10 to 19 on screen row 25, which is 10 pixels, hence 2 + 10
    // lit.
    FillBox(-100, 5, 100, 5);
    EXPECT_EQ(GetScreenPixel(10, 20), 7);
    EXPECT_EQ(GetScreenPixel(19, 29), 8);
    EXPECT_EQ(GetScreenPixel(20, 20), 0);
    EXPECT_EQ(GetScreenPixel(9, 20), 0);
    EXPECT_EQ(GetScreenPixel(10, 25), 5);
    EXPECT_EQ(GetScreenPixel(19, 25), 5);
    EXPECT_EQ(GetScreenPixel(20, 25), 0);
    EXPECT_EQ(Lit(), 2 + 10);

    // Coordinates are still offset by the corner, but a point outside the viewport is drawn.
    SetViewport(10, 20, 19, 29, false);  // relative, but clipped by the screen only
    PutPixel(20, 0, 3);
    EXPECT_EQ(GetScreenPixel(30, 20), 3);
}

TEST_F(Framebuffer, PictureBlocksAreClippedByTheViewport)
{
    // A patch placed left of a texture loses its first columns to the viewport.
    uint8_t block[4 * 3];
    for (int i = 0; i < 12; ++i)
        block[i] = static_cast<uint8_t>(i + 1);
    SetViewport(5, 5, 40, 40, true);
    // The block holds values 1 to 12 row by row, 4 wide and 3 high. Placed at x -2, it loses
    // columns 0 and 1, so 2 columns x 3 rows = 6 pixels remain; row 2 starts with value 11.
    PutPixelBlock(-2, 0, 4, 3, block);
    EXPECT_EQ(GetScreenPixel(5, 5), 3);  // column 2 of row 0
    EXPECT_EQ(GetScreenPixel(6, 5), 4);
    EXPECT_EQ(GetScreenPixel(5, 7), 11);
    EXPECT_EQ(GetScreenPixel(4, 5), 0);
    EXPECT_EQ(Lit(), 6);
}

TEST_F(Framebuffer, CapturedImagePutElsewhereCopiesThePixels)
{
    SetFillColor(9);
    // FillBox corners are inclusive, so x 2 to 5 and y 3 to 4 cover 4x2 = 8 pixels, the same size
    // the capture reports.
    FillBox(2, 3, 5, 4);
    PutPixel(2, 3, 1);
    ScreenImage image = CaptureImage(2, 3, 5, 4);
    ASSERT_EQ(image.width, 4);
    ASSERT_EQ(image.height, 2);
    // Only the top-left 2x2 of the image fits, so 4 pixels are added to the 8 already lit; (63,
    // 47) takes row 1, column 1 of the image.
    PutImage(62, 46, image);  // half off the screen
    EXPECT_EQ(GetScreenPixel(62, 46), 1);
    EXPECT_EQ(GetScreenPixel(63, 47), 9);
    EXPECT_EQ(Lit(), 8 + 4);

    // A capture reaching off the screen keeps its requested width (-2 to 1 is 4 columns), and
    // pixels off the screen read as 0.
    ScreenImage offScreen = CaptureImage(-2, -2, 1, 1);
    ASSERT_EQ(offScreen.width, 4);
    EXPECT_EQ(offScreen.pixels[0], 0);
}

TEST_F(Framebuffer, CirclesAreSymmetricAndStayOnTheScreen)
{
    // Radius 1000 lies wholly off the screen, so any pixel that wrapped onto it instead of being
    // clipped would fail the distance check.
    for (int r : {0, 1, 2, 5, 17, 40, 1000})
    {
        ClearDevice();
        SetDrawColor(3);
        DrawCircle(32, 24, r);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
            {
                // Mirroring about x 32 maps x to 64 - x, so column 0 maps to 64, which is off the
                // screen and skipped.
                int mx = 64 - x, my = 48 - y;  // mirror images about (32, 24)
                if (mx < 64 && my < 48)
                {
                    ASSERT_EQ(GetScreenPixel(x, y), GetScreenPixel(mx, my)) << "r " << r;
                }
                if (GetScreenPixel(x, y) != 0)
                {
                    double d = std::sqrt((x - 32.0) * (x - 32.0) + (y - 24.0) * (y - 24.0));
                    ASSERT_NEAR(d, r, 0.75) << "(" << x << ", " << y << ") r " << r;
                }
            }
    }
    ClearDevice();
    DrawCircle(32, 24, -1);
    EXPECT_EQ(Lit(), 0);
}

TEST_F(Framebuffer, XorCircleOnBlackLooksLikeACopiedOne)
{
    // Every outline pixel is written once, so XOR never punches holes into a circle.
    for (int r : {1, 3, 7, 20})
    {
        ClearDevice();
        SetDrawColor(6);
        DrawCircle(30, 20, r);
        std::vector<uint8_t> copied = Screen.pixels;
        ClearDevice();
        SetScreenWriteMode(1);
        DrawCircle(30, 20, r);
        SetScreenWriteMode(0);
        EXPECT_EQ(Screen.pixels, copied) << "r " << r;
        EXPECT_EQ(GetScreenPixel(30 + r, 20), 6);
        EXPECT_EQ(GetScreenPixel(30, 20 - r), 6);
    }
}

// Radius 0 lights exactly the centre pixel.
TEST_F(Framebuffer, DegenerateCircles)
{
    DrawCircle(32, 24, -1);
    EXPECT_EQ(Lit(), 0);
    DrawCircle(32, 24, 0);
    EXPECT_EQ(Lit(), 1);
}

TEST_F(Framebuffer, LinesAreTheSameFromEitherEnd)
{
    // The last pair reaches past both sides of the screen, so clipping must also give the same
    // pixels from either end.
    const int ends[][4] = {{0, 0, 63, 47}, {3, 40, 60, 1}, {10, 5, 11, 47}, {-70, 30, 90, 2}};
    for (const auto &e : ends)
    {
        ClearDevice();
        SetDrawColor(1);
        DrawLine(e[0], e[1], e[2], e[3]);
        std::vector<uint8_t> forward = Screen.pixels;
        ClearDevice();
        DrawLine(e[2], e[3], e[0], e[1]);
        EXPECT_EQ(Screen.pixels, forward);
    }
}

TEST_F(Framebuffer, LinesBetweenTheFarthestCoordinatesKeepTheirPixels)
{
    // Both diagonals of the whole int range cross the screen as exact diagonals; the
    // lengths involved overflow 64-bit products.
    const int lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    SetDrawColor(1);
    DrawLine(lo, lo, hi, hi);
    DrawLine(hi, lo, lo, hi);  // x + y = -1 on the screen: misses it
    DrawLine(lo + 1, hi, hi, lo + 1);  // x + y = 0: only the corner
    // Only the main diagonal and, from the third line, the corner (0, 0) may be lit.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(GetScreenPixel(x, y), (x == y || x + y == 0) ? 1 : 0) << "(" << x << ", " << y << ")";
}

TEST_F(Framebuffer, SixteenColourXorKeepsIndicesBelowSixteen)
{
    // The new mode replaces the fixture's 256-colour screen for the rest of this test.
    SetScreenMode(16, 16, 16);
    SetFillColor(9);
    FillBox(0, 0, 15, 15);
    SetScreenWriteMode(1);
    SetDrawColor(14);
    DrawLine(0, 0, 15, 0);
    // 9 ^ 14 is 7, still a valid index in 16 colours.
    EXPECT_EQ(GetScreenPixel(5, 0), 9 ^ 14);
}

TEST_F(Framebuffer, ScreenshotDecodesToTheScreenInItsPalette)
{
    ScratchFolder folder;
    // Entry 7 is stored at palette bytes 21 to 23, that is 7 x 3.
    SetPaletteEntry(7, 10, 20, 30);
    SetFillColor(7);
    FillBox(1, 2, 3, 4);
    PutPixel(63, 47, 255);
    ASSERT_TRUE(SaveScreenPng("shot.png"));
    DecodedPng png = DecodePng(folder.Read("shot.png"));
    EXPECT_TRUE(png.crcsGood);
    EXPECT_EQ(png.width, 64u);
    EXPECT_EQ(png.height, 48u);
    EXPECT_EQ(png.colorType, 3);
    // 256 entries of 3 bytes each make 768.
    ASSERT_EQ(png.palette.size(), 768u);
    EXPECT_EQ(png.palette[21], 10);
    EXPECT_EQ(png.palette[22], 20);
    EXPECT_EQ(png.palette[23], 30);
    // The decoded indices match the framebuffer byte for byte, row by row.
    EXPECT_EQ(png.indices, Screen.pixels);

    SetScreenMode(8, 2, 16);
    ASSERT_TRUE(SaveScreenPng("small.png"));
    DecodedPng small = DecodePng(folder.Read("small.png"));
    // The palette holds only the mode's 16 colours, 48 bytes, and an 8x2 screen gives 16 indices.
    EXPECT_EQ(small.palette.size(), 48u);
    EXPECT_EQ(small.palette[45], 255);  // white
    EXPECT_EQ(small.indices.size(), 16u);

    // A file that cannot be created makes the save report false.
    EXPECT_FALSE(SaveScreenPng("no/such/folder/shot.png"));
}

TEST_F(Framebuffer, ClippedLinesOfBothWidthsMatchTheWholeLine)
{
    // Each line is drawn on the small screen reaching off its edges, and again, shifted by
    // (100, 100), on a screen that holds it whole; the visible parts must agree.
    const int ends[][4] = {{-30, -20, 90, 70}, {70, -5, -9, 50}, {5, -40, 50, 90},  {-80, 47, 140, 46},
                           {63, -1, 63, 48},   {-1, 0, 64, 0},   {40, 60, 10, -30}, {-2, -2, 66, 50}};
    // Width 3 checks that a thick line is clipped the same way as a thin one.
    for (int width : {1, 3})
        for (const auto &e : ends)
        {
            SetScreenMode(64, 48, 256);
            SetScreenLineWidth(width);
            SetDrawColor(1);
            DrawLine(e[0], e[1], e[2], e[3]);
            std::vector<uint8_t> small = Screen.pixels;
            // Every end plus 100 lies inside 0 to 299 (-80 becomes 20 and 140 becomes 240), so
            // nothing is clipped on this screen.
            SetScreenMode(300, 300, 256);
            SetScreenLineWidth(width);
            SetDrawColor(1);
            DrawLine(e[0] + 100, e[1] + 100, e[2] + 100, e[3] + 100);
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    ASSERT_EQ(small[static_cast<size_t>(y) * 64 + x], GetScreenPixel(x + 100, y + 100))
                        << "width " << width << " line " << e[0] << "," << e[1] << " " << e[2] << "," << e[3]
                        << " at (" << x << ", " << y << ")";
        }
}
