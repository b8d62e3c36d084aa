// The Sector menu: heights, floor and ceiling textures, light, type and tag.

#include "level/name_field.h"
#include "level/texture_names.h"
#include "properties/edit_kinds.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "ui/dialogs.h"
#include "viewers/browsers.h"

namespace
{

// The Sector types of the "Choose a special behaviour" menu, in its order.
const int16_t SectorTypes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16};
// 15 entries. AskSectorType adds one more line for a typed value, so its menu has 16 lines.
constexpr int16_t SectorTypeCount = sizeof SectorTypes / sizeof SectorTypes[0];

// Lets the user choose a flat, starting from the head's, and stores it in every listed
// Sector's floor or ceiling.
void ChangeFlat(int16_t x, int16_t y, const char *prompt, SelectionList list, bool ceiling)
{
    // Only the head's name is offered as the starting point. It relies on a non-empty list, which
    // EditObjectProperties checks.
    const Sector &head = Sectors[list->objNum];
    // Eight characters of name field plus the terminator.
    char name[9];
    NameFieldText(name, ceiling ? head.ceilingTexture : head.floorTexture);
    BrowseFlats(x, y, prompt, FlatCount, const_cast<const char **>(FlatNames), name);
    // An empty name after browsing counts as cancelled: no Sector is touched and LevelChanged is
    // left as it was.
    if (name[0] == '\0')
        return;
    // The same name goes into every node up to the null `next`, not only the head.
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        SetNameField(ceiling ? Sectors[node->objNum].ceilingTexture : Sectors[node->objNum].floorTexture, name);
    LevelChanged = 1;
}

void ChangeSectorType(int16_t x, int16_t y, SelectionList list)
{
    // The head's type is the starting value. A result of -1 means cancelled, while 0 is a valid
    // type, so the test is >= 0.
    int16_t type = AskSectorType(x, y, Sectors[list->objNum].special);
    if (type >= 0)
        SetForAll(list, type, [](int16_t n) -> int16_t & { return Sectors[n].special; });
}

}  // namespace

void EditSectorProperties(int16_t x, int16_t y, SelectionList list)
{
    const Sector &head = Sectors[list->objNum];
    // Every "Current" value is the head's, even when the listed Sectors differ.
    std::vector<std::string> lines = {
        MenuLine("Change Floor height     (Current: %d)", head.floorHeight),
        MenuLine("Change Ceiling height   (Current: %d)", head.ceilingHeight),
        MenuLine("Change Floor texture    (Current: %.8s)", head.floorTexture),
        MenuLine("Change Ceiling texture  (Current: %.8s)", head.ceilingTexture),
        MenuLine("Change Light level      (Current: %d)", head.light),
        MenuLine("Change Type             (Current: %d)", head.special),
        MenuLine("Change LineDef tag      (Current: %d)", head.tag),
    };
    int16_t x42 = static_cast<int16_t>(x + 42);
    switch (ShowMenuLines(x, y, MenuLine("Edit Sector #%d", list->objNum), lines))
    {
    case 1:
        // Both heights accept -16384 to 16383.
        AskForAll(x42, static_cast<int16_t>(y + 34), -16384, 16383, list,
                  [](int16_t n) -> int16_t & { return Sectors[n].floorHeight; });
        break;
    case 2:
        AskForAll(x42, static_cast<int16_t>(y + 44), -16384, 16383, list,
                  [](int16_t n) -> int16_t & { return Sectors[n].ceilingHeight; });
        break;
    case 3:
        ChangeFlat(x42, static_cast<int16_t>(y + 54), "Choose a floor texture", list, false);
        break;
    case 4:
        ChangeFlat(x42, static_cast<int16_t>(y + 64), "Choose a ceiling texture", list, true);
        break;
    case 5:
        AskForAll(x42, static_cast<int16_t>(y + 74), 0, 255, list,
                  [](int16_t n) -> int16_t & { return Sectors[n].light; });
        break;
    case 6:
        ChangeSectorType(x, y, list);
        break;
    case 7:
        AskForAll(x42, static_cast<int16_t>(y + 94), 0, 999, list,
                  [](int16_t n) -> int16_t & { return Sectors[n].tag; });
        break;
    default:
        break;
    }
}

int16_t AskSectorType(int16_t x, int16_t y, int16_t current)
{
    // One slot more than the type table, for the typed-value line.
    const char *lines[SectorTypeCount + 1];
    for (int16_t i = 0; i < SectorTypeCount; i++)
        lines[i] = SectorTypeLongName(SectorTypes[i]);
    lines[SectorTypeCount] = "(Enter a decimal value)";
    int16_t choice = ShowMenuArray(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 84),
                                   "Choose a special behaviour", SectorTypeCount + 1, nullptr, lines, nullptr);
    // Choice k maps to SectorTypes[k - 1]. For example, choice 7 gives SectorTypes[6], which is 7,
    // and choice 15 gives 16.
    if (choice >= 1 && choice <= SectorTypeCount)
        return SectorTypes[choice - 1];
    // The last line (16) asks for any value from 0 to 255, starting from `current`. A cancelled
    // input becomes -1, the single cancel value callers check.
    if (choice == SectorTypeCount + 1)
    {
        int16_t type = AskInteger(static_cast<int16_t>(x + 84), static_cast<int16_t>(y + 208), 0, 255, current);
        return type == CancelledInteger ? -1 : type;
    }
    // A choice of 0, or any value outside the menu, is reported as cancelled.
    return -1;
}
