// Doors and lifts made from a Sector between two rooms: specials, flags, textures and
// heights after, the LineDefs turned to face the right way, and every refusal.
#include <gtest/gtest.h>

#include <cstring>

#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "objects/operations.h"
#include "startup/options.h"

namespace
{
// A SideDef's three textures as "upper/normal/lower".
std::string TexturesOf(int16_t sideDef)
{
    const SideDef &s = SideDefs[sideDef];
    return std::string(s.upperTexture, strnlen(s.upperTexture, 8)) + "/" +
           std::string(s.normalTexture, strnlen(s.normalTexture, 8)) + "/" +
           std::string(s.lowerTexture, strnlen(s.lowerTexture, 8));
}
}  // namespace

TEST_F(OperationTest, ADoorBetweenTwoRooms)
{
    AddThreeRooms();
    SetName8(SideDefs[LineDefs[5].sideDef1].normalTexture, "-");  // a track without a texture
    Sectors[1].floorHeight = 16;
    Run("", [] { BuildDoor(1); });
    // L6 is turned round so that its second side faces the door.
    EXPECT_EQ(LineDefs[2], (LineDef{2, 3, 4, 1, 0, 2, 3}));
    EXPECT_EQ(LineDefs[6], (LineDef{5, 4, 4, 1, 0, 8, 7}));
    EXPECT_EQ(TexturesOf(2), "BIGDOOR2/-/-");
    EXPECT_EQ(TexturesOf(8), "BIGDOOR2/-/-");
    EXPECT_EQ(TexturesOf(3), "-/-/-");
    EXPECT_EQ(TexturesOf(7), "-/-/-");
    EXPECT_EQ(LineDefs[4].flags, 17);
    EXPECT_EQ(LineDefs[5].flags, 17);
    EXPECT_EQ(TexturesOf(5), "-/GRAY4/-");  // a textured track keeps its texture
    EXPECT_EQ(TexturesOf(6), "-/DOORTRAK/-");
    EXPECT_EQ(Sectors[1].ceilingHeight, 16);
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
    EXPECT_EQ(BeepsHeard(), 0);
}

TEST_F(OperationTest, ADoorFaceMovesItsTextureUp)
{
    AddThreeRooms();
    SetName8(SideDefs[2].normalTexture, "GRAY1");  // L2's outer side: no upper texture
    SetName8(SideDefs[8].normalTexture, "GRAY1");  // L6's outer side, which has one
    SetName8(SideDefs[8].upperTexture, "STARTAN");
    Run("", [] { BuildDoor(1); });
    EXPECT_EQ(TexturesOf(2), "GRAY1/-/-");
    EXPECT_EQ(TexturesOf(8), "STARTAN/-/-");
}

TEST_F(OperationTest, ADoorWhoseLineDefsFaceRightNeedsNoNewNodes)
{
    AddThreeRooms();
    std::swap(LineDefs[6].start, LineDefs[6].end);
    std::swap(LineDefs[6].sideDef1, LineDefs[6].sideDef2);
    GeometryChanged = 0;
    Run("", [] { BuildDoor(1); });
    EXPECT_EQ(LineDefs[6].type, 1);
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 0);
}

TEST_F(OperationTest, ADoorWithMoreThanTwoSidesIsAskedFor)
{
    struct Case
    {
        const char *what;
        int16_t expert;
        const char *script;
        bool built;
    };
    const Case cases[] = {
        {"refused", 0, "key n", false},
        {"confirmed", 0, "key y", true},
        {"an expert is not asked", 1, "", true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddThreeRooms();
        // The middle's north wall gets a second side onto the west room: a third side.
        LineDefs[4].sideDef2 = AddSideDef(0);
        LevelChanged = 0;
        GeometryChanged = 0;
        Expert = c.expert;
        LevelRecords before = CopyOfLevel();
        Run(c.script, [] { BuildDoor(1); });
        if (!c.expert)
        {
            EXPECT_TRUE(QuestionShown("The door will have more than two sides.", "Do you still want to create it?"));
        }
        EXPECT_EQ(FirstDifference(before, CopyOfLevel()).empty(), !c.built);
        EXPECT_EQ(LevelChanged, c.built ? 1 : 0);
        EXPECT_EQ(BeepsHeard(), 0);
    }
}

TEST_F(OperationTest, ADoorNeedsTwoSides)
{
    AddThreeRooms();
    ExpectRefused([] { BuildDoor(0); }, "The door must be connected to two other Sectors.");
}

TEST_F(OperationTest, ALiftBetweenALowAndAHighRoom)
{
    AddThreeRooms();
    Sectors[1].ceilingHeight = 100;
    Sectors[2].floorHeight = 64;
    Sectors[2].ceilingHeight = 110;
    Sectors[0].tag = 1;
    Run("", [] { BuildLift(1); });
    EXPECT_EQ(Sectors[1].floorHeight, 64);
    EXPECT_EQ(Sectors[1].ceilingHeight, 120);
    EXPECT_EQ(Sectors[1].tag, 2);
    // To the low room: type 62. To the room as high as the lift: type 88, and turned round
    // twice, so that its first side faces the lift.
    EXPECT_EQ(LineDefs[2], (LineDef{2, 3, 4, 62, 2, 2, 3}));
    EXPECT_EQ(LineDefs[6], (LineDef{4, 5, 4, 88, 2, 7, 8}));
    EXPECT_EQ(TexturesOf(2), "-/-/SHAWN2");
    EXPECT_EQ(TexturesOf(3), "-/-/-");
    EXPECT_EQ(TexturesOf(8), "-/-/SHAWN2");
    EXPECT_EQ(TexturesOf(7), "ICKWALL2/-/SHAWN2");  // the lift's ceiling is above the east room's
    EXPECT_EQ(LineDefs[4].flags, 1);
    EXPECT_EQ(TexturesOf(5), "-/GRAY4/-");
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
}

TEST_F(OperationTest, ALiftFaceMovesItsTextureDown)
{
    AddThreeRooms();
    SetName8(SideDefs[2].normalTexture, "GRAY1");
    SetName8(SideDefs[5].normalTexture, "-");  // the lift's north wall
    Run("", [] { BuildLift(1); });
    EXPECT_EQ(TexturesOf(2), "-/-/GRAY1");
    EXPECT_EQ(TexturesOf(5), "-/GRAY4/-");  // a wall without a texture gets the default one
}

TEST_F(OperationTest, ALiftThatCannotBeBuiltChangesNothing)
{
    struct Case
    {
        const char *what;
        void (*spoil)();
        int16_t sector;
        std::string line1, line2 = "";
    };
    const Case cases[] = {
        {"a LineDef into the lift whose outer side faces no Sector", [] { SideDefs[2].sector = -1; }, 1,
         "ERROR: LineDef #2 has two sides, but one", "side is not bound to any Sector"},
        {"a LineDef out of the lift whose outer side faces no Sector", [] { SideDefs[8].sector = -1; }, 1,
         "ERROR: LineDef #6 has two sides, but one", "side is not bound to any Sector"},
        {"no neighbour", [] {}, 3, "The lift must be connected to at least one other Sector."},
        {"a ceiling above the highest height", [] { Sectors[2].floorHeight = 32760; }, 1,
         "The lift would need a ceiling above 32767"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddThreeRooms();
        AddRoom(300, 0, 364, 64, AddSector());
        c.spoil();
        LevelChanged = 0;
        GeometryChanged = 0;
        ExpectRefused([&] { BuildLift(c.sector); }, c.line1, c.line2);
    }
}
