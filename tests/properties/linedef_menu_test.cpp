// The LineDef menus: the LineDef's own fields, new SideDefs, and the SideDef menu of the
// first or second SideDefs of the listed LineDefs.
#include <gtest/gtest.h>

#include <cstring>

#include "level/name_field.h"
#include "properties/menu_fixture.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "ui/graphics.h"

namespace
{

// Four vertices, one Sector, and three LineDefs: L0 one-sided (S0, impassible), L1
// two-sided (S1 right, S2 left, flags 4), L2 without SideDefs (flags 0).
void ThreeLineDefs()
{
    // Sector 0 faces every SideDef. Sector 1 exists so NewSide faces it and so the sector session
    // has another Sector to choose. The vertices lie at x 0, 64, 128 and 192 on y 0.
    int16_t sector = AddSector();
    AddSector();
    for (int i = 0; i < 4; i++)
        AddVertex(static_cast<int16_t>(64 * i), 0);
    AddLineDef(0, 1, AddSideDef(sector));
    int16_t right = AddSideDef(sector), left = AddSideDef(sector);
    AddLineDef(1, 2, right, left);
    AddLineDef(2, 3);
    LineDefs[0].flags = 1;
    LineDefs[1].flags = 4;
    LineDefs[2].flags = 0;
    // S2's X offset of 7 differs from S0's 0, so a session that copies the head's value onto S2
    // can be seen.
    SideDefs[2].xOffset = 7;
}

// A SideDef as AddObject makes it: textures "-", "-" and the default wall texture, facing
// the last Sector.
SideDef NewSide(const LevelRecords &r)
{
    // The new SideDef copies S0's normal texture and gets offsets 0, '-' above and below, and the
    // last Sector, which is #1 in this level of two.
    SideDef side = r.sideDefs[0];
    side.xOffset = side.yOffset = 0;
    SetNameField(side.upperTexture, "-");
    SetNameField(side.lowerTexture, "-");
    side.sector = static_cast<int16_t>(r.sectors.size() - 1);
    return side;
}

using LineDefMenu = MenuTest;

}  // namespace

TEST_F(LineDefMenu, TheLineDefsOwnFields)
{
    // Each session lists a name, the LineDefs selected, the keys typed and the change to the
    // records, with nullptr for the cancelled sessions; the last number counts beeps. A flag key
    // flips its bit on each selected LineDef separately: flag 1 takes L0 from 1 to 0 and L1 from 4
    // to 5, and flag 4 takes 1, 4 and 0 to 5, 0 and 4. Vertex references refuse -1 with a beep,
    // while a SideDef reference takes -1.
    const std::vector<MenuSession> cases = {
        {"toggle impassible", {0, 1}, "key 1\nkey 1\nkey 1",
         [](LevelRecords &r) { r.lineDefs[0].flags = 0; r.lineDefs[1].flags = 5; }, 0, 0},
        {"toggle two-sided", {0, 1, 2}, "key 1\nkey 1\nkey 3",
         [](LevelRecords &r) { r.lineDefs[0].flags = 5; r.lineDefs[1].flags = 0; r.lineDefs[2].flags = 4; }, 0, 0},
        {"toggle the ninth flag", {2}, "key 1\nkey 1\nkey 9", [](LevelRecords &r) { r.lineDefs[2].flags = 256; }, 0, 0},
        {"decimal flags", {0, 1}, "key 1\nkey 1\nkey a\ntext 511\nkey Enter",
         [](LevelRecords &r) { r.lineDefs[0].flags = r.lineDefs[1].flags = 511; }, 0, 0},
        {"normal type", {0}, "key 1\nkey 2\nkey 1", [](LevelRecords &r) { r.lineDefs[0].type = 0; }, 0, 0},
        {"a door type", {0, 2}, "key 1\nkey 2\nkey 2\nkey 3",
         [](LevelRecords &r) { r.lineDefs[0].type = r.lineDefs[2].type = 27; }, 0, 0},
        {"a lowering floor", {1}, "key 1\nkey 2\nkey 5\nkey h",
         [](LevelRecords &r) { r.lineDefs[1].type = 21; }, 0, 0},
        {"a decimal type", {1}, "key 1\nkey 2\nkey 8\ntext 99\nkey Enter",
         [](LevelRecords &r) { r.lineDefs[1].type = 99; }, 0, 0},
        {"cancelling a type list", {1}, "key 1\nkey 2\nkey 2\nkey Esc", nullptr, 0, 0},
        {"tag", {0, 1, 2}, "key 1\nkey 3\ntext 42\nkey Enter",
         [](LevelRecords &r) { r.lineDefs[0].tag = r.lineDefs[1].tag = r.lineDefs[2].tag = 42; }, 0, 0},
        {"starting vertex", {0, 1}, "key 1\nkey 4\nkey 3\nkey Enter",
         [](LevelRecords &r) { r.lineDefs[0].start = r.lineDefs[1].start = 3; }, 1, 0},
        {"ending vertex, -1 refused", {2}, "key 1\nkey 5\ntext -1\nkey Enter\nkey Esc", nullptr, 0, 1},
        {"ending vertex", {2}, "key 1\nkey 5\nkey 0\nkey Enter", [](LevelRecords &r) { r.lineDefs[2].end = 0; }, 1, 0},
        {"no first SideDef", {0}, "key 1\nkey 6\ntext -1\nkey Enter",
         [](LevelRecords &r) { r.lineDefs[0].sideDef1 = -1; }, 1, 0},
        {"second SideDef", {2}, "key 1\nkey 7\nkey 2\nkey Enter", [](LevelRecords &r) { r.lineDefs[2].sideDef2 = 2; }, 1, 0},
        {"cancelling a reference", {0}, "key 1\nkey 7\nkey Esc", nullptr, 0, 0},
        {"cancelling the LineDef menu", {0}, "key 1\nkey Esc", nullptr, 0, 0},
        {"cancelling the first menu", {0}, "key Esc", nullptr, 0, 0},
    };
    RunMenuSessions(ObjLineDefs, ThreeLineDefs, cases);
}

TEST_F(LineDefMenu, NewSideDefs)
{
    // Adding a second SideDef makes it S3, since S0 to S2 exist. L0's flags become exactly 4,
    // dropping its 1, and both its SideDefs get '-' as their normal texture.
    const std::vector<MenuSession> cases = {
        {"a second SideDef makes a LineDef two-sided with flags 4", {0}, "key 3",
         [](LevelRecords &r) {
             SideDef side = NewSide(r);
             SetNameField(side.normalTexture, "-");
             r.sideDefs.push_back(side);
             SetNameField(r.sideDefs[0].normalTexture, "-");
             r.lineDefs[0].sideDef2 = 3;
             r.lineDefs[0].flags = 4;
         },
         1, 0},
        {"a first SideDef", {2}, "key 2",
         [](LevelRecords &r) {
             r.sideDefs.push_back(NewSide(r));
             r.lineDefs[2].sideDef1 = 3;
         },
         1, 0},
        {"'Add a 2nd' gives a LineDef without any its first", {2, 0, 1}, "key 3",
         [](LevelRecords &r) {
             r.sideDefs.push_back(NewSide(r));  // S3, L2's first
             SideDef second = NewSide(r);
             SetNameField(second.normalTexture, "-");
             r.sideDefs.push_back(second);  // S4, L0's second
             SetNameField(r.sideDefs[0].normalTexture, "-");
             r.lineDefs[2].sideDef1 = 3;
             r.lineDefs[0].sideDef2 = 4;
             r.lineDefs[0].flags = 4;  // L1 has both and stays as it was
         },
         1, 0},
    };
    // With L2, L0 and L1 selected, L2 gets a first SideDef, S3, and L0 a second, S4. L1 already
    // has both and is left as it was.
    RunMenuSessions(ObjLineDefs, ThreeLineDefs, cases);
}

TEST_F(LineDefMenu, TheSideDefMenuEditsTheChosenSideDefs)
{
    // The browser offers the wall names '-', BIGDOOR2, GRAY4 and STONE1 and one floor name. Typing
    // ST and Tab gives STONE1, the only name so begun, and End picks STONE1 as the last name.
    UseNameLists({"-", "BIGDOOR2", "GRAY4", "STONE1"}, {"FLOOR1"});
    const std::vector<MenuSession> cases = {
        {"first SideDefs: LineDefs without one are left out", {0, 2, 1}, "key 2\nkey 4\ntext 16\nkey Enter",
         [](LevelRecords &r) { r.sideDefs[0].xOffset = r.sideDefs[1].xOffset = 16; }, 0, 0},
        {"second SideDefs, or the first of a one-sided LineDef; none of L2", {1, 2, 0}, "key 3\nkey 5\ntext -9\nkey Enter",
         [](LevelRecords &r) { r.sideDefs[2].yOffset = r.sideDefs[0].yOffset = -9; }, 0, 0},
        {"the head is the SideDef of the LineDef listed last", {1, 0}, "key 3\nkey 4\nkey Enter",
         [](LevelRecords &r) { r.sideDefs[2].xOffset = 0; }, 0, 0},
        {"a wall texture from the browser", {0, 1}, "key 2\nkey 1\ntext BIGDOOR2\nkey Enter",
         [](LevelRecords &r) {
             SetNameField(r.sideDefs[0].normalTexture, "BIGDOOR2");
             SetNameField(r.sideDefs[1].normalTexture, "BIGDOOR2");
         },
         0, 0},
        {"upper texture", {1}, "key 2\nkey 2\ntext ST\nkey Tab\nkey Enter",
         [](LevelRecords &r) { SetNameField(r.sideDefs[1].upperTexture, "STONE1"); }, 0, 0},
        {"lower texture", {1}, "key 3\nkey 3\nkey End\nkey Enter",
         [](LevelRecords &r) { SetNameField(r.sideDefs[2].lowerTexture, "STONE1"); }, 0, 0},
        {"cancelling the browser", {0}, "key 2\nkey 1\nkey Esc", nullptr, 0, 0},
        {"offsets stop at 255", {0}, "key 2\nkey 4\ntext 256\nkey Enter\nkey Esc", nullptr, 0, 1},
        {"sector", {0, 1}, "key 2\nkey 6\nkey 1\nkey Enter",
         [](LevelRecords &r) { r.sideDefs[0].sector = r.sideDefs[1].sector = 1; }, 0, 0},
        {"cancelling the SideDef menu", {0}, "key 2\nkey Esc", nullptr, 0, 0},
    };
    // Key 2 edits first SideDefs and key 3 second ones, taking a one-sided LineDef's first
    // instead; a LineDef with neither is left out. In the head case, {1, 0} gives S2 and S0, and
    // Enter on the X offset keeps S0's 0 and writes it to S2 in place of 7. Offsets above 255 are
    // refused with a beep.
    RunMenuSessions(ObjLineDefs, ThreeLineDefs, cases);
}

TEST_F(LineDefMenu, TheMenusShowTheHeadsValues)
{
    ThreeLineDefs();
    SelectionList list = ListOf({1, 0});
    RunScripted("key Esc", [&] { EditObjectProperties(0, 30, ObjLineDefs, list); });
    EXPECT_TRUE(TextShownAt(10, 38, "Choose the object to edit:", YELLOW, LIGHTGRAY));
    // The first item is drawn white and the others black.
    EXPECT_TRUE(TextShownAt(26, 54, "- Edit the LineDef", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(26, 64, "- Edit the 1st SideDef", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(26, 74, "- Edit the 2nd SideDef", BLACK, LIGHTGRAY));
    RunScripted("key 1\nkey Esc", [&] { EditObjectProperties(0, 30, ObjLineDefs, list); });
    EXPECT_TRUE(TextShownAt(52, 72, "Edit LineDef #1", YELLOW, LIGHTGRAY));
    // The LineDef menu shows L1's values: flags 4 and second SideDef #2.
    EXPECT_TRUE(TextShownAt(68, 88, "- Change Flags            (Current: 4)", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(68, 148, "- Change 2nd SideDef ref. (Current: #2)", BLACK, LIGHTGRAY));
    RunScripted("key 1\nkey 1\nkey Esc", [&] { EditObjectProperties(0, 30, ObjLineDefs, list); });
    // The flag menu: a diamond before each flag that is set.
    EXPECT_TRUE(TextShownAt(94, 106, "Toggle the flags:", YELLOW, LIGHTGRAY));
    // L1's flags are 4, so flag 1 has no diamond and flag 4 has one.
    EXPECT_TRUE(TextShownAt(110, 122, std::string("-   ") + LineDefFlagName(1), WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 142, std::string("- \x04 ") + LineDefFlagName(4), BLACK, LIGHTGRAY));

    RunScripted("key 3\nkey Esc", [&] { EditObjectProperties(0, 30, ObjLineDefs, list); });
    // The list is released before ListOf gives it new contents.
    ForgetSelection(&list);
    EXPECT_TRUE(TextShownAt(52, 92, "Edit SideDef #0", YELLOW, LIGHTGRAY));  // L0, listed last, has S0
    EXPECT_TRUE(TextShownAt(68, 108, "- Change Normal Texture   (Current: GRAY4)", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(68, 138, "- Change Texture X offset (Current: 0)", BLACK, LIGHTGRAY));

    list = ListOf({2});
    RunScripted("key Esc", [&] { EditObjectProperties(0, 30, ObjLineDefs, list); });
    ForgetSelection(&list);
    // L2 has no SideDef, so both items offer to add one.
    EXPECT_TRUE(TextShownAt(26, 64, "- Add a 1st SideDef", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(26, 74, "- Add a 2nd SideDef", BLACK, LIGHTGRAY));
}

TEST_F(LineDefMenu, TypeMenusLineUpTheirNumbers)
{
    // "Ceilings...": the long names padded to the longest, then the number in 3 places.
    ThreeLineDefs();
    SelectionList list = ListOf({0});
    RunScripted("key 1\nkey 2\nkey 3\nkey Esc", [&] { EditObjectProperties(0, 30, ObjLineDefs, list); });
    ForgetSelection(&list);
    const int16_t ceilings[] = {43, 41, 72, 44, 40};
    size_t longest = 0;
    for (int16_t type : ceilings)
        longest = std::max(longest, strlen(LineDefTypeLongName(type)));
    for (int i = 0; i < 5; i++)
    {
        char line[120];
        // %3d pads each number to three places, so 43 shows as '[ 43]'. The first line, in white,
        // stands at y 30 + 132 + 8 = 170, and each next one is 10 lower.
        snprintf(line, sizeof line, "- %-*s [%3d]", static_cast<int>(longest), LineDefTypeLongName(ceilings[i]),
                 ceilings[i]);
        EXPECT_TRUE(TextShownAt(152, 30 + 132 + 8 + 10 * i, line, i == 0 ? WHITE : BLACK, LIGHTGRAY)) << line;
    }
}
