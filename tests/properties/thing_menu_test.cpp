// The Thing menu: each line's effect on every listed Thing, the head's values as the
// starting point, and cancelling at each step.
#include <gtest/gtest.h>

#include "properties/menu_fixture.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "ui/graphics.h"

namespace
{

// Three Things at x = 100, 120 and 150 (the head, first in the list, at 100), inside a
// level whose vertices reach from -1000 to 1000.
void ThreeThings()
{
    // These two vertices set the level's extent that entered positions are checked against: 200 is
    // accepted below, 2000 is refused.
    AddVertex(-1000, -1000);
    AddVertex(1000, 1000);
    // The braces give x, y, angle, type and flags. Thing 1 therefore has angle 90, type 9 and
    // flags 8, as TheMenuShowsTheHeadsValues reads back.
    for (Thing t : {Thing{100, 0, 0, 3004, 0x1B}, Thing{120, 10, 90, 9, 0x08}, Thing{150, 20, 180, 1, 0x00}})
    {
        int16_t n = AddThing(t.x, t.y, t.type, t.angle);
        Things[n].flags = t.flags;
    }
}

// Sets a field of the three Things in the expected records.
template <typename Field>
std::function<void(LevelRecords &)> Things3(Field field, int16_t a, int16_t b, int16_t c)
{
    // Writes a, b and c into the chosen field of Things 0, 1 and 2 of the expected records.
    return [=](LevelRecords &r) {
        field(r.things[0]) = a;
        field(r.things[1]) = b;
        field(r.things[2]) = c;
    };
}

// Field accessors for Things3 that return references, so the expected value is written through
// them.
auto X = [](Thing &t) -> int16_t & { return t.x; };
auto Y = [](Thing &t) -> int16_t & { return t.y; };
auto Angle = [](Thing &t) -> int16_t & { return t.angle; };
auto Type = [](Thing &t) -> int16_t & { return t.type; };
auto Flags = [](Thing &t) -> int16_t & { return t.flags; };

using ThingMenu = MenuTest;

}  // namespace

TEST_F(ThingMenu, EachLineChangesEveryListedThing)
{
    // Positions keep the gaps between Things. The head moves from 100 to 200, so 120 and 150
    // become 220 and 250; with {2, 0}, Thing 2 goes from 150 to 0 and Thing 0 follows by -150 to
    // -50. Only cancelling the class menu beeps; the other cancellations are silent.
    const std::vector<MenuSession> cases = {
        {"X position shifts all by the head's move", {0, 1, 2}, "key 4\ntext 200\nkey Enter", Things3(X, 200, 220, 250), 0, 0},
        {"Y position shifts all", {0, 1, 2}, "key 5\ntext -50\nkey Enter", Things3(Y, -50, -40, -30), 0, 0},
        {"the head is the list's first", {2, 0}, "key 4\ntext 0\nkey Enter",
         [](LevelRecords &r) { r.things[2].x = 0; r.things[0].x = -50; }, 0, 0},
        {"an enemy type", {0, 1, 2}, "key 1\nkey 2\nkey 3", Things3(Type, 3001, 3001, 3001), 0, 0},
        {"a player start", {1}, "key 1\nkey 1\nkey 5", [](LevelRecords &r) { r.things[1].type = 11; }, 0, 0},
        {"a hanging body", {1}, "key 1\nkey 8\nkey A", [](LevelRecords &r) { r.things[1].type = 62; }, 0, 0},
        {"teleport landing", {0, 2}, "key 1\nkey 9", [](LevelRecords &r) { r.things[0].type = r.things[2].type = 14; }, 0, 0},
        {"a decimal type", {0, 1, 2}, "key 1\nkey a\ntext 1234\nkey Enter", Things3(Type, 1234, 1234, 1234), 0, 0},
        {"the decimal type starts from the head's", {1, 0}, "key 1\nkey a\nkey Enter",
         [](LevelRecords &r) { r.things[0].type = 9; }, 0, 0},
        {"cancelling the class beeps", {0}, "key 1\nkey Esc", nullptr, 0, 1},
        {"cancelling the type list", {0}, "key 1\nkey 2\nkey Esc", nullptr, 0, 0},
        {"cancelling the decimal type", {0}, "key 1\nkey a\nkey Esc", nullptr, 0, 0},
        {"north", {0, 1, 2}, "key 2\nkey 1", Things3(Angle, 90, 90, 90), 0, 0},
        {"north-west", {0, 1, 2}, "key 2\nkey 8", Things3(Angle, 135, 135, 135), 0, 0},
        {"south-east", {2}, "key 2\nkey 4", [](LevelRecords &r) { r.things[2].angle = 315; }, 0, 0},
        {"cancelling the angle", {0}, "key 2\nkey Esc", nullptr, 0, 0},
        {"hard only keeps bits 3 and 4", {0, 1, 2}, "key 3\nkey 4", Things3(Flags, 0x1C, 0x0C, 0x04), 0, 0},
        {"easy, medium, hard", {0, 1, 2}, "key 3\nkey 7", Things3(Flags, 0x1F, 0x0F, 0x07), 0, 0},
        {"deaf toggles each", {0, 1, 2}, "key 3\nkey 8", Things3(Flags, 0x13, 0x00, 0x08), 0, 0},
        {"multi-player toggles each", {0, 1, 2}, "key 3\nkey 9", Things3(Flags, 0x0B, 0x18, 0x10), 0, 0},
        {"decimal flags", {0, 1, 2}, "key 3\nkey A\ntext 31\nkey Enter", Things3(Flags, 31, 31, 31), 0, 0},
        {"decimal flags refuse 0", {0}, "key 3\nkey A\ntext 0\nkey Enter\nkey Esc", nullptr, 0, 1},
        {"cancelling a position", {0, 1, 2}, "key 4\nkey Esc", nullptr, 0, 0},
        {"a position outside the level is refused", {0}, "key 4\ntext 2000\nkey Enter\nkey Esc", nullptr, 0, 1},
        {"cancelling the menu", {0, 1, 2}, "key Esc", nullptr, 0, 0},
    };
    // The flags start as 0x1B, 0x08 and 0x00. "Hard only" keeps bits 3 and 4 and sets bit 2, so
    // (0x1B & 0x18) | 0x04 gives 0x1C. Deaf flips bit 3, so 0x1B becomes 0x13, and multi-player
    // flips bit 4, so 0x1B becomes 0x0B.
    RunMenuSessions(ObjThings, ThreeThings, cases);
}

TEST_F(ThingMenu, AShiftThatWouldLeaveSixteenBitsBeepsAndChangesNothing)
{
    // The level reaches from -32768 to 32767; the Thing at 32000 would go to 32900.
    auto build = [] {
        AddVertex(-32768, -32768);
        AddVertex(32767, 32767);
        AddThing(100, 0);
        AddThing(32000, 0);
        AddThing(-32000, 0);
    };
    // Only the listed Things are checked. With {0, 2} and -1000, the head moves by -1100, so
    // -32000 would reach -33100 and the session beeps. With all three and 500, the move of 400
    // keeps every Thing inside the range.
    RunMenuSessions(ObjThings, build,
                 {{"over the top", {0, 1}, "key 4\ntext 1000\nkey Enter", nullptr, 0, 1},
                  {"under the bottom", {0, 2}, "key 4\ntext -1000\nkey Enter", nullptr, 0, 1},
                  {"the others stay inside", {0, 1, 2}, "key 4\ntext 500\nkey Enter",
                   [](LevelRecords &r) { r.things[0].x = 500; r.things[1].x = 32400; r.things[2].x = -31600; }, 0, 0}});
}

TEST_F(ThingMenu, TheMenuShowsTheHeadsValues)
{
    ThreeThings();
    // The head is Thing 1, so the title and every Current value are Thing 1's: type 9, angle 90
    // shown as North, flags 8, and position (120, 10).
    SelectionList list = ListOf({1, 0});
    RunScripted("key Esc", [&] { EditObjectProperties(0, 30, ObjThings, list); });
    ForgetSelection(&list);
    EXPECT_TRUE(TextShownAt(10, 38, "Edit Thing #1", YELLOW, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(26, 54, std::string("- Change Type          (Current: ") + ThingName(9) + ")", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(26, 64, "- Change Angle         (Current: North)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(26, 74, std::string("- Change When Appears  (Current: ") + WhenFlagsText(8) + ")", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(26, 84, "- Change X position    (Current: 120)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(26, 94, "- Change Y position    (Current: 10)", BLACK, LIGHTGRAY));
}

TEST_F(ThingMenu, TheTypeMenusListTheirTypesByName)
{
    ThreeThings();
    SelectionList list = ListOf({0});
    // Key 1 opens the type classes and key 3 the weapon list, whose lines are read off the screen
    // after Esc closes the menu.
    RunScripted("key 1\nkey 3\nkey Esc", [&] { EditObjectProperties(0, 30, ObjThings, list); });
    ForgetSelection(&list);
    // "Select Weapon" at (84, 30 + 68 + 20): its 15 lines, 9 numbered, then A ... F.
    const int16_t weapons[] = {2001, 2002, 2003, 2004, 2005, 2008, 2007, 2010, 2047, 2006, 2049, 2048, 2046, 17, 8};
    EXPECT_TRUE(TextShownAt(94, 126, "Select Weapon", YELLOW, LIGHTGRAY));
    for (int i = 0; i < 15; i++)
        EXPECT_TRUE(TextShownAt(110, 142 + 10 * i, std::string("- ") + ThingName(weapons[i]), i == 0 ? WHITE : BLACK, LIGHTGRAY))
            << weapons[i];
}
