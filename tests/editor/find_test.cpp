// Find/Change: each kind of field found and changed on a small level, names matched by
// prefix and without regard to case, the keys F4 and Shift+F4 through the editor loop
// (selecting, going round with a beep, changing in one undo step), and a wall texture of
// the demo's E1M1 changed on exactly the SideDefs that had it.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "editor/find.h"
#include "editor/loop_fixture.h"
#include "editor/undo.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/level_archive.h"
#include "level/load.h"
#include "makedemo/demo_archive.h"
#include "objects/level_fixture.h"
#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "startup/options.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"

namespace
{
std::string Name(const char field[8])
{
    return std::string(field, strnlen(field, 8));
}

FindQuery Query(int16_t mode, int16_t field, int16_t number, const char *name = "")
{
    FindQuery query{mode, field, number, {}};
    strncpy(query.name, name, sizeof query.name - 1);
    return query;
}

// The three rooms of the fixture with a few fields of their own: Sector 0 light 160 and
// tag 3, Sector 2 light 160, floors "FLAT5" and "flat5_2"; L1 type 1 and tag 3; the west
// room's walls and L6's sides with "STARTAN3" and "startan2" textures; three Things.
void FixtureLevel()
{
    AddThreeRooms();
    Sectors[0].light = 160;
    Sectors[0].tag = 3;
    Sectors[2].light = 160;
    SetName8(Sectors[1].floorTexture, "FLAT5");
    SetName8(Sectors[2].floorTexture, "flat5_2");
    LineDefs[1].type = 1;
    LineDefs[1].tag = 3;
    LineDefs[2].flags = 4 | 32;
    SetName8(SideDefs[LineDefs[0].sideDef1].normalTexture, "STARTAN3");
    SetName8(SideDefs[LineDefs[3].sideDef1].normalTexture, "startan2");
    SetName8(SideDefs[LineDefs[6].sideDef2].lowerTexture, "STARTAN3");
    AddThing(16, 16, 3004, 90);
    AddThing(32, 16, 9, 90);
    AddThing(130, 16, 3004, 180);
    Things[1].flags = 7 | 8;
}

std::vector<int16_t> Matches(const FindQuery &query)
{
    SelectionList list = SelectMatches(query);
    std::vector<int16_t> numbers = NumbersOf(list);  // in ascending order: the list is built backwards
    ForgetSelection(&list);
    return numbers;
}
}  // namespace

TEST(FindNames, CompareOverEightCharactersWithoutCaseAndByPrefix)
{
    struct Case
    {
        const char *field, *pattern;
        bool matches;
    } cases[] = {
        {"STARTAN3", "STARTAN3", true}, {"startan3", "STARTAN3", true}, {"STARTAN3", "startan3", true},
        {"STARTAN3", "STARTAN*", true}, {"STARTAN", "STARTAN*", true},   {"STARTA", "STARTAN*", false},
        {"GRAY4", "GRAY", false},       {"GRAY", "GRAY4", false},        {"GRAY4", "*", true},
        {"BIGDOOR2", "BIGDOOR2", true}, {"BIGDOOR2", "BIGDOOR2*", true}, {"BIGDOOR2", "BIGDOOR", false},
        {"-", "-", true},               {"", "*", true},                 {"GRAY4", "GRAY4X", false},
    };
    for (const Case &c : cases)
    {
        char field[8];
        SetName8(field, c.field);
        EXPECT_EQ(NameMatches(field, c.pattern), c.matches) << c.field << " / " << c.pattern;
    }
}

// Each field kind: what it finds, and what changing it does. Changing a texture replaces
// only the names that matched; a flags bit moves to the new bit.
TEST_F(LevelTest, EachFieldIsFoundAndChanged)
{
    struct Case
    {
        const char *what;
        FindQuery query;
        std::vector<int16_t> found;
        FindQuery to;
        int16_t changed;
        std::string (*after)();
        std::string expected;
    } cases[] = {
        {"Thing type", Query(ObjThings, FindThingType, 3004), {0, 2}, Query(ObjThings, FindThingType, 9), 2,
         [] { return std::to_string(Things[0].type) + " " + std::to_string(Things[2].type); }, "9 9"},
        {"Thing angle", Query(ObjThings, FindThingAngle, 90), {0, 1}, Query(ObjThings, FindThingAngle, 270), 2,
         [] { return std::to_string(Things[0].angle) + " " + std::to_string(Things[2].angle); }, "270 180"},
        {"Thing flags bit", Query(ObjThings, FindThingFlag, 3), {1}, Query(ObjThings, FindThingFlag, 4), 1,
         [] { return std::to_string(Things[1].flags); }, "23"},
        {"LineDef type", Query(ObjLineDefs, FindLineDefType, 1), {1}, Query(ObjLineDefs, FindLineDefType, 0), 1,
         [] { return std::to_string(LineDefs[1].type); }, "0"},
        {"LineDef tag", Query(ObjLineDefs, FindLineDefTag, 3), {1}, Query(ObjLineDefs, FindLineDefTag, 7), 1,
         [] { return std::to_string(LineDefs[1].tag); }, "7"},
        {"LineDef flags bit", Query(ObjLineDefs, FindLineDefFlag, 5), {2}, Query(ObjLineDefs, FindLineDefFlag, 7), 1,
         [] { return std::to_string(LineDefs[2].flags); }, "132"},
        {"normal texture by prefix", Query(ObjLineDefs, FindNormalTexture, 0, "STARTAN*"), {0, 3},
         Query(ObjLineDefs, FindNormalTexture, 0, "GRAY1"), 2,
         [] { return Name(SideDefs[LineDefs[0].sideDef1].normalTexture) + " " +
                     Name(SideDefs[LineDefs[3].sideDef1].normalTexture) + " " +
                     Name(SideDefs[LineDefs[6].sideDef2].lowerTexture); },
         "GRAY1 GRAY1 STARTAN3"},
        {"lower texture", Query(ObjLineDefs, FindLowerTexture, 0, "startan3"), {6},
         Query(ObjLineDefs, FindLowerTexture, 0, "GRAY1"), 1,
         [] { return Name(SideDefs[LineDefs[6].sideDef2].lowerTexture) + " " +
                     Name(SideDefs[LineDefs[0].sideDef1].normalTexture); },
         "GRAY1 STARTAN3"},
        {"upper texture", Query(ObjLineDefs, FindUpperTexture, 0, "STARTAN3"), {}, Query(ObjLineDefs, FindUpperTexture, 0, "GRAY1"), 0,
         [] { return Name(SideDefs[LineDefs[0].sideDef1].upperTexture); }, "-"},
        {"any texture", Query(ObjLineDefs, FindAnyTexture, 0, "STARTAN3"), {0, 6},
         Query(ObjLineDefs, FindAnyTexture, 0, "ICKWALL2"), 2,
         [] { return Name(SideDefs[LineDefs[0].sideDef1].normalTexture) + " " +
                     Name(SideDefs[LineDefs[6].sideDef2].lowerTexture) + " " +
                     Name(SideDefs[LineDefs[6].sideDef2].normalTexture); },
         "ICKWALL2 ICKWALL2 -"},
        {"vertex x", Query(ObjVertexes, FindVertexX, 64), {2, 3}, Query(ObjVertexes, FindVertexX, 72), 2,
         [] { return std::to_string(Vertexes[2].x) + " " + std::to_string(GeometryChanged); }, "72 1"},
        {"vertex y", Query(ObjVertexes, FindVertexY, 64), {1, 2, 4, 6}, Query(ObjVertexes, FindVertexY, 64), 0,
         [] { return std::to_string(Vertexes[1].y); }, "64"},
        {"floor height", Query(ObjSectors, FindFloorHeight, 0), {0, 1, 2}, Query(ObjSectors, FindFloorHeight, -8), 3,
         [] { return std::to_string(Sectors[1].floorHeight); }, "-8"},
        {"ceiling height", Query(ObjSectors, FindCeilingHeight, 128), {0, 1, 2},
         Query(ObjSectors, FindCeilingHeight, 96), 3, [] { return std::to_string(Sectors[2].ceilingHeight); }, "96"},
        {"floor flat by prefix", Query(ObjSectors, FindFloorFlat, 0, "FLAT5*"), {1, 2},
         Query(ObjSectors, FindFloorFlat, 0, "FLAT18"), 2,
         [] { return Name(Sectors[1].floorTexture) + " " + Name(Sectors[2].floorTexture) + " " + Name(Sectors[0].floorTexture); },
         "FLAT18 FLAT18 FLOOR0_3"},
        {"ceiling flat", Query(ObjSectors, FindCeilingFlat, 0, "flat18"), {0, 1, 2},
         Query(ObjSectors, FindCeilingFlat, 0, "F_SKY1"), 3, [] { return Name(Sectors[0].ceilingTexture); }, "F_SKY1"},
        {"light", Query(ObjSectors, FindLight, 160), {0, 2}, Query(ObjSectors, FindLight, 200), 2,
         [] { return std::to_string(Sectors[0].light) + " " + std::to_string(Sectors[1].light); }, "200 255"},
        {"sector type", Query(ObjSectors, FindSectorType, 0), {0, 1, 2}, Query(ObjSectors, FindSectorType, 9), 3,
         [] { return std::to_string(Sectors[2].special); }, "9"},
        {"sector tag", Query(ObjSectors, FindSectorTag, 3), {0}, Query(ObjSectors, FindSectorTag, 0), 1,
         [] { return std::to_string(Sectors[0].tag); }, "0"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        FixtureLevel();
        LevelChanged = 0;
        GeometryChanged = 0;
        EXPECT_EQ(Matches(c.query), c.found);
        EXPECT_EQ(ChangeMatches(c.query, c.to), c.changed);
        EXPECT_EQ(c.after(), c.expected);
        EXPECT_EQ(LevelChanged, c.changed > 0 ? 1 : 0);
    }
}

TEST_F(LevelTest, TheNextMatchGoesRoundTheEnd)
{
    FixtureLevel();
    FindQuery light = Query(ObjSectors, FindLight, 160);
    bool wrapped = true;
    EXPECT_EQ(NextMatch(light, -1, &wrapped), 0);
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(NextMatch(light, 0, &wrapped), 2);
    EXPECT_FALSE(wrapped);
    EXPECT_EQ(NextMatch(light, 2, &wrapped), 0);
    EXPECT_TRUE(wrapped);
    EXPECT_EQ(NextMatch(Query(ObjSectors, FindLight, 1), 1, &wrapped), -1);
}

namespace
{
class FindKeysTest : public EditorLoopTest
{
protected:
    void SetUp() override
    {
        EditorLoopTest::SetUp();
        LastFindMade = 0;
        FixtureLevel();
        Start();
        // Sectors mode, the pointer where there is nothing, and no Sector current.
        Run("mouse 630 40\nwait 2\nkey s\nwait 2");
        loop.CurrentObject = -1;
    }
};

// F4 in Sectors mode, "Light level" (line 5), 160: the keys up to the action menu.
const std::string FindLight160 = "key F4\nkey 5\ntext 160\nkey Enter\n";
}  // namespace

TEST_F(FindKeysTest, SelectAllSelectsTheMatchesAndSaysHowMany)
{
    Run(FindLight160 + "key 1\nwait 2");
    EXPECT_EQ(loop.EditMode, ObjSectors);
    EXPECT_EQ(NumbersOf(loop.Selection), (std::vector<int16_t>{0, 2}));
    EXPECT_STREQ(StatusNote, "2 Sectors found");
    EXPECT_TRUE(TextShownAt(ScreenCenterX - 50, ScreenMaxY - 8, "2 Sectors found", BLUE, LIGHTGRAY));
}

// "Go to next" goes to the first match after the current object; Shift+F4 goes on, and
// going round the end beeps once.
TEST_F(FindKeysTest, RepeatLastFindGoesRoundWithABeep)
{
    Run("key Shift+F4\nwait 2");
    EXPECT_EQ(BeepsHeard(), 1) << "no search made yet";
    Run(FindLight160 + "key 2\nwait 2");
    EXPECT_EQ(loop.CurrentObject, 0);
    int beeps = BeepsHeard();
    Run("key Shift+F4\nwait 2");
    EXPECT_EQ(loop.CurrentObject, 2);
    EXPECT_EQ(BeepsHeard(), beeps);
    Run("key Shift+F4\nwait 2");
    EXPECT_EQ(loop.CurrentObject, 0);
    EXPECT_EQ(BeepsHeard(), beeps + 1);
    // From another mode, the search takes its own mode back.
    Run("key t\nwait 2\nkey Shift+F4\nwait 2");
    EXPECT_EQ(loop.EditMode, ObjSectors);
}

// "Change all to..." asks the new value, says how many objects changed, and Ctrl+Z takes
// the whole change back at once.
TEST_F(FindKeysTest, ChangeAllIsOneUndoStep)
{
    LevelRecords before = CopyOfLevel();
    Run(FindLight160 + "key 3\ntext 200\nkey Enter\nkey Enter\nwait 2");
    EXPECT_EQ(Sectors[0].light, 200);
    EXPECT_EQ(Sectors[2].light, 200);
    EXPECT_EQ(Sectors[1].light, 255);
    Run("key Ctrl+Z\nwait 2");
    EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
}

// LineDefs found by "Any texture" (line 7) typed as a prefix and changed to a typed name:
// the notice counts the LineDefs.
TEST_F(OperationTest, TheChangeNoticeCountsTheObjects)
{
    FixtureLevel();
    LastFindMade = 0;
    EditorLoop loop{};
    loop.EditMode = ObjLineDefs;
    loop.CurrentObject = -1;
    Run("key 7\nkey 2\ntext startan*\nkey Enter\nkey 3\nkey 2\ntext GRAY1\nkey Enter\nkey Enter",
        [&loop] { FindChangeCommand(&loop); });
    EXPECT_TRUE(NoticeShown("3 LineDefs changed."));
    EXPECT_EQ(Name(SideDefs[LineDefs[0].sideDef1].normalTexture), "GRAY1");
    EXPECT_EQ(Name(SideDefs[LineDefs[3].sideDef1].normalTexture), "GRAY1");
    EXPECT_EQ(Name(SideDefs[LineDefs[6].sideDef2].lowerTexture), "GRAY1");
    EXPECT_EQ(BeepsHeard(), 0);
    // A prefix is no name to change to: refused with a beep, nothing changed.
    LevelRecords before = CopyOfLevel();
    Run("key 7\nkey 2\ntext GRAY1\nkey Enter\nkey 3\nkey 2\ntext GRAY*\nkey Enter",
        [&loop] { FindChangeCommand(&loop); });
    EXPECT_EQ(BeepsHeard(), 1);
    EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
}

// On the demo's E1M1, one wall texture changed to another: exactly the texture fields that
// held it change, on every SideDef, and nothing else does.
TEST_F(LevelArchiveTest, ChangingAWallTextureOfTheDemoLevelChangesExactlyItsSideDefs)
{
    std::vector<Lump> lumps;
    for (const DemoEntry &entry : DemoEntries())
        lumps.push_back({entry.name, entry.data});
    OpenMainArchive(lumps);
    LoadLevel(1, 1);
    ASSERT_GT(SideDefCount, 0);
    std::string wall = Name(SideDefs[0].normalTexture);
    ASSERT_NE(wall, "-");
    std::vector<SideDef> before(SideDefs, SideDefs + SideDefCount);
    std::vector<LineDef> lineDefsBefore(LineDefs, LineDefs + LineDefCount);

    FindQuery query = Query(ObjLineDefs, FindAnyTexture, 0, wall.c_str());
    int16_t expected = 0;
    for (int16_t i = 0; i < LineDefCount; i++)
        expected += ObjectMatches(query, i) ? 1 : 0;
    EXPECT_EQ(ChangeMatches(query, Query(ObjLineDefs, FindAnyTexture, 0, "ZZNEWTEX")), expected);

    int fields = 0;
    for (int16_t s = 0; s < SideDefCount; s++)
    {
        const SideDef &was = before[s], &now = SideDefs[s];
        for (auto field : {&SideDef::upperTexture, &SideDef::lowerTexture, &SideDef::normalTexture})
        {
            bool had = Name(was.*field) == wall;
            EXPECT_EQ(Name(now.*field), had ? "ZZNEWTEX" : Name(was.*field)) << "SideDef " << s;
            fields += had ? 1 : 0;
        }
        EXPECT_EQ(now.xOffset, was.xOffset);
        EXPECT_EQ(now.yOffset, was.yOffset);
        EXPECT_EQ(now.sector, was.sector);
    }
    EXPECT_GT(fields, 0);
    EXPECT_TRUE(std::equal(lineDefsBefore.begin(), lineDefsBefore.end(), LineDefs,
                           [](const LineDef &a, const LineDef &b) { return memcmp(&a, &b, sizeof a) == 0; }));
}
