// The editor screen drawn for each mode, probed pixel by pixel and text by text on the
// headless 640x480 screen (map (x, y) is pixel (319 + x, 239 - y) at scale 1).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "editor/map_screen.h"
#include "editor/view.h"
#include "level/level.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/graphics.h"

// The 8x8 glyphs that the screen draws text with (bit 7 is the leftmost pixel).
extern const uint8_t Font8x8[256][8];

namespace
{
constexpr int16_t Modes[] = {ObjThings, ObjLineDefs, ObjVertexes, ObjSectors};

// A horizontal LineDef from (x, y) to (x + 40, y) with the given fields and SideDefs.
int16_t AddLine(int16_t x, int16_t y, int16_t flags, int16_t type, int16_t tag, int16_t side1 = -1,
                int16_t side2 = -1)
{
    int16_t n = AddLineDef(AddVertex(x, y), AddVertex(static_cast<int16_t>(x + 40), y), side1, side2, tag);
    LineDefs[n].flags = flags;
    LineDefs[n].type = type;
    return n;
}

// The status line's texts start at this row.
constexpr int StatusTextY = 479 - 8;
}  // namespace

TEST_F(MapScreenTest, LineDefColoursInThingsAndLineDefsModes)
{
    AddLine(-200, 100, 1, 0, 0);   // impassable
    AddLine(-200, 80, 0, 0, 0);    // plain
    AddLine(-200, 60, 0, 0, 5);    // tag only
    AddLine(-200, 40, 0, 1, 0);    // type only
    AddLine(-200, 20, 0, 1, 5);    // both
    AddLine(-200, 0, 1, -3, -2);   // negative type and tag count as none
    DrawLevelMap(ObjThings, 0, 1);
    ExpectProbes({{-180, 100, WHITE}, {-180, 80, LIGHTGRAY}, {-180, 60, LIGHTGRAY}, {-180, 40, LIGHTGRAY},
                  {-180, 20, LIGHTGRAY}, {-180, 0, WHITE}, {-180, 90, BLACK}},
                 "Things mode");
    DrawLevelMap(ObjLineDefs, 0, 1);
    ExpectProbes({{-180, 100, WHITE}, {-180, 80, LIGHTGRAY}, {-180, 60, LIGHTRED}, {-180, 40, LIGHTGREEN},
                  {-180, 20, LIGHTMAGENTA}, {-180, 0, WHITE}},
                 "LineDefs mode");
}

TEST_F(MapScreenTest, LineDefColoursInSectorsModeComeFromTheSectorsFaced)
{
    int16_t plain = AddSector(), tagged = AddSector(3), special = AddSector();
    Sectors[special].special = 9;
    AddLine(-200, 100, 0, 0, 0);                                          // no first side
    AddLine(-200, 80, 1, 0, 0, AddSideDef(plain));                        // plain, impassable
    AddLine(-200, 60, 0, 0, 0, AddSideDef(tagged));                       // tagged Sector
    AddLine(-200, 40, 0, 0, 0, AddSideDef(special));                      // Sector with a special
    AddLine(-200, 20, 0, 0, 0, AddSideDef(tagged), AddSideDef(special));  // the second side decides
    AddLine(-200, 0, 0, 0, 0, AddSideDef(special), AddSideDef(plain));    // plain second: the first stays
    AddLine(-200, -20, 0, 0, 0, AddSideDef(plain), AddSideDef(-1));       // second side faces no Sector
    AddLine(-200, -40, 0, 0, 0, AddSideDef(-1));                          // first side faces no Sector
    AddLine(-200, -60, 0, 0, 0, AddSideDef(special), AddSideDef(tagged)); // tag beats special
    DrawLevelMap(ObjSectors, 0, 1);
    ExpectProbes({{-180, 100, LIGHTRED}, {-180, 80, WHITE}, {-180, 60, LIGHTGREEN}, {-180, 40, LIGHTCYAN},
                  {-180, 20, LIGHTCYAN}, {-180, 0, LIGHTCYAN}, {-180, -20, LIGHTRED}, {-180, -40, LIGHTRED},
                  {-180, -60, LIGHTGREEN}},
                 "Sectors mode");
}

// Vertexes mode: every LineDef light grey with its arrow head at the end vertex, every
// vertex an X of 7 map units to each side in light green.
TEST_F(MapScreenTest, VertexesModeShowsDirectionsAndVertices)
{
    AddLine(-100, 0, 1, 5, 5);
    DrawLevelMap(ObjVertexes, 0, 1);
    ExpectProbes({{-80, 0, LIGHTGRAY},
                  {-100, 0, LIGHTGREEN}, {-93, 7, LIGHTGREEN}, {-107, -7, LIGHTGREEN}, {-93, -7, LIGHTGREEN},
                  {-107, 7, LIGHTGREEN}, {-92, 8, BLACK}, {-60, 0, LIGHTGREEN}, {-53, 7, LIGHTGREEN},
                  // The head: 16 units back from the end, 8 to each side.
                  {-76, 8, LIGHTGRAY}, {-76, -8, LIGHTGRAY}, {-100, 8, BLACK}},
                 "Vertexes mode");
}

TEST_F(MapScreenTest, ThingsAreCirclesInThingsModeAndSmallGreyCrossesElsewhere)
{
    AddThing(100, 0, 1);     // player 1 start
    AddThing(-100, 0, 3004); // a monster
    for (int16_t mode : Modes)
    {
        SCOPED_TRACE(mode);
        DrawLevelMap(mode, 0, 1);
        if (mode == ObjThings)
            for (int16_t n : {0, 1})
            {
                int x = Things[n].x, r = ThingRadius(Things[n].type);
                int16_t colour = ThingColour(Things[n].type);
                ExpectProbes({{x, 0, colour}, {x + r, 0, colour}, {x - r, 0, colour}, {x, r, colour},
                              {x, -r, colour}, {x + r / 2, r / 2, BLACK}, {x + r + 1, 0, BLACK}},
                             "Things mode");
            }
        else
            ExpectProbes({{100, 0, LIGHTGRAY}, {107, 0, LIGHTGRAY}, {93, 0, LIGHTGRAY}, {100, 7, LIGHTGRAY},
                          {100, -7, LIGHTGRAY}, {108, 0, BLACK}, {100, 8, BLACK}, {-107, 0, LIGHTGRAY}},
                         "other modes");
    }
    EXPECT_NE(ThingColour(1), ThingColour(3004));
}

TEST_F(MapScreenTest, TheGridIsDrawnInBlueOnlyWhenShownWithAStep)
{
    DrawLevelMap(ObjThings, 64, 1);
    ExpectProbes({{64, 10, BLUE}, {-64, 10, BLUE}, {0, 10, BLUE}, {10, 128, BLUE}, {32, 10, BLACK}, {10, 32, BLACK}},
                 "grid 64");
    // The grid reaches every edge of the map area: just below the menu bar, just above the
    // status line, and the left and right columns.
    EXPECT_EQ(PixelAt(319 + 192, 17), TranslateColor(BLUE));
    EXPECT_EQ(PixelAt(319 - 256, 467), TranslateColor(BLUE));
    EXPECT_EQ(PixelAt(0, 239 - 128), TranslateColor(BLUE));
    EXPECT_EQ(PixelAt(639, 239 - 128), TranslateColor(BLUE));
    DrawLevelMap(ObjThings, 64, 0);
    ExpectProbes({{64, 10, BLACK}}, "grid hidden");
    DrawLevelMap(ObjThings, 0, 1);
    ExpectProbes({{0, 10, BLACK}}, "no grid");
}

// Grid lines closer than 4 pixels on the screen are left out; at 4 pixels or more they
// are drawn.
TEST_F(MapScreenTest, TheGridIsLeftOutWhenItsLinesWouldBeCloserThanFourPixels)
{
    struct Case
    {
        int16_t grid;
        float scale;
        bool drawn;
    };
    const Case cases[] = {
        {8, 0.5f, true},   {8, 1.0f / 3, false}, {8, 0.25f, false},      {16, 0.25f, true},  {16, 0.2f, false},
        {256, 1.0f / 64, true}, {256, 1.0f / 65, false}, {128, 1.0f / 20, true}, {64, 1.0f / 20, false},
    };
    for (const Case &c : cases)
    {
        ViewScale = c.scale;
        DrawLevelMap(ObjThings, c.grid, 1);
        EXPECT_EQ(IndicesIn(0, 17, 639, 479 - 12).count(IndexOf(BLUE)), c.drawn ? 1u : 0u)
            << "grid " << c.grid << " at 1/" << 1 / c.scale;
    }
}

// A view near the map's edge: the grid ends at the last line within the map, and nothing
// wraps around from the other edge. Each call must return; a 16-bit loop never would.
TEST_F(MapScreenTest, TheGridEndsAtTheEdgeOfTheMap)
{
    ViewOriginX = 32000;
    ViewOriginY = -32000;
    ViewScale = 0.25f;
    DrawLevelMap(ObjThings, 256, 1);
    // Map x 32512 is pixel 319 + 512 / 4 = 447; 32768 would be 511.
    EXPECT_EQ(PixelAt(447, 100), TranslateColor(BLUE));
    EXPECT_EQ(PixelAt(511, 100), TranslateColor(BLACK));
    // Map y -32768 is pixel 239 + 768 / 4 = 431; the row below it stays black.
    EXPECT_EQ(PixelAt(200, 431), TranslateColor(BLUE));
    EXPECT_EQ(PixelAt(200, 447), TranslateColor(BLACK));

    struct View
    {
        int16_t x, y;
        float scale;
        int16_t grid;
    };
    for (View v : {View{32000, 0, 1.0f, 256}, View{32767, 32767, 1.0f / 20, 8}, View{-32768, -32768, 1.0f / 20, 8},
                   View{32767, -32768, 4.0f, 8}, View{0, 0, 1.0f / 20, 8}})
    {
        ViewOriginX = v.x;
        ViewOriginY = v.y;
        ViewScale = v.scale;
        DrawLevelMap(ObjLineDefs, v.grid, 1);
    }
}

TEST_F(MapScreenTest, TheMenuBarUnderlinesTheFirstLetters)
{
    DrawLevelMap(ObjThings, 0, 1);
    EXPECT_EQ(PixelAt(55, 9), TranslateColor(LIGHTGRAY));
    EXPECT_EQ(PixelAt(55, 16), TranslateColor(DARKGRAY));
    EXPECT_EQ(PixelAt(55, 17), TranslateColor(BLACK));
    EXPECT_EQ(TextAt(20, 4, 47, WHITE).substr(0, 12), "File  Edit  ");
    // The underlines overlap the letters: the row of the underline glyph below the letters
    // is white exactly under the first letter of each title.
    int underlineRow = 7;
    while (underlineRow > 0 && Font8x8['_'][underlineRow] == 0)
        underlineRow--;
    const std::string underlined = "_     _     _       _       _    _        _    ";
    for (size_t i = 0; i < underlined.size(); i++)
        EXPECT_EQ(PixelAt(20 + 8 * static_cast<int>(i) + 3, 6 + underlineRow) == TranslateColor(WHITE),
                  underlined[i] == '_')
            << "column " << i;
    EXPECT_TRUE(TextShownAt(20 + 8 * 42, 4, "C", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(639 - 45, 4, "H", WHITE, LIGHTGRAY));
    EXPECT_EQ(PixelAt(639 - 45 + 3, 6 + underlineRow), TranslateColor(WHITE));
    EXPECT_NE(PixelAt(639 - 45 + 8 + 3, 6 + underlineRow), TranslateColor(WHITE));
}

TEST_F(MapScreenTest, TheStatusLineShowsModeLevelMarksScaleAndGrid)
{
    struct Case
    {
        int16_t mode;
        int16_t levelChanged, geometryChanged;
        float scale;
        int16_t grid;
        const char *left, *right;
    };
    const Case cases[] = {
        {ObjThings, 0, 0, 1.0f, 0, "Editing Things on E1M1  ", "Scale: 1/1  Grid: 0  "},
        {ObjLineDefs, 1, 0, 1.0f / 3, 64, "Editing LineDefs & SideDefs on E1M1 *", "Scale: 1/3  Grid: 64"},
        {ObjVertexes, 1, 1, 2.0f, 8, "Editing Vertices on E1M1 #", "Scale: 2/1  Grid: 8 "},
        {ObjSectors, 0, 1, 4.0f, 256, "Editing Sectors on E1M1 #", "Scale: 4/1  Grid: 256"},
        {ObjSectors, 0, 0, 1.0f / 20, 0, "Editing Sectors on E1M1  ", "Scale: 1/20  Grid: 0"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.left);
        LevelChanged = c.levelChanged;
        GeometryChanged = c.geometryChanged;
        ViewScale = c.scale;
        DrawLevelMap(c.mode, c.grid, 1);
        EXPECT_EQ(TextAt(5, StatusTextY, static_cast<int>(strlen(c.left)), BLACK), c.left);
        // In LineDefs mode a free-memory figure of ten digits or more runs into the first
        // letters of the scale text.
        size_t hidden = c.mode == ObjLineDefs ? 3 : 0;
        EXPECT_EQ(TextAt(639 - 176, StatusTextY, static_cast<int>(strlen(c.right)), BLACK).substr(hidden),
                  c.right + hidden);
        // The free memory, further right in LineDefs mode where the mode's name is long.
        // A figure of ten digits or more reaches the scale text in LineDefs mode, so only the
        // cells before it are read.
        int x = c.mode == ObjLineDefs ? 319 - 10 : 319 - 50;
        std::string memory = TextAt(x, StatusTextY, (639 - 176 - x) / 8, BLACK);
        ASSERT_EQ(memory.substr(0, 10), "Free mem: ");
        EXPECT_GT(std::strtoull(memory.c_str() + 10, nullptr, 10), 50000u) << memory;
    }
}

TEST(FreeMemoryColour, RedWhenLowLightRedWhenVeryLow)
{
    struct Case
    {
        uint64_t bytes;
        int16_t colour;
    };
    for (Case c : {Case{0, LIGHTRED}, Case{19999, LIGHTRED}, Case{20000, RED}, Case{49999, RED},
                   Case{50000, BLACK}, Case{uint64_t{1} << 40, BLACK}})
        EXPECT_EQ(FreeMemoryColour(c.bytes), c.colour) << c.bytes;
}

TEST_F(MapScreenTest, WithoutTheInfoBarTheBottomRowsStayMap)
{
    InfoShown = 0;
    AddLine(0, -235, 1, 0, 0);
    DrawLevelMap(ObjThings, 0, 1);
    EXPECT_EQ(MapPixel(20, -235), TranslateColor(WHITE));
    EXPECT_EQ(IndicesIn(0, 468, 300, 479), std::set<uint8_t>{static_cast<uint8_t>(TranslateColor(BLACK))});
    InfoShown = 1;
}

// A new level: nothing but the bars (and the grid when there is one).
TEST_F(MapScreenTest, AnEmptyLevelShowsOnlyTheBarsAndTheGrid)
{
    FillScreen(RED);
    for (int16_t mode : Modes)
    {
        DrawLevelMap(mode, 0, 1);
        EXPECT_EQ(IndicesIn(0, 17, 639, 479 - 12), std::set<uint8_t>{static_cast<uint8_t>(TranslateColor(BLACK))});
        DrawLevelMap(mode, 128, 1);
        EXPECT_EQ(IndicesIn(0, 17, 639, 479 - 12),
                  (std::set<uint8_t>{static_cast<uint8_t>(TranslateColor(BLACK)),
                                     static_cast<uint8_t>(TranslateColor(BLUE))}));
    }
}
