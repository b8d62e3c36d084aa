// The Thing menu: type (by class), angle, the appearance bits and the position.

#include "properties/edit_kinds.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "ui/dialogs.h"

namespace
{

// Thing.flags: bits 0-2 say on which skill levels the Thing appears; bit 3 is "deaf"
// (ambush), bit 4 "multi-player only".
constexpr int16_t DeafBit = 0x08;
// Bits 3 and 4 are kept or toggled on their own by ChangeAppearance. The choices 1 to 7 rewrite
// only bits 0-2.
constexpr int16_t MultiPlayerBit = 0x10;
// The type that the "Teleport landing" line gives directly, without opening a type menu.
constexpr int16_t TeleportLanding = 14;

// Each array lists its class menu's types in menu order. The menu's line k gives element k - 1.
const int16_t PlayerTypes[] = {1, 2, 3, 4, 11};
const int16_t EnemyTypes[] = {3004, 9, 3001, 3002, 58, 3003, 3006, 3005, 16, 7};
const int16_t WeaponTypes[] = {2001, 2002, 2003, 2004, 2005, 2008, 2007, 2010, 2047, 2006, 2049, 2048, 2046, 17, 8};
const int16_t BonusTypes[] = {13,   6,    5,    38,   39,   40,   2015, 2018, 2019, 2014,
                              2011, 2012, 2013, 2024, 2026, 2025, 2045, 2023, 2022};
const int16_t DecorationTypes[] = {2035, 48, 30, 32, 31, 33, 36, 37, 41, 47, 43, 54};
const int16_t LightTypes[] = {34, 2028, 35, 44, 45, 46, 55, 56, 57};
const int16_t DeadTypes[] = {15, 18, 19, 20, 21, 22, 10, 12, 24, 27, 28, 29, 25, 26, 42};
const int16_t HangingTypes[] = {49, 50, 51, 52, 53, 63, 59, 61, 60, 62};

// The lines of "Select Class" that open a menu of types.
struct ThingClass
{
    // The text of this class's line in "Select Class".
    const char *line;
    // The title of the type menu the class opens.
    const char *title;
    // Points at one of the static arrays above.
    const int16_t *types;
    // The number of elements in `types`.
    int count;
};

// Deduces N from the array reference, so a class's count always matches the length of its array.
template <size_t N>
constexpr ThingClass Class(const char *line, const char *title, const int16_t (&types)[N])
{
    return {line, title, types, static_cast<int>(N)};
}

// The order here is the order of the "Select Class" lines. Choice k opens ThingClasses[k - 1].
const ThingClass ThingClasses[] = {
    Class("Player", "Select Start Position Type", PlayerTypes),
    Class("Enemy", "Select Enemy", EnemyTypes),
    Class("Weapon", "Select Weapon", WeaponTypes),
    Class("Bonus", "Select Bonus", BonusTypes),
    Class("Decoration", "Select Decoration", DecorationTypes),
    Class("Decoration (light sources)", "Select Decoration", LightTypes),
    Class("Decoration (dead bodies)", "Select Decoration", DeadTypes),
    Class("Decoration (hanging bodies)", "Select Decoration", HangingTypes),
};
// 8 classes. The menu adds two fixed lines, so its last two choices are 9 and 10.
constexpr int16_t ClassCount = sizeof ThingClasses / sizeof ThingClasses[0];

// The type chosen through "Select Class", or a negative number when cancelled.
int16_t ChooseTypeByClass(int16_t x, int16_t y, int16_t current)
{
    const char *lines[ClassCount + 2];
    for (int16_t i = 0; i < ClassCount; i++)
        lines[i] = ThingClasses[i].line;
    lines[ClassCount] = "Teleport landing";
    lines[ClassCount + 1] = "(Enter a decimal value)";
    int16_t choice = ShowMenuArray(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 34), "Select Class",
                                   ClassCount + 2, nullptr, lines, nullptr);
    // Leaving the class menu with no choice beeps and counts as cancelled.
    if (choice == 0)
    {
        Beep();
        return -1;
    }
    if (choice <= ClassCount)
    {
        const ThingClass &c = ThingClasses[choice - 1];
        // The type menu opens lower for each later class line. For example, choice 3 (Weapon) puts
        // it at y + 68 + 20 = y + 88.
        return ChooseThingTypeFrom(static_cast<int16_t>(x + 84), static_cast<int16_t>(y + 68 + 10 * (choice - 1)),
                                   c.title, c.types, c.count);
    }
    // Choice 9 gives type 14 without asking further.
    if (choice == ClassCount + 1)
        return TeleportLanding;
    // Any other choice asks for 0 ... 9999, starting from `current`. A cancelled input is passed
    // back as AskInteger gives it, and AskThingType turns it into -1.
    return AskInteger(static_cast<int16_t>(x + 84), static_cast<int16_t>(y + 158), 0, 9999, current);
}

void ChangeAngle(int16_t x, int16_t y, SelectionList list)
{
    static const char *const lines[] = {"North", "NorthEast", "East", "SouthEast",
                                        "South", "SouthWest", "West", "NorthWest"};
    // Parallel to `lines`. For example, choice 2 ("NorthEast") picks degrees[1], which is 45. The
    // values fall by 45 for each line clockwise from North, wrapping past East from 0 to 315.
    static const int16_t degrees[] = {90, 45, 0, 315, 270, 225, 180, 135};
    int16_t choice = ShowMenuArray(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 44), "Select Angle", 8,
                                   nullptr, const_cast<const char **>(lines), nullptr);
    // Choice 0 leaves every angle as it was.
    if (choice > 0)
        SetForAll(list, degrees[choice - 1], [](int16_t n) -> int16_t & { return Things[n].angle; });
}

void ChangeAppearance(int16_t x, int16_t y, SelectionList list)
{
    static const char *const lines[] = {
        "D12          (Easy only)",          "D3           (Medium only)",
        "D12, D3      (Easy and Medium)",    "D45          (Hard only)",
        "D12, D45     (Easy and Hard)",      "D3, D45      (Medium and Hard)",
        "D12, D3, D45 (Easy, Medium, Hard)", "Toggle \"Deaf/Ambush\" bit",
        "Toggle \"Multi-player only\" bit",  "(Enter a decimal value)",
    };
    int16_t choice = ShowMenuArray(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 54),
                                   "Choose the difficulty level(s)", 10, nullptr, const_cast<const char **>(lines),
                                   nullptr);
    // Choices 1-7 are themselves the skill bits. For example, choice 5 is binary 101, which sets
    // bits 0 and 2 ("D12, D45").
    if (choice >= 1 && choice <= 7)
    {
        for (SelectionNode *node = list; node != nullptr; node = node->next)
        {
            int16_t &flags = Things[node->objNum].flags;
            // Keeps only the deaf and multi-player bits of each Thing, clears every other bit,
            // then ORs in the skill bits.
            flags = static_cast<int16_t>((flags & (DeafBit | MultiPlayerBit)) | choice);
        }
        LevelChanged = 1;
    }
    else if (choice == 8 || choice == 9)
    {
        // XOR toggles each Thing separately, so a selection with mixed bits stays mixed.
        int16_t bit = choice == 8 ? DeafBit : MultiPlayerBit;
        for (SelectionNode *node = list; node != nullptr; node = node->next)
            Things[node->objNum].flags ^= bit;
        LevelChanged = 1;
    }
    else if (choice == 10)
    {
        // Accepts 1 ... 31, which covers the five defined bits, starting from the head's flags.
        // Only a result >= 1 is written to the listed Things.
        int16_t flags = AskInteger(static_cast<int16_t>(x + 84), static_cast<int16_t>(y + 158), 1, 31,
                                   Things[list->objNum].flags);
        if (flags >= 1)
            SetForAll(list, flags, [](int16_t n) -> int16_t & { return Things[n].flags; });
    }
}

// Asks for a position between the level's bounds and moves every listed Thing by the
// same amount.
void ChangePosition(int16_t x, int16_t y, SelectionList list, bool vertical)
{
    // The allowed range is the level's own bounds on the chosen axis.
    int16_t min = vertical ? LevelMinY : LevelMinX, max = vertical ? LevelMaxY : LevelMaxX;
    const Thing &head = Things[list->objNum];
    // The value asked for is the head's new coordinate.
    int16_t value = AskInteger(x, y, min, max, vertical ? head.y : head.x);
    if (value == CancelledInteger)
        return;
    if (vertical)
        ShiftAll(list, value, [](int16_t n) -> int16_t & { return Things[n].y; });
    else
        ShiftAll(list, value, [](int16_t n) -> int16_t & { return Things[n].x; });
}

}  // namespace

void EditThingProperties(int16_t x, int16_t y, SelectionList list)
{
    // Every "Current" value is the head Thing's.
    const Thing &head = Things[list->objNum];
    std::vector<std::string> lines = {
        MenuLine("Change Type          (Current: %s)", ThingName(head.type)),
        MenuLine("Change Angle         (Current: %s)", AngleName(head.angle)),
        MenuLine("Change When Appears  (Current: %s)", WhenFlagsText(head.flags)),
        MenuLine("Change X position    (Current: %d)", head.x),
        MenuLine("Change Y position    (Current: %d)", head.y),
    };
    switch (ShowMenuLines(x, y, MenuLine("Edit Thing #%d", list->objNum), lines))
    {
    case 1:
    {
        // ChooseTypeByClass gives a negative number on cancel. Any result >= 0 becomes the type of
        // every listed Thing.
        int16_t type = ChooseTypeByClass(x, y, head.type);
        if (type >= 0)
            SetForAll(list, type, [](int16_t n) -> int16_t & { return Things[n].type; });
        break;
    }
    case 2:
        ChangeAngle(x, y, list);
        break;
    case 3:
        ChangeAppearance(x, y, list);
        break;
    case 4:
        ChangePosition(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 64), list, false);
        break;
    case 5:
        ChangePosition(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 74), list, true);
        break;
    default:
        break;
    }
}

int16_t AskThingType(int16_t x, int16_t y, int16_t current)
{
    int16_t type = ChooseTypeByClass(x, y, current);
    // The typed-number path can return CancelledInteger. Mapping it to -1 gives callers one cancel
    // value for every path.
    return type == CancelledInteger ? -1 : type;
}
