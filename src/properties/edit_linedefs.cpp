// The LineDef menus: which object to edit (the LineDef, its first or second SideDef, or
// new SideDefs), then the LineDef's flags, type, tag and references.

#include "objects/objects.h"
#include "level/name_field.h"
#include "properties/edit_kinds.h"
#include "properties/menus.h"
#include "ui/dialogs.h"

namespace
{

// LineDef.flags of a LineDef that a second SideDef makes two-sided: only "two-sided".
constexpr int16_t TwoSidedFlags = 4;
constexpr int16_t FlagCount = 9;

const int16_t DoorTypes[] = {1, 26, 27, 28, 63, 29, 90, 4, 31, 32, 34, 33, 61, 103, 50, 86, 2, 46, 42, 75, 3, 76, 16};
const int16_t CeilingTypes[] = {43, 41, 72, 44, 40};
const int16_t RaiseFloorTypes[] = {69, 18, 20, 22, 95, 47, 5, 14, 30, 93, 59, 66,
                                   67, 15, 92, 58, 96, 64, 101, 91, 24, 65, 94, 56};
const int16_t LowerFloorTypes[] = {45, 60, 102, 82, 83, 19, 38, 70, 71, 98, 36, 23, 84, 68, 37, 9, 21};
const int16_t LiftTypes[] = {62, 88, 10, 77, 6, 73, 74, 57, 87, 53, 89, 54, 7, 8};
const int16_t SpecialTypes[] = {48, 11, 52, 51, 97, 39, 81, 13, 79, 35, 80, 12, 104, 17};

// The categories of "Choose a LineDef type:" after "Normal": each opens a menu of types
// at its own height.
struct TypeCategory
{
    const char *line;
    int16_t offset;
    const int16_t *types;
    int count;
};

template <size_t N>
constexpr TypeCategory Category(const char *line, int16_t offset, const int16_t (&types)[N])
{
    return {line, offset, types, static_cast<int>(N)};
}

const TypeCategory TypeCategories[] = {
    Category("Doors...", 122, DoorTypes),
    Category("Ceilings...", 132, CeilingTypes),
    Category("Floors (raise)...", 142, RaiseFloorTypes),
    Category("Floors (lower)...", 142, LowerFloorTypes),
    Category("Lifts & Moving things...", 152, LiftTypes),
    Category("Special...", 162, SpecialTypes),
};
constexpr int16_t CategoryCount = sizeof TypeCategories / sizeof TypeCategories[0];

void ChangeFlags(int16_t x, int16_t y, SelectionList list)
{
    const char *lines[FlagCount + 1];
    for (int16_t bit = 1; bit <= FlagCount; bit++)
        lines[bit - 1] = LineDefFlagMenuLine(list->objNum, bit);
    lines[FlagCount] = "(Enter a decimal value)";
    int16_t choice = ShowMenuArray(static_cast<int16_t>(x + 84), static_cast<int16_t>(y + 68), "Toggle the flags:",
                                   FlagCount + 1, nullptr, lines, nullptr);
    if (choice >= 1 && choice <= FlagCount)
    {
        for (SelectionNode *node = list; node != nullptr; node = node->next)
            LineDefs[node->objNum].flags ^= static_cast<int16_t>(1 << (choice - 1));
        LevelChanged = 1;
    }
    else if (choice == FlagCount + 1)
        AskForAll(static_cast<int16_t>(x + 126), static_cast<int16_t>(y + 182), 0, 511, list,
                  [](int16_t n) -> int16_t & { return LineDefs[n].flags; });
}

void ChangeType(int16_t x, int16_t y, SelectionList list)
{
    int16_t type = AskLineDefType(x, y, LineDefs[list->objNum].type);
    if (type >= 0)
        SetForAll(list, type, [](int16_t n) -> int16_t & { return LineDefs[n].type; });
}

// Asks for the number of an object to refer to and stores it in every listed LineDef: a
// vertex (no "none") or a SideDef (-1 for none). A new reference changes the geometry.
template <typename Field>
void ChangeReference(int16_t x, int16_t y, SelectionList list, int16_t kind, Field field)
{
    int16_t allowNone = kind == ObjSideDefs ? 1 : 0;
    int16_t value = AskReferenceNumber(x, y, kind, allowNone, field(list->objNum));
    if (value < (allowNone ? -1 : 0))
        return;
    SetForAll(list, value, field);
    GeometryChanged = 1;
}

void EditLineDefMenu(int16_t x, int16_t y, SelectionList list)
{
    const LineDef &head = LineDefs[list->objNum];
    std::vector<std::string> lines = {
        MenuLine("Change Flags            (Current: %d)", head.flags),
        MenuLine("Change Type             (Current: %d)", head.type),
        MenuLine("Change Sector tag       (Current: %d)", head.tag),
        MenuLine("Change Starting Vertex  (Current: #%d)", head.start),
        MenuLine("Change Ending Vertex    (Current: #%d)", head.end),
        MenuLine("Change 1st SideDef ref. (Current: #%d)", head.sideDef1),
        MenuLine("Change 2nd SideDef ref. (Current: #%d)", head.sideDef2),
    };
    int16_t x84 = static_cast<int16_t>(x + 84);
    switch (ShowMenuLines(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 34),
                          MenuLine("Edit LineDef #%d", list->objNum), lines))
    {
    case 1:
        ChangeFlags(x, y, list);
        break;
    case 2:
        ChangeType(x, y, list);
        break;
    case 3:
        AskForAll(x84, static_cast<int16_t>(y + 88), 0, 255, list,
                  [](int16_t n) -> int16_t & { return LineDefs[n].tag; });
        break;
    case 4:
        ChangeReference(x84, static_cast<int16_t>(y + 98), list, ObjVertexes,
                        [](int16_t n) -> int16_t & { return LineDefs[n].start; });
        break;
    case 5:
        ChangeReference(x84, static_cast<int16_t>(y + 108), list, ObjVertexes,
                        [](int16_t n) -> int16_t & { return LineDefs[n].end; });
        break;
    case 6:
        ChangeReference(x84, static_cast<int16_t>(y + 118), list, ObjSideDefs,
                        [](int16_t n) -> int16_t & { return LineDefs[n].sideDef1; });
        break;
    case 7:
        ChangeReference(x84, static_cast<int16_t>(y + 128), list, ObjSideDefs,
                        [](int16_t n) -> int16_t & { return LineDefs[n].sideDef2; });
        break;
    default:
        break;
    }
}

// A new SideDef with the defaults; its number, or -1 when the level holds as many as it
// can (AddObject has beeped).
int16_t NewSideDef()
{
    int16_t before = SideDefCount;
    AddObject(ObjSideDefs, -1, 0, 0);
    return SideDefCount > before ? static_cast<int16_t>(SideDefCount - 1) : static_cast<int16_t>(-1);
}

// Gives a first SideDef to every listed LineDef that has none.
void AddFirstSideDefs(SelectionList list)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        if (LineDefs[node->objNum].sideDef1 < 0)
            LineDefs[node->objNum].sideDef1 = NewSideDef();
}

// Gives every listed LineDef the SideDef it lacks: a first one, or else a second one, which
// makes it two-sided with no middle texture on either side.
void AddSecondSideDefs(SelectionList list)
{
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        LineDef &line = LineDefs[node->objNum];
        if (line.sideDef1 < 0)
            line.sideDef1 = NewSideDef();
        else if (line.sideDef2 < 0)
        {
            int16_t side = NewSideDef();
            if (side < 0)
                continue;
            line.sideDef2 = side;
            SetNameField(SideDefs[line.sideDef2].normalTexture, "-");
            if (line.sideDef1 < SideDefCount)
                SetNameField(SideDefs[line.sideDef1].normalTexture, "-");
            line.flags = TwoSidedFlags;
        }
    }
}

// Edits the first (or second) SideDefs of the listed LineDefs: a LineDef without a second
// gives its first, one without any gives none. The SideDef list is built head first while
// the LineDef list is walked, so its head is the SideDef of the LineDef listed last.
void EditSideDefsOf(int16_t x, int16_t y, SelectionList list, bool second)
{
    SelectionList sides = nullptr;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
    {
        const LineDef &line = LineDefs[node->objNum];
        int16_t side = second && line.sideDef2 >= 0 ? line.sideDef2 : line.sideDef1;
        if (side >= 0 && side < SideDefCount && !IsSelected(sides, side))
            SelectObject(&sides, side);
    }
    if (sides == nullptr)
    {
        Beep();
        return;
    }
    EditSideDefProperties(x, y, sides);
    ForgetSelection(&sides);
}

}  // namespace

void EditLineDefProperties(int16_t x, int16_t y, SelectionList list)
{
    const LineDef &head = LineDefs[list->objNum];
    bool hasFirst = head.sideDef1 >= 0, hasSecond = head.sideDef2 >= 0;
    const char *lines[3] = {"Edit the LineDef", hasFirst ? "Edit the 1st SideDef" : "Add a 1st SideDef",
                            hasSecond ? "Edit the 2nd SideDef" : "Add a 2nd SideDef"};
    switch (ShowMenuArray(x, y, "Choose the object to edit:", 3, nullptr, lines, nullptr))
    {
    case 1:
        EditLineDefMenu(x, y, list);
        break;
    case 2:
        if (hasFirst)
            EditSideDefsOf(x, y, list, false);
        else
            AddFirstSideDefs(list);
        break;
    case 3:
        if (hasSecond)
            EditSideDefsOf(x, y, list, true);
        else
            AddSecondSideDefs(list);
        break;
    default:
        break;
    }
}

int16_t AskLineDefType(int16_t x, int16_t y, int16_t current)
{
    const char *lines[CategoryCount + 2];
    lines[0] = "Normal";
    for (int16_t i = 0; i < CategoryCount; i++)
        lines[i + 1] = TypeCategories[i].line;
    lines[CategoryCount + 1] = "(Enter a decimal value)";
    int16_t choice = ShowMenuArray(static_cast<int16_t>(x + 84), static_cast<int16_t>(y + 78),
                                   "Choose a LineDef type:", CategoryCount + 2, nullptr, lines, nullptr);
    if (choice == 1)
        return 0;
    if (choice >= 2 && choice <= CategoryCount + 1)
    {
        const TypeCategory &c = TypeCategories[choice - 2];
        return ChooseLineDefTypeFrom(static_cast<int16_t>(x + 126), static_cast<int16_t>(y + c.offset), nullptr,
                                     c.types, c.count);
    }
    if (choice == CategoryCount + 2)
    {
        int16_t type = AskInteger(static_cast<int16_t>(x + 126), static_cast<int16_t>(y + 172), 0, 255, current);
        return type == CancelledInteger ? -1 : type;
    }
    return -1;
}
