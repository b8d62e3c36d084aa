// The Sector and Vertex menus: each line's effect on every listed object.
#include <gtest/gtest.h>

#include "level/name_field.h"
#include "properties/menu_fixture.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "ui/graphics.h"

namespace
{

// Two Sectors with different values everywhere.
void TwoSectors()
{
    // Sector 1 differs from sector 0 in floor, ceiling, floor texture, light and special, so a
    // line that writes one value to both shows a change in each.
    for (int16_t tag : {3, 4})
        AddSector(tag);
    Sectors[0].floorHeight = 0;
    Sectors[0].ceilingHeight = 128;
    Sectors[1].floorHeight = 16;
    Sectors[1].ceilingHeight = 96;
    SetNameField(Sectors[1].floorTexture, "FLOOR2");
    Sectors[1].light = 100;
    Sectors[1].special = 9;
}

// Three vertices; with the list {1, 0} the head is the vertex at (20, 30).
void ThreeVertexes()
{
    AddVertex(10, 10);
    AddVertex(20, 30);
    AddVertex(-5, 7);
}

template <typename Field>
std::function<void(LevelRecords &)> BothSectors(Field field, int16_t value)
{
    // The accessor returns a reference to one field, so the same value is written into that field
    // of sectors 0 and 1.
    return [=](LevelRecords &r) { field(r.sectors[0]) = field(r.sectors[1]) = value; };
}

using SectorMenu = MenuTest;
using VertexMenu = MenuTest;

}  // namespace

TEST_F(SectorMenu, EachLineChangesEveryListedSector)
{
    // In the browser cases below, "F_" completes to F_SKY1, the only flat starting with it, and
    // Home picks FLOOR0_3, the first flat in the list.
    UseNameLists({"-", "GRAY4"}, {"FLOOR0_3", "FLOOR1", "FLOOR2", "F_SKY1"});
    auto floor = [](Sector &s) -> int16_t & { return s.floorHeight; };
    auto special = [](Sector &s) -> int16_t & { return s.special; };
    // 16384 is one past the highest accepted floor height, 16383. The refused entry beeps once,
    // and the extra Esc leaves the menu with the records unchanged.
    const std::vector<MenuSession> cases = {
        {"floor height", {0, 1}, "key 1\ntext -16384\nkey Enter", BothSectors(floor, -16384), 0, 0},
        {"floor height stops at 16383", {0}, "key 1\ntext 16384\nkey Enter\nkey Esc", nullptr, 0, 1},
        {"ceiling height", {1, 0}, "key 2\ntext 200\nkey Enter",
         BothSectors([](Sector &s) -> int16_t & { return s.ceilingHeight; }, 200), 0, 0},
        {"floor texture", {0, 1}, "key 3\ntext F_\nkey Tab\nkey Enter",
         [](LevelRecords &r) {
             SetNameField(r.sectors[0].floorTexture, "F_SKY1");
             SetNameField(r.sectors[1].floorTexture, "F_SKY1");
         },
         0, 0},
        {"the browser starts at the head's floor", {1, 0}, "key 3\nkey Up\nkey Enter",
         [](LevelRecords &r) {
             // Sector 1 is the head here, so the browser opens on its floor, FLOOR2. Up moves one
             // name back to FLOOR1, which both sectors then get.
             SetNameField(r.sectors[0].floorTexture, "FLOOR1");
             SetNameField(r.sectors[1].floorTexture, "FLOOR1");
         },
         0, 0},
        {"ceiling texture", {1}, "key 4\nkey Home\nkey Enter",
         [](LevelRecords &r) { SetNameField(r.sectors[1].ceilingTexture, "FLOOR0_3"); }, 0, 0},
        {"cancelling the flat browser", {0}, "key 4\nkey Esc", nullptr, 0, 0},
        {"light", {0, 1}, "key 5\ntext 255\nkey Enter",
         BothSectors([](Sector &s) -> int16_t & { return s.light; }, 255), 0, 0},
        {"blinking every half second is type 2", {0, 1}, "key 6\nkey 3", BothSectors(special, 2), 0, 0},
        {"-10/20% health is type 16", {0, 1}, "key 6\nkey F", BothSectors(special, 16), 0, 0},
        {"a decimal type", {1}, "key 6\nkey g\ntext 255\nkey Enter",
         [](LevelRecords &r) { r.sectors[1].special = 255; }, 0, 0},
        {"cancelling the type", {0}, "key 6\nkey Esc", nullptr, 0, 0},
        {"tag", {0, 1}, "key 7\ntext 999\nkey Enter", BothSectors([](Sector &s) -> int16_t & { return s.tag; }, 999), 0, 0},
        {"cancelling the menu", {0, 1}, "key Esc", nullptr, 0, 0},
    };
    RunMenuSessions(ObjSectors, TwoSectors, cases);
}

TEST_F(SectorMenu, TheTypeMenuListsTheLongNames)
{
    TwoSectors();
    SelectionList list = ListOf({1});
    RunScripted("key 6\nkey Esc", [&] { EditObjectProperties(0, 30, ObjSectors, list); });
    ForgetSelection(&list);
    // The type menu is read off the screen by position: its title at (52, 122), then one line
    // every 10 pixels from y 138, with the first in white as the highlighted choice.
    EXPECT_TRUE(TextShownAt(52, 122, "Choose a special behaviour", YELLOW, LIGHTGRAY));
    // Types 6 and 15 are left out, so the fifteen entries are 0 to 16 without them.
    const int16_t types[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16};
    for (int i = 0; i < 15; i++)
        EXPECT_TRUE(TextShownAt(68, 138 + 10 * i, std::string("- ") + SectorTypeLongName(types[i]), i == 0 ? WHITE : BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(68, 288, "- (Enter a decimal value)", BLACK, LIGHTGRAY));
}

TEST_F(VertexMenu, PositionsMoveEveryListedVertexAndTheGeometry)
{
    // The head's move is applied to each listed vertex. With {1, 0}, the head goes from x 20 to
    // 100, a move of 80, so vertex 0 goes from 10 to 90. The y case moves by -10030, taking 10 to
    // -10020 and 7 to -10023. Moving vertices sets GeometryChanged to 1.
    const std::vector<MenuSession> cases = {
        {"x", {1, 0}, "key 1\ntext 100\nkey Enter",
         [](LevelRecords &r) { r.vertexes[1].x = 100; r.vertexes[0].x = 90; }, 1, 0},
        {"y, as far as -10000 whatever the bounds", {1, 0, 2}, "key 2\ntext -10000\nkey Enter",
         [](LevelRecords &r) { r.vertexes[1].y = -10000; r.vertexes[0].y = -10020; r.vertexes[2].y = -10023; }, 1, 0},
        {"beyond 10000 is refused", {1}, "key 1\ntext 10001\nkey Enter\nkey Esc", nullptr, 0, 1},
        {"cancelled", {1}, "key 2\nkey Esc", nullptr, 0, 0},
    };
    RunMenuSessions(ObjVertexes, ThreeVertexes, cases);
    // A vertex near the edge of the 16-bit range would leave it.
    auto nearEdge = [] {
        AddVertex(20, 30);
        AddVertex(32000, 0);
    };
    RunMenuSessions(ObjVertexes, nearEdge, {{"over the top", {0, 1}, "key 1\ntext 10000\nkey Enter", nullptr, 0, 1}});
}
