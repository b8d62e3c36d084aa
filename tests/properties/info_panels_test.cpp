// The info panels of the four modes on the headless 640x480 screen: where each box stands
// with and without the status line, what it says, and the colours of the texture names.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "editor/map_screen.h"
#include "level/level.h"
#include "properties/info_panels.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/graphics.h"

namespace
{
// Each test starts from an all-blue screen, so any pixel a panel does not draw still reads blue.
// The edge checks and the empty-screen checks at the end rely on that.
class InfoPanelTest : public MapScreenTest
{
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        FillScreen(BLUE);
    }

    // Whether a text is shown at (x, y) in a colour over the panels' light grey.
    static bool Shows(int x, int y, const std::string &text, int16_t colour)
    {
        return TextShownAt(x, y, text, colour, LIGHTGRAY);
    }
};

// Sets a name field from a text of at most 8 characters.
void SetName(char field[8], const char *text)
{
    // Clearing all 8 bytes first pads a short name with zeros. strnlen stops at 8, so an 8-letter
    // name such as STARTAN3 fills the field with no terminating zero.
    memset(field, 0, 8);
    memcpy(field, text, strnlen(text, 8));
}
}  // namespace

TEST_F(InfoPanelTest, ThePanelsStandAtTheBottomLeftAndRiseOverTheStatusLine)
{
    struct Box
    {
        int16_t mode;
        int left, right, height;
    };
    // Each box is given by its mode, its left and right columns and its height. The LineDef mode
    // has three boxes side by side, at 0-218, 220-438 and 440-639; the last one reaches the
    // screen's right edge.
    const Box boxes[] = {{ObjThings, 0, 260, 60},   {ObjLineDefs, 0, 218, 80},   {ObjLineDefs, 220, 438, 80},
                         {ObjLineDefs, 440, 639, 80}, {ObjVertexes, 0, 220, 30}, {ObjSectors, 0, 255, 90}};
    for (int16_t infoBar : {0, 1})
        for (const Box &b : boxes)
        {
            SCOPED_TRACE(testing::Message() << "mode " << b.mode << " box at " << b.left << ", info bar " << infoBar);
            InfoShown = infoBar;
            FillScreen(BLUE);
            ShowObjectInfo(b.mode, -1);
            // With the status line shown, every box rises by 13 rows. A Thing box of height 60
            // then has its top at 479 - 60 - 13 = 406, the y the Thing panel test uses.
            int top = 479 - b.height - (infoBar ? 13 : 0);
            // The top-left corner is white and the row above it blue; the middle is light grey and
            // the bottom row dark grey.
            EXPECT_EQ(PixelAt(b.left, top), TranslateColor(WHITE));
            EXPECT_EQ(PixelAt(b.left + 5, top - 1), TranslateColor(BLUE));
            EXPECT_EQ(PixelAt(b.left + 30, top + b.height / 2), TranslateColor(LIGHTGRAY));
            EXPECT_EQ(PixelAt(b.left + 5, top + b.height), TranslateColor(DARKGRAY));
            // Without the status line the bottom row is 479, the screen's last, so there is no row
            // below it to check.
            if (infoBar)
            {
                EXPECT_EQ(PixelAt(b.left + 5, top + b.height + 1), TranslateColor(BLUE));
            }
            // A box reaching column 639 has no column to its right, so the right edge is checked
            // only for the other boxes.
            if (b.right < 639)
            {
                EXPECT_EQ(PixelAt(b.right, top + 10), TranslateColor(DARKGRAY));
                EXPECT_EQ(PixelAt(b.right + 1, top + 10), TranslateColor(BLUE));
            }
        }
    // The other tests take the status line as shown, which is why their tops are 479 minus the
    // height minus 13.
    InfoShown = 1;
}

TEST_F(InfoPanelTest, AThingPanel)
{
    ShowObjectInfo(ObjThings, -1);
    // 479 - 73 is the top of the 60-high Thing box above the 13-row status line.
    int y = 479 - 73;
    EXPECT_TRUE(Shows(60, y + 20, "Use the cursor to", BLACK));
    EXPECT_TRUE(Shows(72, y + 30, "select a Thing  ", BLACK));

    AddThing(0, 0);
    // Angle 90 is shown as North. Flags 7 sets the three low bits and gives the three labels D12,
    // D3 and D45.
    AddThing(100, -50, 3004, 90);
    Things[1].flags = 7;
    ShowObjectInfo(ObjThings, 1);
    EXPECT_TRUE(Shows(5, y + 5, "Selected Thing (#1)", YELLOW));
    EXPECT_TRUE(Shows(5, y + 20, "Coordinates:  (100, -50)", BLACK));
    EXPECT_TRUE(Shows(5, y + 30, std::string("Type:         ") + ThingName(3004), BLACK));
    EXPECT_TRUE(Shows(5, y + 40, "Angle:        North", BLACK));
    EXPECT_TRUE(Shows(5, y + 50, "Appears when: D12 D3 D45 ", BLACK));
}

TEST_F(InfoPanelTest, AVertexPanel)
{
    // 479 - 43 is the 30-high Vertex box plus 13 rows for the status line.
    int y = 479 - 43;
    ShowObjectInfo(ObjVertexes, -1);
    EXPECT_TRUE(Shows(30, y + 12, "(No Vertex selected)", DARKGRAY));
    AddVertex(5, 5);
    AddVertex(-3, 7);
    ShowObjectInfo(ObjVertexes, 1);
    EXPECT_TRUE(Shows(5, y + 5, "Selected Vertex (#1)", YELLOW));
    EXPECT_TRUE(Shows(5, y + 20, "Coordinates: (-3, 7)", BLACK));
}

// A one-sided LineDef: no second SideDef, and nothing behind the first side, so its upper
// and lower textures cannot be seen and are greyed.
TEST_F(InfoPanelTest, AOneSidedLineDef)
{
    int16_t sector = AddSector();
    int16_t side = AddSideDef(sector);
    SetName(SideDefs[side].normalTexture, "STARTAN3");
    SetName(SideDefs[side].upperTexture, "-");
    SetName(SideDefs[side].lowerTexture, "GRAY4");
    SideDefs[side].xOffset = 16;
    SideDefs[side].yOffset = -8;
    // The vertices (0, 0) and (30, 40) make a line of length 50, since 30 squared plus 40 squared
    // is 50 squared.
    int16_t n = AddLineDef(AddVertex(0, 0), AddVertex(30, 40), side);
    LineDefs[n].flags = 1;
    LineDefs[n].type = 1;
    ShowObjectInfo(ObjLineDefs, n);

    // 479 - 93 is the 80-high LineDef boxes plus 13 rows for the status line.
    int y = 479 - 93;
    EXPECT_TRUE(Shows(5, y + 5, "Selected LineDef (#0)", YELLOW));
    EXPECT_TRUE(Shows(5, y + 20, std::string("Flags:  1    ") + LineDefFlagsShortText(1), BLACK));
    EXPECT_TRUE(Shows(5, y + 30, std::string("Type:   1 ") + LineDefTypeShortName(1), BLACK));
    EXPECT_TRUE(Shows(5, y + 40, "Sector tag:  0 (none)", BLACK));
    EXPECT_TRUE(Shows(5, y + 50, "Vertexes:    (#" + std::to_string(LineDefs[n].start) + ", #" +
                                     std::to_string(LineDefs[n].end) + ")", BLACK));
    EXPECT_TRUE(Shows(5, y + 60, "1st SideDef: #0", BLACK));
    EXPECT_TRUE(Shows(5, y + 70, "2nd SideDef: #-1", BLACK));
    EXPECT_TRUE(Shows(160, y + 60, "Length:", BLACK));
    EXPECT_TRUE(Shows(170, y + 70, "50", BLACK));

    EXPECT_TRUE(Shows(225, y + 5, "First SideDef (#0)", YELLOW));
    EXPECT_TRUE(Shows(225, y + 20, "Normal texture: STARTAN3", BLACK));
    // With no second SideDef nothing lies behind the first side, so its upper and lower textures
    // are greyed, whether named like GRAY4 or '-'.
    EXPECT_TRUE(Shows(225, y + 30, "Upper texture:  -", DARKGRAY));
    EXPECT_TRUE(Shows(225, y + 40, "Lower texture:  GRAY4", DARKGRAY));
    EXPECT_TRUE(Shows(225, y + 50, "Tex. X offset:  16", BLACK));
    EXPECT_TRUE(Shows(225, y + 60, "Tex. Y offset:  -8", BLACK));
    EXPECT_TRUE(Shows(225, y + 70, "Sector:         #0", BLACK));
    EXPECT_TRUE(Shows(465, y + 35, "(No second SideDef)", DARKGRAY));
}

// Sector 0 (first side) has ceiling 128 and floor 0, Sector 1 (second side) ceiling 96 and
// floor 16: the first side shows an upper and a lower texture, the second side neither.
TEST_F(InfoPanelTest, ATwoSidedLineDefGreysWhatCannotBeSeenAndRedsWhatIsMissing)
{
    int16_t high = AddSector(), low = AddSector();
    Sectors[high].ceilingHeight = 128;
    Sectors[high].floorHeight = 0;
    Sectors[low].ceilingHeight = 96;
    Sectors[low].floorHeight = 16;
    int16_t front = AddSideDef(high), back = AddSideDef(low);
    SetName(SideDefs[front].upperTexture, "-");
    SetName(SideDefs[front].lowerTexture, "BIGDOOR2");
    SetName(SideDefs[back].upperTexture, "-");
    SetName(SideDefs[back].lowerTexture, "-");
    int16_t n = AddLineDef(AddVertex(0, 0), AddVertex(0, 64), front, back);
    int y = 479 - 93;

    ShowObjectInfo(ObjLineDefs, n);
    // The first side's sector is 32 higher at the ceiling and 16 lower at the floor than the
    // other, so both its upper and lower walls show: the missing upper '-' is red and BIGDOOR2 is
    // black. The second side's sector fits inside the first, so its textures are greyed.
    EXPECT_TRUE(Shows(225, y + 30, "Upper texture:  -", RED));
    EXPECT_TRUE(Shows(225, y + 40, "Lower texture:  BIGDOOR2", BLACK));
    EXPECT_TRUE(Shows(445, y + 5, "Second SideDef (#1)", YELLOW));
    EXPECT_TRUE(Shows(445, y + 30, "Upper texture:  -", DARKGRAY));
    EXPECT_TRUE(Shows(445, y + 40, "Lower texture:  -", DARKGRAY));
    EXPECT_TRUE(Shows(445, y + 70, "Sector:         #1", BLACK));

    // Swapping the heights moves the visible textures to the second side.
    std::swap(Sectors[high], Sectors[low]);
    ShowObjectInfo(ObjLineDefs, n);
    EXPECT_TRUE(Shows(225, y + 30, "Upper texture:  -", DARKGRAY));
    EXPECT_TRUE(Shows(225, y + 40, "Lower texture:  BIGDOOR2", DARKGRAY));
    EXPECT_TRUE(Shows(445, y + 30, "Upper texture:  -", RED));
    EXPECT_TRUE(Shows(445, y + 40, "Lower texture:  -", RED));

    // Equal heights: nothing to see on either side.
    Sectors[high] = Sectors[low];
    // After the copy both Sectors have ceiling 96 and floor 16, so neither side has an upper or a
    // lower wall.
    ShowObjectInfo(ObjLineDefs, n);
    EXPECT_TRUE(Shows(225, y + 30, "Upper texture:  -", DARKGRAY));
    EXPECT_TRUE(Shows(445, y + 40, "Lower texture:  -", DARKGRAY));
}

TEST_F(InfoPanelTest, ALineDefNamesTheLowestSectorWithItsTag)
{
    // Sectors 12 and 13 get tag 4 and the others 0. The LineDef's tag 4 names #12, the lower of
    // the two, and tag 5 matches none.
    for (int i = 0; i < 14; i++)
        AddSector(i == 12 || i == 13 ? 4 : 0);
    int16_t n = AddLineDef(AddVertex(0, 0), AddVertex(0, 64), AddSideDef(0), -1, 4);
    ShowObjectInfo(ObjLineDefs, n);
    int y = 479 - 93;
    EXPECT_TRUE(Shows(5, y + 40, "Sector tag:  4 (#12)", BLACK));
    LineDefs[n].tag = 5;
    ShowObjectInfo(ObjLineDefs, n);
    EXPECT_TRUE(Shows(5, y + 40, "Sector tag:  5 (none)", BLACK));
}

TEST_F(InfoPanelTest, TheEmptyLineDefPanels)
{
    InfoShown = 0;
    ShowObjectInfo(ObjLineDefs, -1);
    int y = 479 - 80;
    EXPECT_TRUE(Shows(25, y + 35, "(No LineDef selected)", DARKGRAY));
    EXPECT_TRUE(Shows(245, y + 35, "(No first SideDef)", DARKGRAY));
    EXPECT_TRUE(Shows(465, y + 35, "(No second SideDef)", DARKGRAY));
    InfoShown = 1;
}

TEST_F(InfoPanelTest, ASectorPanel)
{
    int y = 479 - 103;
    ShowObjectInfo(ObjSectors, -1);
    EXPECT_TRUE(Shows(48, y + 35, "(No Sector selected)", DARKGRAY));

    int16_t n = AddSector();
    Sectors[n].floorHeight = -16;
    Sectors[n].ceilingHeight = 200;
    SetName(Sectors[n].floorTexture, "FLOOR0_3");
    SetName(Sectors[n].ceilingTexture, "F_SKY1");
    Sectors[n].light = 160;
    Sectors[n].special = 7;
    ShowObjectInfo(ObjSectors, n);
    EXPECT_TRUE(Shows(5, y + 5, "Selected Sector (#0)", YELLOW));
    EXPECT_TRUE(Shows(5, y + 20, "Floor height:    -16", BLACK));
    EXPECT_TRUE(Shows(5, y + 30, "Ceiling height:  200", BLACK));
    EXPECT_TRUE(Shows(5, y + 40, "Floor texture:   FLOOR0_3", BLACK));
    EXPECT_TRUE(Shows(5, y + 50, "Ceiling texture: F_SKY1", BLACK));
    EXPECT_TRUE(Shows(5, y + 60, "Light level:     160", BLACK));
    EXPECT_TRUE(Shows(5, y + 70, std::string("Type:   7        ") + SectorTypeShortName(7), BLACK));
    EXPECT_TRUE(Shows(5, y + 80, "LineDef tag:     0 (none)", BLACK));
}

TEST_F(InfoPanelTest, ASectorsTagLineNamesItsLineDefOrWhatTheTagMeans)
{
    int16_t n = AddSector();
    AddLineDef(AddVertex(0, 0), AddVertex(0, 64), -1, -1, 0);
    AddLineDef(AddVertex(8, 0), AddVertex(8, 64), -1, -1, 666);
    AddLineDef(AddVertex(9, 0), AddVertex(9, 64), -1, -1, 666);
    struct Case
    {
        int16_t tag;
        const char *line;
    };
    // Tag 666 is on LineDefs 1 and 2 and names #1, the lower. Tags 999 and 99 match no LineDef yet
    // read 'stairs?', while 5 and -3 read 'none'.
    for (Case c : {Case{0, "LineDef tag:     0 (none)"}, Case{666, "LineDef tag:     666 (#1)"},
                   Case{999, "LineDef tag:     999 (stairs?)"}, Case{99, "LineDef tag:     99 (stairs?)"},
                   Case{5, "LineDef tag:     5 (none)"}, Case{-3, "LineDef tag:     -3 (none)"}})
    {
        Sectors[n].tag = c.tag;
        FillScreen(BLUE);
        ShowObjectInfo(ObjSectors, n);
        EXPECT_TRUE(Shows(5, 479 - 103 + 80, c.line, BLACK)) << c.line;
    }
    // Once no LineDef carries tag 666, the line takes a different text that is longer than the
    // panel.
    LineDefs[1].tag = LineDefs[2].tag = 0;
    Sectors[n].tag = 666;
    ShowObjectInfo(ObjSectors, n);
    // 32 characters: the text runs 6 pixels past the panel's right edge.
    EXPECT_TRUE(TextShownAt(5, 479 - 103 + 80, "LineDef tag:     666 (lower@end", BLACK, LIGHTGRAY));
    // The 32nd character, ')', starts at x 5 + 8 * 31 = 253 and is checked on its own with TextAt.
    EXPECT_EQ(TextAt(5 + 8 * 31, 479 - 103 + 80, 1, BLACK), ")");
}

// After a delete the current object may name no record any more: nothing is drawn.
TEST_F(InfoPanelTest, AnObjectPastTheEndDrawsNothing)
{
    AddRoom(0, 0, 64, 64, AddSector());
    AddThing(0, 0);
    // IndicesIn gives the set of colour indices in the rectangle, so a set holding only blue means
    // nothing was drawn anywhere on the 640x480 screen.
    const uint8_t blue = static_cast<uint8_t>(TranslateColor(BLUE));
    for (int16_t mode : {ObjThings, ObjLineDefs, ObjVertexes, ObjSectors})
    {
        // The first number past a mode's records is its count. Count + 40 lies further out, and
        // both must leave the screen blue.
        int16_t past = static_cast<int16_t>(mode == ObjThings     ? ThingCount
                                            : mode == ObjLineDefs ? LineDefCount
                                            : mode == ObjVertexes ? VertexCount
                                                                  : SectorCount);
        for (int16_t n : {past, static_cast<int16_t>(past + 40)})
        {
            ShowObjectInfo(mode, n);
            EXPECT_EQ(IndicesIn(0, 0, 639, 479), std::set<uint8_t>{blue}) << "mode " << mode << " object " << n;
        }
    }
    // SideDefs, Segs and mode 0 have no panel, so object 0 draws nothing in them either.
    for (int16_t mode : {int16_t{ObjSideDefs}, int16_t{ObjSegs}, int16_t{0}})
    {
        ShowObjectInfo(mode, 0);
        EXPECT_EQ(IndicesIn(0, 0, 639, 479), std::set<uint8_t>{blue}) << "mode " << mode;
    }
}
