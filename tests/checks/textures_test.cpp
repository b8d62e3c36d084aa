// The texture checks: Sectors that cannot be played, walls seen without a texture (offered
// the default), and names that the archives do not define.
#include <gtest/gtest.h>

#include <string>

#include "checks/check_fixture.h"
#include "checks/checks.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/level_archive.h"
#include "level/texture_names.h"
#include "objects/geometry.h"
#include "startup/options.h"

namespace
{
// Where the view stands after a check showed an object.
struct ViewPoint
{
    int16_t x, y;
};
ViewPoint PositionOf(int16_t kind, int16_t n)
{
    ViewPoint p{0, 0};
    ObjectPosition(kind, n, &p.x, &p.y);
    return p;
}
}  // namespace

TEST_F(CheckTest, ASectorThatCannotBePlayedIsFatal)
{
    struct Case
    {
        const char *what;
        void (*damage)(Sector &);
        const char *report;
    };
    const Case cases[] = {
        {"no ceiling flat", [](Sector &s) { SetName(s.ceilingTexture, "-"); },
         "\tError: Sector #1 has no ceiling texture\n\tYou probaly used a brain-damaged editor to do that...\n"},
        {"no floor flat", [](Sector &s) { SetName(s.floorTexture, "-"); },
         "\tError: Sector #1 has no floor texture\n\tYou probaly used a brain-damaged editor to do that...\n"},
        {"ceiling below floor", [](Sector &s) { s.ceilingHeight = -1, s.floorHeight = 0; },
         "\tError: Sector #1 has its ceiling lower than its floor\n"
         "\tThe textures will never be displayed if you cannot go there\n"},
        {"ceiling 1024 above floor", [](Sector &s) { s.ceilingHeight = 1024, s.floorHeight = 0; },
         "\tError: Sector #1 has its ceiling too high\n\tThe maximum difference allowed is 1023 (ceiling - floor)\n"},
        {"from the lowest floor to the highest ceiling", [](Sector &s) { s.ceilingHeight = 32767, s.floorHeight = -32768; },
         "\tError: Sector #1 has its ceiling too high\n\tThe maximum difference allowed is 1023 (ceiling - floor)\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        ClearLog();
        AddRoom(0, 0, 128, 128, AddSector());
        AddRoom(512, 0, 640, 128, AddSector());
        SetName(SideDefs[0].normalTexture, "-");  // a later fault that is never reached
        c.damage(Sectors[1]);
        RunCheck("key Space", [] { VerifyMissingTextures(); });
        EXPECT_EQ(LogText(), std::string("\nVerifying textures...\n") + c.report + "\n");
        EXPECT_EQ(ViewOriginX, PositionOf(ObjSectors, 1).x);
        EXPECT_EQ(ViewOriginY, PositionOf(ObjSectors, 1).y);
    }
}

TEST_F(CheckTest, ACeilingExactly1023AboveTheFloorPasses)
{
    AddRoom(0, 0, 128, 128, AddSector());
    Sectors[0].floorHeight = -23;
    Sectors[0].ceilingHeight = 1000;
    RunCheck("", [] { VerifyMissingTextures(); });
}

TEST_F(CheckTest, AOneSidedWallWithoutTextureIsOfferedTheDefault)
{
    AddRoom(0, 0, 128, 128, AddSector());
    SetName(SideDefs[1].normalTexture, "-");
    SetName(SideDefs[3].normalTexture, "-");
    DefaultWallTexture = "STARTAN3";
    LevelChanged = 0;

    // Esc shows the first such LineDef and changes nothing.
    RunCheck("key Esc", [] { VerifyMissingTextures(); });
    EXPECT_EQ(NameOf(SideDefs[1].normalTexture), "-");
    EXPECT_EQ(LevelChanged, 0);
    EXPECT_EQ(ViewOriginX, PositionOf(ObjLineDefs, 1).x);
    EXPECT_EQ(LogText(), "\nVerifying textures...\n"
                         "\tError in one-sided Linedef #1: SideDef #1 has no normal texture\n"
                         "\tDo you want to set the texture to \"STARTAN3\" and continue?\n");

    // Any other key sets the default and goes on to the next.
    RunCheck("key Enter\nkey Space", [] { VerifyMissingTextures(); });
    EXPECT_EQ(NameOf(SideDefs[1].normalTexture), "STARTAN3");
    EXPECT_EQ(NameOf(SideDefs[3].normalTexture), "STARTAN3");
    EXPECT_EQ(LevelChanged, 1);
    RunCheck("", [] { VerifyMissingTextures(); });
}

// Two rooms joined by LineDef 2 (east room on its first side, west room on its second):
// a step in the floor or the ceiling needs a lower or upper texture on the side that
// faces it, unless both ceilings are sky.
TEST_F(CheckTest, ASeenStepWithoutTextureIsOfferedTheDefault)
{
    AddTwoRooms(128);
    const int16_t west = 0, east = 1;
    const LineDef wall = LineDefs[2];
    DefaultUpperTexture = "ICKWALL2";
    DefaultLowerTexture = "GRAY1";
    struct Case
    {
        const char *what;
        int16_t westFloor, westCeiling, eastFloor, eastCeiling;
        const char *ceilingFlat;
        const char *report;  // the first line, "" for none
        int16_t sideDef;     // the SideDef that gets the texture
        const char *texture;
    };
    const std::string first = "Error in first SideDef of Linedef #2: SideDef #" + std::to_string(wall.sideDef1);
    const std::string second = "Error in second SideDef of Linedef #2: SideDef #" + std::to_string(wall.sideDef2);
    const std::string firstUpper = first + " has no upper texture", firstLower = first + " has no lower texture";
    const std::string secondUpper = second + " has no upper texture", secondLower = second + " has no lower texture";
    const Case cases[] = {
        {"east ceiling higher", 0, 96, 0, 128, "FLAT18", firstUpper.c_str(), wall.sideDef1, "ICKWALL2"},
        {"east floor lower", 16, 128, 0, 128, "FLAT18", firstLower.c_str(), wall.sideDef1, "GRAY1"},
        {"west ceiling higher", 0, 128, 0, 96, "FLAT18", secondUpper.c_str(), wall.sideDef2, "ICKWALL2"},
        {"west floor lower", 0, 128, 16, 128, "FLAT18", secondLower.c_str(), wall.sideDef2, "GRAY1"},
        {"both skies", 0, 128, 0, 96, "F_SKY1", "", -1, ""},
        {"level", 0, 128, 0, 128, "FLAT18", "", -1, ""},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearLog();
        for (int16_t side : {wall.sideDef1, wall.sideDef2})
        {
            SetName(SideDefs[side].upperTexture, "-");
            SetName(SideDefs[side].lowerTexture, "-");
        }
        Sectors[west].floorHeight = c.westFloor;
        Sectors[west].ceilingHeight = c.westCeiling;
        Sectors[east].floorHeight = c.eastFloor;
        Sectors[east].ceilingHeight = c.eastCeiling;
        SetName(Sectors[west].ceilingTexture, c.ceilingFlat);
        SetName(Sectors[east].ceilingTexture, c.ceilingFlat);
        bool reported = *c.report != '\0';
        RunCheck(reported ? "key y" : "", [] { VerifyMissingTextures(); });
        if (!reported)
        {
            EXPECT_EQ(LogText(), "\nVerifying textures...\n");
            continue;
        }
        EXPECT_EQ(LogText(), std::string("\nVerifying textures...\n\t") + c.report + "\n\tDo you want to set the texture to \"" +
                                 c.texture + "\" and continue?\n");
        bool upper = strstr(c.report, "upper") != nullptr;
        EXPECT_EQ(NameOf(upper ? SideDefs[c.sideDef].upperTexture : SideDefs[c.sideDef].lowerTexture), c.texture);
    }
}

// With both a step up in the ceiling and one in the floor, both textures of the first side
// are asked in turn; Esc at the second keeps the first repair.
TEST_F(CheckTest, EscStopsAfterTheRepairsMadeSoFar)
{
    AddTwoRooms(128);
    Sectors[0].floorHeight = 16;
    Sectors[0].ceilingHeight = 96;
    RunCheck("key Space\nkey Esc", [] { VerifyMissingTextures(); });
    EXPECT_EQ(NameOf(SideDefs[LineDefs[2].sideDef1].upperTexture), DefaultUpperTexture);
    EXPECT_EQ(NameOf(SideDefs[LineDefs[2].sideDef1].lowerTexture), "-");
    EXPECT_EQ(ViewOriginX, PositionOf(ObjLineDefs, 2).x);
    EXPECT_EQ(ViewOriginY, PositionOf(ObjLineDefs, 2).y);
}

TEST(NameInList, ComparesEightCharactersIgnoringCase)
{
    char first[] = "GRAY4", second[] = "STARTAN3";
    char *list[] = {first, second};
    struct Case
    {
        const char *name;
        int16_t found;
    };
    for (Case c : {Case{"GRAY4", 1}, Case{"gray4", 1}, Case{"StartAn3", 1}, Case{"STARTAN3X", 1}, Case{"GRAY", 0},
                   Case{"GRAY44", 0}, Case{"-", 0}, Case{"", 0}})
        EXPECT_EQ(NameInList(c.name, list, 2), c.found) << c.name;
    EXPECT_EQ(NameInList("GRAY4", list, 0), 0);
}

TEST_F(CheckTest, NamesMustBeInTheirLists)
{
    AddRoom(0, 0, 128, 128, AddSector());
    AddRoom(512, 0, 640, 128, AddSector());
    // Flats: "-" is not a flat; case does not matter; a name of 8 characters is whole.
    SetName(Sectors[0].ceilingTexture, "-");
    SetName(Sectors[1].floorTexture, "floor0_3");
    SetName(Sectors[1].ceilingTexture, "NOSUCHFL");
    // Walls: "-" is a valid wall name.
    SetName(SideDefs[5].upperTexture, "WALL1");
    SetName(SideDefs[6].normalTexture, "gray4");

    RunCheck("key n\nkey n\nkey n", [] { VerifyTextureNames(); });
    EXPECT_EQ(LogText(), "\nVerifying texture names...\n"
                         "\tInvalid ceiling texture in Sector #0\n"
                         "\tThe name \"-\" is not a floor/ceiling texture\n"
                         "\tInvalid ceiling texture in Sector #1\n"
                         "\tThe name \"NOSUCHFL\" is not a floor/ceiling texture\n"
                         "\tInvalid upper texture in SideDef #5\n"
                         "\tThe name \"WALL1\" is not a wall texture\n");

    // Esc shows the SideDef through the LineDef that uses it.
    ClearLog();
    RunCheck("key n\nkey n\nkey Esc", [] { VerifyTextureNames(); });
    EXPECT_EQ(ViewOriginX, PositionOf(ObjLineDefs, 5).x);
    EXPECT_EQ(ViewOriginY, PositionOf(ObjLineDefs, 5).y);
    RunCheck("key Esc", [] { VerifyTextureNames(); });
    EXPECT_EQ(ViewOriginX, PositionOf(ObjSectors, 0).x);
}
