// The XOR outlines of objects, probed pixel by pixel on the headless screen (640x480, view
// scale 1, map origin at the screen centre: map (x, y) is pixel (319 + x, 239 - y)).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor/map_screen.h"
#include "editor/selection.h"
#include "objects/level_fixture.h"
#include "platform/screen.h"
#include "ui/graphics.h"
#include "ui/headless.h"

namespace
{
class HighlightTest : public HeadlessScreen
{
protected:
    void SetUp() override
    {
        HeadlessScreen::SetUp();
        EmptyLevel();
        Start(0);
    }
    void TearDown() override
    {
        EmptyLevel();
        HeadlessScreen::TearDown();
    }

    // The pixel of a map point.
    static int MapPixel(int x, int y) { return Pixel(319 + x, 239 - y); }
    static int Index(int16_t colour) { return TranslateColor(colour); }
};

}  // namespace

TEST_F(HighlightTest, AVertexIsOutlinedByASquareOfHalfSize14)
{
    AddVertex(0, 0);
    DrawObjectHighlight(ObjVertexes, 0, YELLOW);
    // Each corner is drawn by two sides, so in XOR it cancels out.
    ExpectProbes({{-14, 0, YELLOW}, {14, 0, YELLOW}, {0, 14, YELLOW}, {0, -14, YELLOW}, {-14, -14, BLACK},
                  {0, 0, BLACK}, {-15, 0, BLACK}, {-13, 0, BLACK}, {15, 0, BLACK}, {0, 15, BLACK}},
                 "vertex");
    EXPECT_EQ(Screen.writeMode, 0);
    EXPECT_EQ(Screen.lineWidth, 1);
    DrawObjectHighlight(ObjVertexes, 0, YELLOW);
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(HighlightTest, AThingIsOutlinedHalfAsLargeAgainAsItsRadiusWithAnArrowWhereItFaces)
{
    struct Case
    {
        const char *what;
        int16_t type, angle;
        std::vector<Probe> probes;
    };
    const Case cases[] = {
        {"type 7, radius 128, facing east", 7, 0,
         {{-192, 100, YELLOW}, {192, 100, YELLOW}, {-100, 192, YELLOW}, {-100, -192, YELLOW},
          {-193, 100, BLACK}, {-191, 100, BLACK}, {193, 100, BLACK}, {25, 0, YELLOW}, {0, 25, BLACK}}},
        {"type 7 facing north", 7, 90, {{-192, 100, YELLOW}, {0, 25, YELLOW}, {25, 0, BLACK}}},
        {"an unknown type, radius 16", 12345, 180,
         {{-24, 5, YELLOW}, {24, 5, YELLOW}, {5, 24, YELLOW}, {-25, 5, BLACK}, {-12, 0, YELLOW}, {12, 0, BLACK}}},
    };
    for (const Case &c : cases)
    {
        EmptyLevel();
        ClearScreen();
        AddThing(0, 0, c.type, c.angle);
        DrawObjectHighlight(ObjThings, 0, YELLOW);
        ExpectProbes(c.probes, c.what);
        DrawObjectHighlight(ObjThings, 0, YELLOW);
        EXPECT_EQ(CountLit(), 0) << c.what;
    }
}

namespace
{
// A LineDef from (0, 0) to (100, 0) with tag 3; a room with tag 3 from (-200, -50) to
// (-100, 50) and one with tag 2 from (150, -50) to (250, 50).
class TaggedLevel : public HighlightTest
{
protected:
    void SetUp() override
    {
        HighlightTest::SetUp();
        int16_t tagged = AddSector(3), other = AddSector(2);
        int16_t start = AddVertex(0, 0), end = AddVertex(100, 0);
        AddLineDef(start, end, -1, -1, 3);
        AddRoom(-200, -50, -100, 50, tagged);
        AddRoom(150, -50, 250, 50, other);
    }
};
}  // namespace

TEST_F(TaggedLevel, ALineDefIsAThickArrowWithATickAndShowsItsTaggedSectorsInLightRed)
{
    DrawObjectHighlight(ObjLineDefs, 0, YELLOW);
    ExpectProbes({{20, 1, YELLOW}, {20, 0, YELLOW}, {20, -1, YELLOW}, {20, 2, BLACK}, {20, -2, BLACK},
                  {50, -20, YELLOW}, {49, -20, BLACK}, {51, -20, BLACK}, {50, -34, BLACK},
                  {-201, 0, LIGHTRED}, {-200, 0, LIGHTRED}, {-199, 0, LIGHTRED}, {-202, 0, BLACK},
                  {-150, 50, LIGHTRED}, {-150, 51, LIGHTRED}, {-150, 52, BLACK},
                  {150, 0, BLACK}, {200, 50, BLACK}},
                 "LineDef with tag 3");
    EXPECT_EQ(Screen.writeMode, 0);
    EXPECT_EQ(Screen.lineWidth, 1);
    DrawObjectHighlight(ObjLineDefs, 0, YELLOW);
    EXPECT_EQ(CountLit(), 0);
}

TEST_F(TaggedLevel, InLightRedALineDefShowsNoRelations)
{
    DrawObjectHighlight(ObjLineDefs, 0, LIGHTRED);
    ExpectProbes({{20, 0, LIGHTRED}, {-200, 0, BLACK}}, "LineDef in light red");
}

TEST_F(TaggedLevel, ASectorIsOutlinedThickAndShowsItsTaggedLineDefsButNoFurther)
{
    // A second Sector with tag 3 is a relation of the LineDef, not of the Sector.
    int16_t alsoTagged = AddSector(3);
    AddRoom(-50, 100, 50, 200, alsoTagged);
    DrawObjectHighlight(ObjSectors, 0, GREEN);
    ExpectProbes({{-200, 0, GREEN}, {-201, 0, GREEN}, {-199, 0, GREEN}, {-100, 20, GREEN}, {-150, -50, GREEN},
                  {-150, 0, BLACK},
                  {20, 0, LIGHTRED}, {20, 1, LIGHTRED}, {50, -20, LIGHTRED}, {49, -20, BLACK}, {51, -20, BLACK},
                  {-50, 150, BLACK}, {0, 200, BLACK}, {150, 0, BLACK}},
                 "Sector with tag 3");
    DrawObjectHighlight(ObjSectors, 0, GREEN);
    EXPECT_EQ(CountLit(), 0);

    DrawObjectHighlight(ObjSectors, 1, GREEN);  // tag 2: no LineDef has it
    ExpectProbes({{150, 0, GREEN}, {20, 0, BLACK}, {-200, 0, BLACK}}, "Sector with tag 2");
}

TEST_F(TaggedLevel, DrawingTwiceRestoresWhateverWasOnTheScreen)
{
    SetColor(LIGHTGRAY);
    for (int16_t y = -240; y < 240; y += 7)
        DrawMapLine(-320, y, 320, static_cast<int16_t>(y + 3));
    const std::vector<uint8_t> before = Screen.pixels;
    struct Case
    {
        int16_t kind, n, colour;
    };
    const Case cases[] = {{ObjLineDefs, 0, YELLOW}, {ObjSectors, 0, YELLOW}, {ObjSectors, 1, GREEN},
                          {ObjVertexes, 3, GREEN},  {ObjLineDefs, 4, LIGHTRED}};
    for (const Case &c : cases)
    {
        DrawObjectHighlight(c.kind, c.n, c.colour);
        EXPECT_NE(Screen.pixels, before) << "kind " << c.kind << " #" << c.n;
        DrawObjectHighlight(c.kind, c.n, c.colour);
        EXPECT_EQ(Screen.pixels, before) << "kind " << c.kind << " #" << c.n;
    }
}

TEST_F(TaggedLevel, TheSelectionIsMarkedInGreenAndUnmarkedByMarkingAgain)
{
    SelectionList list = ListOf({2, 0});  // vertices (-200, -50) and (0, 0)
    HighlightSelection(ObjVertexes, list);
    ExpectProbes({{-214, -50, GREEN}, {-14, 0, GREEN}, {14, 0, GREEN}, {86, 0, BLACK}}, "marked vertices");
    HighlightSelection(ObjVertexes, list);
    EXPECT_EQ(CountLit(), 0);
    HighlightSelection(ObjVertexes, nullptr);
    EXPECT_EQ(CountLit(), 0);
    ForgetSelection(&list);
}

// The last Thing, vertex, LineDef and Sector are hidden behind their counts: their records
// stay in the arrays, on the screen's part of the map, so drawing one would show.
TEST_F(TaggedLevel, OtherKindsAndMissingObjectsDrawNothing)
{
    AddThing(0, 0);
    DrawObjectHighlight(ObjSideDefs, 0, YELLOW);
    DrawObjectHighlight(ObjSegs, 0, YELLOW);
    DrawObjectHighlight(ObjLineDefs, -1, YELLOW);
    for (int16_t *count : {&ThingCount, &VertexCount, &LineDefCount, &SectorCount})
        (*count)--;
    DrawObjectHighlight(ObjThings, ThingCount, YELLOW);
    DrawObjectHighlight(ObjVertexes, VertexCount, YELLOW);
    DrawObjectHighlight(ObjLineDefs, LineDefCount, YELLOW);
    DrawObjectHighlight(ObjSectors, SectorCount, YELLOW);
    for (int16_t *count : {&ThingCount, &VertexCount, &LineDefCount, &SectorCount})
        (*count)++;
    EXPECT_EQ(CountLit(), 0);
    EXPECT_EQ(Screen.writeMode, 0);
}

TEST_F(HighlightTest, In256ColoursTheColourIsTakenFromTheGamePalette)
{
    Start(2);
    AddVertex(0, 0);
    DrawObjectHighlight(ObjVertexes, 0, YELLOW);
    EXPECT_EQ(MapPixel(-14, 0), 231);
    EXPECT_EQ(MapPixel(-14, 0), Index(YELLOW));
}

// Near the map's edge the outlines of the current object, the marks of vertices and Things
// and a Thing's arrow reach past 32767 whole: the screen is exactly the one drawn for the
// same objects around the map's centre with the view moved along, with no line wrapped
// across the screen and no corner pulled back to the edge.
TEST_F(HighlightTest, ShapesAtTheMapsEdgeAreDrawnWholeWithoutWrapping)
{
    struct Corner
    {
        int16_t x, y;
    };
    // Each kind of shape around an anchor point; the objects lie on the map's side of it.
    struct Shape
    {
        const char *what;
        void (*draw)(int16_t x, int16_t y, int16_t inX, int16_t inY);
    };
    const Shape shapes[] = {
        {"a vertex's outline",
         [](int16_t x, int16_t y, int16_t, int16_t) { DrawObjectHighlight(ObjVertexes, AddVertex(x, y), YELLOW); }},
        {"a Thing's outline and arrow",
         [](int16_t x, int16_t y, int16_t, int16_t) { DrawObjectHighlight(ObjThings, AddThing(x, y, 7, 45), YELLOW); }},
        {"a LineDef's arrow and tick",
         [](int16_t x, int16_t y, int16_t inX, int16_t inY)
         {
             int16_t n = AddLineDef(AddVertex(static_cast<int16_t>(x + 60 * inX), y),
                                    AddVertex(x, static_cast<int16_t>(y + 60 * inY)));
             DrawObjectHighlight(ObjLineDefs, n, YELLOW);
         }},
        {"the vertex marks and Thing crosses of the map",
         [](int16_t x, int16_t y, int16_t inX, int16_t)
         {
             AddVertex(x, y);
             AddThing(static_cast<int16_t>(x + 3 * inX), y, 7, 0);
             DrawLevelMap(ObjVertexes, 0, 0);
         }},
        {"the Things of the map",
         [](int16_t x, int16_t y, int16_t, int16_t)
         {
             AddThing(x, y, 7, 0);
             DrawLevelMap(ObjThings, 0, 0);
         }},
    };
    InfoShown = 0;  // the status line's free memory is no part of the map
    for (Corner at : {Corner{32760, 32760}, Corner{-32760, -32760}, Corner{32767, -32768}, Corner{-32768, 32767}})
        for (const Shape &shape : shapes)
        {
            SCOPED_TRACE(std::string(shape.what) + " at " + std::to_string(at.x) + ", " + std::to_string(at.y));
            int16_t inX = at.x > 0 ? -1 : 1, inY = at.y > 0 ? -1 : 1;
            std::vector<uint8_t> pictures[2];
            for (int n = 0; n < 2; n++)
            {
                int16_t x = n == 0 ? 0 : at.x, y = n == 0 ? 0 : at.y;
                EmptyLevel();
                ClearScreen();
                ViewOriginX = x;
                ViewOriginY = y;
                shape.draw(x, y, inX, inY);
                pictures[n] = Screen.pixels;
            }
            EXPECT_GT(std::count_if(pictures[0].begin(), pictures[0].end(), [](uint8_t p) { return p != 0; }), 0);
            EXPECT_TRUE(pictures[1] == pictures[0]);
        }
}
