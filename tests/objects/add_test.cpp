// Appending objects: defaults, copies, the 8-unit grid of new vertices, the exact position
// of the node builder's vertices, the bounds and the change flags.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "objects/level_fixture.h"
#include "objects/objects.h"
#include "startup/options.h"

namespace
{
// Keeps all 8 bytes of the field, including any trailing zero bytes, so that a name shorter than 8
// characters is compared with its padding.
std::string Name8(const char field[8])
{
    return std::string(field, 8);
}

class AddObjectTest : public LevelTest
{
protected:
    // Options are reset here because SectorsTakeTheDefaultHeightsAndFlats changes the default
    // heights and the floor texture.
    void TearDown() override
    {
        ResetOptions();
        LevelTest::TearDown();
    }
};
}  // namespace

TEST_F(AddObjectTest, NewVertexesSnapDownToTheGridOfEightUnlessPlacedExactly)
{
    struct Case
    {
        int16_t copyFrom, x, y;
        int16_t storedX, storedY;
        bool widens;
    };
    // Snapping rounds down, not toward zero: 13 becomes 8, -3 becomes -8, -1 becomes -8, -9
    // becomes -16 and 7 becomes 0. At the edges, 32767 becomes 32760 and -32768 is already on the
    // grid. The template index (-1, 0 or -5) does not change the position. ExactPosition keeps
    // (13, -3), and the expectations say it neither sets GeometryChanged nor puts the bounds at
    // the new vertex.
    const Case cases[] = {
        {-1, 13, -3, 8, -8, true},   {-1, 16, 7, 16, 0, true},        {0, 13, -3, 8, -8, true},
        {-5, -1, -9, -8, -16, true}, {ExactPosition, 13, -3, 13, -3, false},
        {-1, 32767, -32768, 32760, -32768, true},
    };
    for (const Case &c : cases)
    {
        // Each case starts from one vertex at the origin with fresh bounds, so only the added
        // vertex can move them.
        EmptyLevel();
        AddVertex(0, 0);
        ResetLevelBounds();
        GeometryChanged = 0;
        AddObject(ObjVertexes, c.copyFrom, c.x, c.y);
        ASSERT_EQ(VertexCount, 2);
        EXPECT_EQ(Vertexes[1].x, c.storedX) << "(" << c.x << ", " << c.y << ") from " << c.copyFrom;
        EXPECT_EQ(Vertexes[1].y, c.storedY) << "(" << c.x << ", " << c.y << ") from " << c.copyFrom;
        EXPECT_EQ(LevelMinX == c.storedX && LevelMinY == c.storedY, c.widens) << "from " << c.copyFrom;
        EXPECT_EQ(GeometryChanged, c.widens ? 1 : 0) << "from " << c.copyFrom;
        EXPECT_EQ(LevelChanged, 1);
    }
}

TEST_F(AddObjectTest, ThingsTakeDefaultsOrTheTemplatesTypeAngleAndFlags)
{
    AddObject(ObjThings, -1, 5, -6);
    ASSERT_EQ(ThingCount, 1);
    EXPECT_EQ(Things[0], (Thing{5, -6, 0, 3004, 7}));
    Things[0].type = 2001;
    Things[0].angle = 315;
    Things[0].flags = 9;
    // A copy takes the template's type, angle and flags but uses the given position.
    AddObject(ObjThings, 0, 40, 50);
    ASSERT_EQ(ThingCount, 2);
    EXPECT_EQ(Things[1], (Thing{40, 50, 315, 2001, 9}));
    // Adding a Thing leaves GeometryChanged at 0, unlike adding a vertex, LineDef, SideDef or
    // Sector.
    EXPECT_EQ(GeometryChanged, 0);
}

TEST_F(AddObjectTest, LineDefsEndAtTheLastVertexAndNeverCopySideDefs)
{
    AddVertex(0, 0);
    AddVertex(8, 0);
    AddVertex(8, 8);
    GeometryChanged = 0;
    // With no template, the LineDef runs from vertex 0 to the last vertex, which is 2 here.
    AddObject(ObjLineDefs, -1);
    ASSERT_EQ(LineDefCount, 1);
    EXPECT_EQ(LineDefs[0], (LineDef{0, 2, 1, 0, 0, -1, -1}));
    LineDefs[0] = {1, 2, 4, 46, 9, 0, 0};
    // A copy keeps every field of the template except the two SideDef numbers, which become -1.
    AddObject(ObjLineDefs, 0);
    EXPECT_EQ(LineDefs[1], (LineDef{1, 2, 4, 46, 9, -1, -1}));
    // The saved BLOCKMAP must list the new LineDefs.
    EXPECT_EQ(GeometryChanged, 1);
}

TEST_F(AddObjectTest, SideDefsFaceTheLastSectorWithTheDefaultWallTexture)
{
    AddSector();
    AddSector();
    // With no template, the SideDef faces the last Sector, 1, rather than the first.
    AddObject(ObjSideDefs, -1);
    ASSERT_EQ(SideDefCount, 1);
    EXPECT_EQ(SideDefs[0].xOffset, 0);
    EXPECT_EQ(SideDefs[0].yOffset, 0);
    EXPECT_EQ(Name8(SideDefs[0].upperTexture), std::string("-\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(Name8(SideDefs[0].lowerTexture), std::string("-\0\0\0\0\0\0\0", 8));
    EXPECT_EQ(Name8(SideDefs[0].normalTexture), std::string("GRAY4\0\0\0", 8));
    EXPECT_EQ(SideDefs[0].sector, 1);
    EXPECT_EQ(GeometryChanged, 1);

    SideDefs[0].xOffset = -16;
    SideDefs[0].sector = 0;
    // A copy takes the template's offsets, Sector and textures.
    AddObject(ObjSideDefs, 0);
    ASSERT_EQ(SideDefCount, 2);
    EXPECT_EQ(SideDefs[1].xOffset, -16);
    EXPECT_EQ(SideDefs[1].sector, 0);
    EXPECT_EQ(Name8(SideDefs[1].normalTexture), Name8(SideDefs[0].normalTexture));
}

TEST_F(AddObjectTest, SectorsTakeTheDefaultHeightsAndFlats)
{
    DefaultFloorHeight = -8;
    DefaultCeilingHeight = 72;
    // Only the floor name is overridden; the ceiling keeps its default flat.
    DefaultFloorTexture = "LONGFLATNAME";  // a name is cut at 8 characters
    AddObject(ObjSectors, -1);
    ASSERT_EQ(SectorCount, 1);
    EXPECT_EQ(Sectors[0].floorHeight, -8);
    EXPECT_EQ(Sectors[0].ceilingHeight, 72);
    EXPECT_EQ(Name8(Sectors[0].floorTexture), "LONGFLAT");
    EXPECT_EQ(Name8(Sectors[0].ceilingTexture), std::string("FLAT18\0\0", 8));
    EXPECT_EQ(Sectors[0].light, 255);
    EXPECT_EQ(Sectors[0].special, 0);
    EXPECT_EQ(Sectors[0].tag, 0);
    Sectors[0].light = 96;
    Sectors[0].tag = 4;
    // A copy keeps the template's light, tag and floor name rather than the defaults.
    AddObject(ObjSectors, 0);
    EXPECT_EQ(Sectors[1].light, 96);
    EXPECT_EQ(Sectors[1].tag, 4);
    EXPECT_EQ(Name8(Sectors[1].floorTexture), "LONGFLAT");
    // The saved REJECT table grows with the Sectors.
    EXPECT_EQ(GeometryChanged, 1);
}

TEST_F(AddObjectTest, AnotherKindBeepsAndAddsNothing)
{
    // None of these kinds is one that AddObject appends. Each one still sets LevelChanged and
    // beeps once, which gives five beeps, and every record stays as it was.
    for (int16_t kind : std::vector<int16_t>{ObjSegs, ObjNodes, ObjReject, 0, -1})
    {
        LevelChanged = 0;
        AddObject(kind, -1, 0, 0);
        EXPECT_EQ(LevelChanged, 1);
    }
    EXPECT_EQ(Beeps(), 5);
    EXPECT_EQ(FirstDifference(CopyOfLevel(), LevelRecords()), "");
}

TEST_F(AddObjectTest, AFullArrayBeepsAndStaysAsItIs)
{
    // 32767 is the largest count an int16_t can hold, so one more Thing must be refused rather
    // than wrap the count.
    for (int i = 0; i < 32767; i++)
        AddObject(ObjThings, -1, static_cast<int16_t>(i), 0);
    ASSERT_EQ(ThingCount, 32767);
    AddObject(ObjThings, -1, 1, 1);
    EXPECT_EQ(ThingCount, 32767);
    EXPECT_EQ(Things[32766].x, 32766);
    EXPECT_EQ(Beeps(), 1);
}
