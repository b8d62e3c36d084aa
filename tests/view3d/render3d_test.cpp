// The 3D view's picture, checked pixel by pixel on small levels. The eye stands at height
// 41 above a floor at 0 looking north, on the headless 640 x 480 screen: a wall 384 units
// ahead then shows one unit of height per screen row (its ceiling at 128 on row 153, its
// floor on row 281), and a wall 320 units ahead one unit of width per screen column (map
// x = column - 319.5).
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "level/level.h"
#include "level/name_field.h"
#include "objects/level_fixture.h"
#include "platform/screen.h"
#include "ui/graphics.h"
#include "view3d/render3d.h"
#include "viewers/preview_fixture.h"

namespace
{

constexpr int Width = 640, Height = 480;
constexpr uint8_t GrateColour = 200, SpriteColour = 222, TenColour = 10;

uint8_t RowColour(int, int y) { return static_cast<uint8_t>(y + 1); }
uint8_t ColumnColour(int x, int) { return static_cast<uint8_t>(x + 1); }
uint8_t Ten(int, int) { return TenColour; }
uint8_t SpriteFill(int, int) { return SpriteColour; }
uint8_t SkyColour(int x, int) { return static_cast<uint8_t>(x % 250 + 1); }
// The floor flat: a checker of 8 x 8 squares, each of its own colour.
uint8_t FloorColour(int x, int y) { return static_cast<uint8_t>(x / 8 + 8 * (y / 8) + 1); }

// A picture whose left and top offsets are set.
std::vector<uint8_t> WithOffsets(std::vector<uint8_t> picture, int left, int top)
{
    picture[4] = static_cast<uint8_t>(left);
    picture[5] = static_cast<uint8_t>(left >> 8);
    picture[6] = static_cast<uint8_t>(top);
    picture[7] = static_cast<uint8_t>(top >> 8);
    return picture;
}

// "COLORMAP" whose map m turns index i into i + m.
std::vector<uint8_t> ShiftingColormap()
{
    std::vector<uint8_t> maps(34 * 256);
    for (int m = 0; m < 34; m++)
        for (int i = 0; i < 256; i++)
            maps[static_cast<size_t>(256 * m + i)] = static_cast<uint8_t>((i + m) & 255);
    return maps;
}

class Render3DTest : public PreviewTest
{
protected:
    void SetUp() override
    {
        PreviewTest::SetUp();
        EmptyLevel();
    }
    void TearDown() override
    {
        FreeViewWorld();
        EmptyLevel();
        PreviewTest::TearDown();
    }

    // The archive of the tests' art: textures ROWS (texel = row + 1), COLS (column + 1),
    // TEN (all 10), GRATE (64 x 32, colour 200 in even columns, nothing in odd ones), SKY1,
    // flats FLOOR and CEIL, the sprite POSSA0 (16 x 16 of colour 222 standing on its foot);
    // with `light` a COLORMAP.
    void OpenArt(bool light, bool damaged = false)
    {
        std::vector<Column> grate;
        for (int k = 0; k < 64; k++)
            grate.push_back(k % 2 == 0 ? Column{{0, std::vector<uint8_t>(32, GrateColour)}} : Column{});
        std::vector<Lump> lumps = {
            {"PNAMES", PatchNamesLump({"PROWS", "PCOLS", "PTEN", "PGRATE", "PSKY"})},
            {"TEXTURE1", TextureLump({{"ROWS", 64, 64, {{0, 0, 0}}},
                                      {"COLS", 64, 64, {{0, 0, 1}}},
                                      {"TEN", 64, 64, {{0, 0, 2}}},
                                      {"GRATE", 64, 32, {{0, 0, 3}}},
                                      {"SKY1", 256, 128, {{0, 0, 4}}}})},
            {"PROWS", SolidPicture(64, 64, RowColour)},
            {"PCOLS", SolidPicture(64, 64, ColumnColour)},
            {"PTEN", SolidPicture(64, 64, Ten)},
            {"PGRATE", PictureLump(32, grate)},
            {"PSKY", SolidPicture(256, 128, SkyColour)},
            {"FLOOR", FlatLump(FloorColour)},
            {"CEIL", FlatLump(Ten)},
            {"POSSA0", WithOffsets(SolidPicture(16, 16, SpriteFill), 8, 16)},
        };
        if (light)
            lumps.push_back({"COLORMAP", ShiftingColormap()});
        if (damaged)
        {
            // A sprite whose columns lie past its end, and a texture far too large.
            std::vector<uint8_t> sprite = SolidPicture(16, 16, SpriteFill);
            sprite.resize(40);
            lumps[9] = {"POSSA0", sprite};
            lumps[1] = {"TEXTURE1", TextureLump({{"ROWS", 30000, 30000, {{0, 0, 0}}}})};
        }
        OpenMainArchive(lumps);
    }

    // One room from (x0, y0) to (x1, y1), floor 0 and ceiling 128, every wall of texture
    // `walls`; returns its first LineDef (west, then north, east, south).
    int16_t Room(int16_t x0, int16_t y0, int16_t x1, int16_t y1, const char *walls, int16_t light = 255)
    {
        int16_t sector = AddSector();
        SetSector(sector, 0, 128, "FLOOR", "CEIL", light);
        int16_t first = AddRoom(x0, y0, x1, y1, sector);
        for (int16_t n = first; n < first + 4; n++)
            SetTextures(LineDefs[n].sideDef1, "-", "-", walls);
        return first;
    }

    static void SetSector(int16_t n, int16_t floor, int16_t ceiling, const char *floorFlat, const char *ceilingFlat,
                          int16_t light)
    {
        Sector &sector = Sectors[n];
        sector.floorHeight = floor;
        sector.ceilingHeight = ceiling;
        SetNameField(sector.floorTexture, floorFlat);
        SetNameField(sector.ceilingTexture, ceilingFlat);
        sector.light = light;
    }

    static void SetTextures(int16_t sideDef, const char *upper, const char *lower, const char *normal)
    {
        SetNameField(SideDefs[sideDef].upperTexture, upper);
        SetNameField(SideDefs[sideDef].lowerTexture, lower);
        SetNameField(SideDefs[sideDef].normalTexture, normal);
    }

    // A near room (y -64 ... 384) and a far room (y 384 ... 700) sharing the line at y 384,
    // which is two-sided with the near room on its right; the far room's walls are COLS.
    // Returns the shared line.
    int16_t TwoRooms(int16_t farFloor, int16_t farCeiling)
    {
        int16_t nearSector = AddSector(), farSector = AddSector();
        SetSector(nearSector, 0, 128, "FLOOR", "CEIL", 255);
        SetSector(farSector, farFloor, farCeiling, "FLOOR", "CEIL", 255);
        int16_t a = AddVertex(-512, -64), b = AddVertex(-512, 384), c = AddVertex(512, 384), d = AddVertex(512, -64);
        int16_t e = AddVertex(-512, 700), f = AddVertex(512, 700);
        auto wall = [](int16_t from, int16_t to, int16_t sector, const char *texture) {
            int16_t side = AddSideDef(sector);
            SetTextures(side, "-", "-", texture);
            return AddLineDef(from, to, side);
        };
        wall(a, b, nearSector, "COLS");
        wall(c, d, nearSector, "COLS");
        wall(d, a, nearSector, "COLS");
        wall(b, e, farSector, "COLS");
        wall(e, f, farSector, "COLS");
        wall(f, c, farSector, "COLS");
        int16_t nearSide = AddSideDef(nearSector), farSide = AddSideDef(farSector);
        SetTextures(nearSide, "-", "-", "-");
        SetTextures(farSide, "-", "-", "-");
        return AddLineDef(b, c, nearSide, farSide);
    }

    // The view from (x, y), 41 above the floor at 0, facing `angle`, built afresh.
    static void Render(double x, double y, double angle, ViewPick *pick = nullptr, int16_t hidden = -1)
    {
        ASSERT_TRUE(BuildViewWorld());
        RenderView({x, y, 41, angle}, Width, Height, hidden, pick);
    }

    static int At(int x, int y) { return GetScreenPixel(x, y); }
};

// A one-sided wall's rows count from its ceiling, or with "lower unpegged" from its floor
// plus the texture's height; the texture repeats downwards.
TEST_F(Render3DTest, OneSidedWallRowsFromCeilingOrFloor)
{
    OpenArt(false);
    int16_t north = static_cast<int16_t>(Room(-512, -64, 512, 384, "ROWS") + 1);
    struct Case
    {
        int16_t flags;
        int row, texel;
    };
    const Case cases[] = {
        {0, 153, 1},  {0, 163, 11}, {0, 216, 64}, {0, 217, 1},  {0, 280, 64},
        {16, 153, 1}, {16, 160, 8}, {16, 217, 1}, {16, 280, 64}, {16, 250, 34},
    };
    for (const Case &c : cases)
    {
        LineDefs[north].flags = c.flags;
        Render(0, 0, 90);
        EXPECT_EQ(At(320, c.row), c.texel) << "flags " << c.flags << ", row " << c.row;
    }
    // Above the wall's top row lies the ceiling, below its bottom row the floor.
    EXPECT_EQ(At(320, 152), TenColour);
    EXPECT_NE(At(320, 281), At(320, 280));
}

// An upper texture hangs from the lower ceiling plus its height (upper unpegged: from the
// front ceiling); a lower texture starts at the higher floor (lower unpegged: at the front
// ceiling). The far room's floor is 24 and its ceiling 100: the upper part covers rows
// 153 ... 180 and the lower part rows 257 ... 280.
TEST_F(Render3DTest, UpperAndLowerTexturesWithAndWithoutUnpegging)
{
    OpenArt(false);
    int16_t shared = TwoRooms(24, 100);
    SetTextures(LineDefs[shared].sideDef1, "ROWS", "ROWS", "-");
    struct Case
    {
        int16_t flags;
        int row, texel;
    };
    const Case cases[] = {
        {0, 153, 37},  {0, 180, 64}, {8, 153, 1},   {8, 180, 28},  // upper
        {0, 257, 1},   {0, 280, 24}, {16, 257, 41}, {16, 280, 64},  // lower
    };
    for (const Case &c : cases)
    {
        LineDefs[shared].flags = c.flags;
        Render(0, 0, 90);
        EXPECT_EQ(At(320, c.row), c.texel) << "flags " << c.flags << ", row " << c.row;
    }
    // Between them the far room shows through the opening.
    EXPECT_NE(At(320, 200), 0);
}

// The X offset moves the texture's columns, the Y offset its rows. At 320 units a column
// x shows the wall at x + 192.5 units from its start.
TEST_F(Render3DTest, OffsetsMoveColumnsAndRows)
{
    OpenArt(false);
    int16_t north = static_cast<int16_t>(Room(-512, -64, 512, 384, "COLS") + 1);
    int16_t side = LineDefs[north].sideDef1;
    struct Case
    {
        int16_t xOffset;
        int column, texel;
    };
    for (const Case &c : {Case{0, 320, 1}, Case{0, 330, 11}, Case{5, 330, 16}, Case{-3, 330, 8}, Case{64, 330, 11}})
    {
        SideDefs[side].xOffset = c.xOffset;
        Render(0, 64, 90);
        EXPECT_EQ(At(c.column, 240), c.texel) << "X offset " << c.xOffset << ", column " << c.column;
    }
    SideDefs[side].xOffset = 0;
    SetTextures(side, "-", "-", "ROWS");
    for (const Case &c : {Case{10, 153, 11}, Case{-1, 153, 64}, Case{70, 160, 14}})
    {
        SideDefs[side].yOffset = c.xOffset;
        Render(0, 0, 90);
        EXPECT_EQ(At(320, c.column), c.texel) << "Y offset " << c.xOffset << ", row " << c.column;
    }
}

// The second side of a LineDef counts its columns from the LineDef's end vertex.
TEST_F(Render3DTest, SecondSideCountsColumnsFromTheEnd)
{
    OpenArt(false);
    // The north wall runs west from (512, 384) to (-512, 384) with the room on its left.
    int16_t sector = AddSector();
    SetSector(sector, 0, 128, "FLOOR", "CEIL", 255);
    int16_t first = AddRoom(-512, -64, 512, 384, sector);
    for (int16_t n = first; n < first + 4; n++)
        SetTextures(LineDefs[n].sideDef1, "-", "-", "COLS");
    LineDef &north = LineDefs[first + 1];
    std::swap(north.start, north.end);
    std::swap(north.sideDef1, north.sideDef2);
    Render(0, 64, 90);
    // Column x shows the point x + 192.5 units from the west end: the LineDef's end.
    EXPECT_EQ(At(320, 240), 1);
    EXPECT_EQ(At(330, 240), 11);
}

// A two-sided line's middle texture is drawn once from the lower ceiling down, and shows
// what lies behind where its picture has no post.
TEST_F(Render3DTest, TwoSidedMiddleDrawnOnceAndSeeThrough)
{
    OpenArt(false);
    int16_t shared = TwoRooms(0, 128);
    SetTextures(LineDefs[shared].sideDef1, "-", "-", "GRATE");
    Render(0, 0, 90);
    // At 384 units column 320 shows texture column 0 (a post), column 321 column 1 (none).
    EXPECT_EQ(At(320, 153), GrateColour);
    EXPECT_EQ(At(320, 184), GrateColour);
    EXPECT_NE(At(320, 185), GrateColour) << "drawn once, not repeated";
    EXPECT_NE(At(321, 160), GrateColour) << "see-through";
    EXPECT_NE(At(321, 160), 0);
    // With lower unpegged it stands on the higher floor.
    LineDefs[shared].flags = 16;
    Render(0, 0, 90);
    EXPECT_EQ(At(320, 280), GrateColour);
    EXPECT_EQ(At(320, 249), GrateColour);
    EXPECT_NE(At(320, 248), GrateColour);
}

// The pixel (320, 286) shows the floor at map point (0.53, 338.6): flat pixel (0, 45) of
// the flat's (x mod 64, (-y) mod 64) rule.
TEST_F(Render3DTest, FlatPixelAtAKnownFloorPoint)
{
    OpenArt(false);
    Room(-512, -64, 512, 1024, "ROWS");
    ViewPick pick;
    Render(0, 0, 90, &pick);
    EXPECT_EQ(At(320, 286), FloorColour(0, 45));
    EXPECT_EQ(At(319, 286), FloorColour(63, 45));
    // Facing south from (0, 400) the pixel shows (-0.53, 61.4): flat pixel (63, 2).
    Render(0, 400, 270);
    EXPECT_EQ(At(320, 286), FloorColour(63, 2));
}

// The sky turns with the view: 1024 columns make a turn, so facing north-east the centre
// shows sky column 128, the left edge column 255 and the right edge column 0; its rows do
// not move when the eye walks.
TEST_F(Render3DTest, SkyColumnFollowsTheDirection)
{
    OpenArt(false);
    Room(-1024, -1024, 1024, 1024, "ROWS");
    SetNameField(Sectors[0].ceilingTexture, "F_SKY1");
    Render(0, 0, 45);
    EXPECT_EQ(At(319, 10), SkyColour(128, 0));
    EXPECT_EQ(At(0, 10), SkyColour(255, 0));
    EXPECT_EQ(At(639, 10), SkyColour(0, 0));
    std::vector<uint8_t> before(Screen.pixels.begin(), Screen.pixels.begin() + Width * 20);
    Render(100, -50, 45);
    std::vector<uint8_t> after(Screen.pixels.begin(), Screen.pixels.begin() + Width * 20);
    EXPECT_EQ(before, after) << "walking does not move the sky";
}

// Looking up moves the picture down: the wall's top row lies lower by the lines looked up.
TEST_F(Render3DTest, LookingUpMovesTheHorizon)
{
    OpenArt(false);
    Room(-512, -64, 512, 384, "ROWS");
    ASSERT_TRUE(BuildViewWorld());
    RenderView({0, 0, 41, 90, 10}, Width, Height, -1, nullptr);
    EXPECT_EQ(At(320, 153 + 24), 1);  // 10 lines of 200 are 24 rows of 480
    EXPECT_EQ(At(320, 153 + 23), TenColour);
}

// Light: map start - min(47, 2560 / d) / 2 for walls, one darker for east-west walls and one
// brighter for north-south ones; start - 80 / (z / 16 + 1) for floors. Light 160 gives
// n = 10; COLORMAP map m turns colour 10 into 10 + m.
TEST_F(Render3DTest, LightMapsForNearAndFarWallsAndFloors)
{
    OpenArt(true);
    Room(-512, -64, 512, 384, "TEN", 160);
    struct Case
    {
        const char *what;
        double x, y, angle;
        int map;
    };
    const Case cases[] = {
        {"east-west wall at 384", 0, 0, 90, 24 - 6 / 2},
        {"east-west wall at 40", 0, 344, 90, 24 - 47 / 2},
        {"east-west wall at 256", 0, 128, 90, 24 - 10 / 2},
        {"north-south wall at 256", 256, 160, 0, 16 - 10 / 2},
    };
    for (const Case &c : cases)
    {
        Render(c.x, c.y, c.angle);
        EXPECT_EQ(At(320, 240), TenColour + c.map) << c.what;
    }
    // The floor at (320, 286) lies 338.6 ahead: map 20 - 80 / 22.
    Render(0, 0, 90);
    EXPECT_EQ(At(320, 286), FloorColour(0, 45) + 20 - 3);
}

// A sprite stands on the floor, scaled by distance; behind a wall it is hidden.
TEST_F(Render3DTest, SpritesInFrontOfAndBehindWalls)
{
    OpenArt(false);
    Room(-512, -64, 512, 384, "ROWS");
    AddThing(0, 200, 3004);    // in the room, 200 ahead: rows 288 ... 318
    AddThing(100, 500, 3004);  // behind the north wall
    AddThing(100, 300, 3004);  // in the room, seen at column 426
    ViewPick pick;
    Render(0, 0, 90, &pick);
    EXPECT_EQ(At(320, 300), SpriteColour);
    EXPECT_NE(At(320, 285), SpriteColour) << "it stands on the floor";
    EXPECT_NE(At(384, 265), SpriteColour) << "hidden behind the wall";
    EXPECT_EQ(At(426, 282), SpriteColour);
    // The Thing the view stands on is not drawn.
    Render(0, 0, 90, nullptr, 0);
    EXPECT_NE(At(320, 300), SpriteColour);
}

// A Thing with a type of no sprite is drawn as a marker, never left out.
TEST_F(Render3DTest, ThingWithoutSpriteIsAMarker)
{
    OpenArt(false);
    Room(-512, -64, 512, 384, "ROWS");
    AddThing(0, 200, 11);    // no sprite in the game
    AddThing(60, 200, 9999);  // no row in the table
    Render(0, 0, 90);
    std::set<int> shown;
    for (int x = 300; x < 340; x++)
        for (int y = 260; y < 320; y++)
            shown.insert(At(x, y));
    EXPECT_TRUE(shown.count(TranslateColor(YELLOW)));
    shown.clear();
    for (int x = 396; x < 436; x++)
        for (int y = 260; y < 320; y++)
            shown.insert(At(x, y));
    EXPECT_TRUE(shown.count(TranslateColor(YELLOW)));
}

// A texture that is not there is a checker of two colours.
TEST_F(Render3DTest, MissingTextureIsAChecker)
{
    OpenArt(false);
    Room(-512, -64, 512, 384, "NOSUCH");
    Render(0, 0, 90);
    std::set<int> shown;
    for (int x = 280; x < 360; x++)
        shown.insert(At(x, 200));
    EXPECT_EQ(shown, (std::set<int>{CheckerColorA, CheckerColorB}));
}

// A sprite that cannot be decoded and a texture too large to compose are checkers too.
TEST_F(Render3DTest, DamagedPicturesAreCheckers)
{
    OpenArt(false, true);
    Room(-512, -64, 512, 384, "ROWS");
    AddThing(0, 200, 3004);
    Render(0, 0, 90);
    for (auto [x, y] : {std::pair{320, 200}, std::pair{320, 300}})
    {
        int shown = At(x, y);
        EXPECT_TRUE(shown == CheckerColorA || shown == CheckerColorB) << x << ", " << y << ": " << shown;
    }
}

// The pixel under the cross names the wall part, the floor or ceiling, or the Thing.
TEST_F(Render3DTest, PickNamesWhatLiesUnderTheCross)
{
    OpenArt(false);
    int16_t north = static_cast<int16_t>(Room(-512, -64, 512, 384, "ROWS") + 1);
    ViewPick pick;
    Render(0, 0, 90, &pick);
    EXPECT_EQ(pick.kind, PickWall);
    EXPECT_EQ(pick.lineDef, north);
    EXPECT_EQ(pick.sideDef, LineDefs[north].sideDef1);
    EXPECT_EQ(pick.part, MiddlePart);
    EXPECT_STREQ(pick.name, "ROWS");
    // Looking up 80 lines puts the cross on the ceiling, looking down on the floor.
    RenderView({0, 0, 41, 90, 80}, Width, Height, -1, &pick);
    EXPECT_EQ(pick.kind, PickCeiling);
    EXPECT_EQ(pick.sector, 0);
    EXPECT_STREQ(pick.name, "CEIL");
    RenderView({0, 0, 41, 90, -80}, Width, Height, -1, &pick);
    EXPECT_EQ(pick.kind, PickFloor);
    EXPECT_STREQ(pick.name, "FLOOR");
    AddThing(0, 100, 3004);
    RenderView({0, 0, 10, 90}, Width, Height, -1, &pick);
    EXPECT_EQ(pick.kind, PickThing);
    EXPECT_EQ(pick.thing, 0);
}

// The point in the level has a Sector; one outside every Sector has none.
TEST_F(Render3DTest, SectorAtPointInsideAndOutside)
{
    OpenArt(false);
    TwoRooms(0, 128);
    ASSERT_TRUE(BuildViewWorld());
    EXPECT_EQ(ViewSectorAt(0, 0), 0);
    EXPECT_EQ(ViewSectorAt(0, 500), 1);
    EXPECT_EQ(ViewSectorAt(600, 0), -1);
    EXPECT_EQ(ViewSectorAt(0, 800), -1);
}

// Building the view's tree leaves the level, its flags and its bounds as they were, even
// when the builder splits segs; LineDefs that refer to nothing are left out.
TEST_F(Render3DTest, BuildingTheTreeLeavesTheLevelAlone)
{
    OpenArt(false);
    AddThreeRooms();
    int16_t bad = AddLineDef(0, 1, 9999);
    LineDefs[bad].start = 500;
    LevelChanged = 0;
    GeometryChanged = 0;
    LevelRecords before = CopyOfLevel();
    ASSERT_TRUE(BuildViewWorld());
    EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 0);
    EXPECT_EQ(GeometryChanged, 0);
    EXPECT_GE(ViewVertexes.size(), static_cast<size_t>(VertexCount));
    RenderView({30, 30, 41, 0}, Width, Height, -1, nullptr);
}

}  // namespace
