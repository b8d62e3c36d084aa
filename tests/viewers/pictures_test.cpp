// Flats and pictures on the headless screen, pixel by pixel: well-formed ones exactly as
// their bytes say, clipped to their rectangle; malformed ones as the grey cross, without a
// read outside the entry or an end of the program.
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "viewers/pictures.h"
#include "viewers/preview_fixture.h"

namespace
{

using PicturePreview = PreviewTest;

// The screen as the grey cross of the rectangle leaves it.
std::vector<uint8_t> CrossOnly(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    ClearScreen();
    DrawGreyCross(x1, y1, x2, y2);
    return Screen.pixels;
}

}  // namespace

TEST_F(PicturePreview, FlatIsDrawnPixelForPixelWithItsTopLeftAtTheCorner)
{
    OpenMainArchive({{"FLOOR1", FlatLump(PatternA)}});
    ScreenAfter([] { FlatPreview(100, 50, 163, 113, "FLOOR1"); });
    EXPECT_EQ(FirstMismatch(100, 50, 163, 113, PatternA), "");
    EXPECT_EQ(FirstMismatch(99, 49, 164, 49, [](int, int) { return 0; }), "");   // nothing above
    EXPECT_EQ(FirstMismatch(164, 50, 164, 114, [](int, int) { return 0; }), "");  // nor right
}

TEST_F(PicturePreview, FlatIsClippedToItsRectangleAndToTheScreen)
{
    OpenMainArchive({{"FLOOR1", FlatLump(PatternA)}});
    ScreenAfter([] { FlatPreview(100, 50, 131, 60, "FLOOR1"); });
    EXPECT_EQ(FirstMismatch(100, 50, 131, 60, PatternA), "");
    EXPECT_EQ(FirstMismatch(132, 50, 170, 120, [](int, int) { return 0; }), "");
    EXPECT_EQ(FirstMismatch(100, 61, 131, 120, [](int, int) { return 0; }), "");

    // Ten pixels of it fit at the bottom-right corner of the screen.
    int16_t x = static_cast<int16_t>(ScreenMaxX - 9), y = static_cast<int16_t>(ScreenMaxY - 9);
    ScreenAfter([&] { FlatPreview(x, y, static_cast<int16_t>(x + 63), static_cast<int16_t>(y + 63), "FLOOR1"); });
    EXPECT_EQ(FirstMismatch(x, y, ScreenMaxX, ScreenMaxY, PatternA), "");
}

TEST_F(PicturePreview, PictureIsDrawnPixelForPixelWithItsTopLeftAtTheCorner)
{
    // Its offsets in the header are ignored: the top-left is always the corner.
    std::vector<uint8_t> sprite = SolidPicture(20, 30, PatternB);
    SetInt16(sprite, 4, -13);
    SetInt16(sprite, 6, 40);
    OpenMainArchive({{"TROOA1", sprite}});
    ScreenAfter([] { DrawPicture(50, 60, 305, 187, "TROOA1"); });
    EXPECT_EQ(FirstMismatch(50, 60, 69, 89, PatternB), "");
    EXPECT_EQ(FirstMismatch(70, 60, 305, 187, [](int, int) { return 0; }), "");
    EXPECT_EQ(FirstMismatch(50, 90, 69, 187, [](int, int) { return 0; }), "");
}

TEST_F(PicturePreview, PictureIsClippedToItsRectangleEdgesIncluded)
{
    OpenMainArchive({{"TROOA1", SolidPicture(20, 30, PatternB)}});
    ScreenAfter([] { DrawPicture(50, 60, 59, 64, "TROOA1"); });
    EXPECT_EQ(FirstMismatch(50, 60, 59, 64, PatternB), "");
    EXPECT_EQ(FirstMismatch(60, 60, 80, 95, [](int, int) { return 0; }), "");
    EXPECT_EQ(FirstMismatch(50, 65, 59, 95, [](int, int) { return 0; }), "");
}

TEST_F(PicturePreview, RowsBetweenPostsStayAsTheyWere)
{
    // Posts at rows 0-9 and 20-29 in every column.
    std::vector<Column> columns;
    for (int x = 0; x < 4; x++)
        columns.push_back({{0, std::vector<uint8_t>(10, static_cast<uint8_t>(40 + x))},
                           {20, std::vector<uint8_t>(10, static_cast<uint8_t>(80 + x))}});
    OpenMainArchive({{"GAPPY", PictureLump(30, columns)}});
    ScreenAfter([] { DrawPicture(10, 10, 265, 137, "GAPPY"); });
    EXPECT_EQ(FirstMismatch(10, 10, 13, 39, [](int x, int y) {
                  return y < 10 ? 40 + x : y < 20 ? 0 : 80 + x;
              }),
              "");
}

TEST_F(PicturePreview, MalformedEntriesShowTheGreyCross)
{
    std::vector<uint8_t> good = SolidPicture(3, 5, PatternA);  // 3 columns: offsets at 8, 12, 16
    auto with = [&](size_t at, int32_t value, bool wide) {
        std::vector<uint8_t> bytes = good;
        wide ? SetInt32(bytes, at, value) : SetInt16(bytes, at, value);
        return bytes;
    };
    const int32_t size = static_cast<int32_t>(good.size());
    struct Case
    {
        const char *what;
        std::vector<uint8_t> bytes;
        bool flat;
    };
    const std::vector<Case> cases = {
        {"a flat one byte short", std::vector<uint8_t>(4095, 9), true},
        {"a flat of no bytes (a level marker)", {}, true},
        {"a picture of 7 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 7), false},
        {"a picture of no bytes", {}, false},
        {"width 0", with(0, 0, false), false},
        {"width -1", with(0, -1, false), false},
        {"more columns than offsets fit", with(0, (size - 8) / 4 + 1, false), false},
        {"a column offset below 0", with(12, -4, true), false},
        {"a column offset at the entry's end", with(16, size, true), false},
        {"a column offset far beyond it", with(8, 0x7FFFFFF0, true), false},
    };
    std::vector<uint8_t> cross = CrossOnly(20, 30, 275, 157);
    for (const Case &c : cases)
    {
        CloseAllWads();
        OpenMainArchive({{"BAD", c.bytes}});
        std::vector<uint8_t> shown = ScreenAfter([&] {
            if (c.flat)
                FlatPreview(20, 30, 275, 157, "BAD");
            else
                DrawPicture(20, 30, 275, 157, "BAD");
        });
        EXPECT_TRUE(shown == cross) << c.what;
    }
    // A name that no entry has.
    EXPECT_TRUE(ScreenAfter([] { FlatPreview(20, 30, 275, 157, "NOSUCH"); }) == cross);
    EXPECT_TRUE(ScreenAfter([] { DrawPicture(20, 30, 275, 157, "NOSUCH"); }) == cross);
}

TEST_F(PicturePreview, APostThatDoesNotFitEndsOnlyItsColumn)
{
    // Column 0 is whole; column 1 is the last data of the entry, and its second post
    // claims 50 pixels where 5 remain.
    std::vector<uint8_t> bytes = PictureLump(40, {{{0, std::vector<uint8_t>(8, 21)}},
                                                  {{0, std::vector<uint8_t>(4, 22)}, {10, std::vector<uint8_t>(5, 23)}}});
    bytes.resize(bytes.size() - 2);  // no trailing byte, no 255: the entry ends inside the post
    bytes[bytes.size() - 7] = 50;  // the second post's count
    OpenMainArchive({{"CUT", bytes}});
    ScreenAfter([] { DrawPicture(10, 10, 265, 137, "CUT"); });
    EXPECT_EQ(FirstMismatch(10, 10, 11, 19, [](int x, int y) {
                  return x == 0 ? (y < 8 ? 21 : 0) : (y < 4 ? 22 : 0);
              }),
              "");
}

TEST_F(PicturePreview, OnlyTheFirst512BytesOfAColumnAreExamined)
{
    // Three posts over rows 0 on: the third starts at byte 508 of the column and would end
    // at byte 521, so it is not drawn and the second post's colour stays.
    Column column = {{0, std::vector<uint8_t>(250, 10)}, {0, std::vector<uint8_t>(250, 20)},
                     {0, std::vector<uint8_t>(10, 30)}};
    OpenMainArchive({{"LONG", PictureLump(250, {column})}});
    ScreenAfter([] { DrawPicture(10, 10, 265, 300, "LONG"); });
    EXPECT_EQ(FirstMismatch(10, 10, 10, 259, [](int, int) { return 20; }), "");
}

TEST_F(PicturePreview, ColumnsOutsideTheWindowAreReadOnTheirOwn)
{
    // Column 0 starts the window at 100; column 1 lies before it; column 2 at the last
    // place the window still covers; column 3 past it; column 4 at the entry's end.
    auto post = [](uint8_t colour) { return Column{{2, std::vector<uint8_t>(6, colour)}}; };
    const int32_t first = 100;
    const int32_t lastInWindow = first + WindowColumnLimit - 1;
    std::vector<PlacedColumn> columns = {{first, post(31)},
                                         {40, post(32)},
                                         {lastInWindow, post(33)},
                                         {lastInWindow + 20, post(34)},
                                         {first + PictureWindowSize + 1000, post(35)}};
    std::vector<uint8_t> bytes = PictureWithColumnsAt(8, columns, first + PictureWindowSize + 1011);
    OpenMainArchive({{"FAR", bytes}});
    ScreenAfter([] { DrawPicture(10, 10, 265, 137, "FAR"); });
    EXPECT_EQ(FirstMismatch(10, 10, 14, 17, [](int x, int y) { return y < 2 ? 0 : 31 + x; }), "");
}

TEST_F(PicturePreview, AWaitingKeySkipsThePicture)
{
    OpenMainArchive({{"TROOA1", SolidPicture(20, 30, PatternB)}});
    UseScript("key a");
    std::vector<uint8_t> shown = ScreenAfter([] { DrawPicture(50, 60, 305, 187, "TROOA1"); });
    EXPECT_EQ(std::count(shown.begin(), shown.end(), 0), static_cast<long>(shown.size()));
    EXPECT_EQ(ReadKey() & 0xFF, 'a');
}
