// The Sector menu: heights, floor and ceiling textures, light, type and tag.
#include <cstdio>

#include "level/name_field.h"
#include "level/texture_names.h"
#include "properties/edit_kinds.h"
#include "properties/names.h"
#include "ui/dialogs.h"
#include "viewers/browsers.h"

namespace
{

// The Sector types of the "Choose a special behaviour" menu, in its order.
const int16_t SectorTypes[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 16};
constexpr int16_t SectorTypeCount = sizeof SectorTypes / sizeof SectorTypes[0];

// Lets the user choose a flat, starting from the head's, and stores it in every listed
// Sector's floor or ceiling.
void ChangeFlat(int16_t x, int16_t y, const char *prompt, SelectionList list, bool ceiling)
{
    const Sector &head = Sectors[list->objNum];
    char name[9];
    NameFieldText(name, ceiling ? head.ceilingTexture : head.floorTexture);
    BrowseFlats(x, y, prompt, FlatCount, const_cast<const char **>(FlatNames), name);
    if (name[0] == '\0')
        return;
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        SetNameField(ceiling ? Sectors[node->objNum].ceilingTexture : Sectors[node->objNum].floorTexture, name);
    LevelChanged = 1;
}

void ChangeSectorType(int16_t x, int16_t y, SelectionList list)
{
    const char *lines[SectorTypeCount + 1];
    for (int16_t i = 0; i < SectorTypeCount; i++)
        lines[i] = SectorTypeLongName(SectorTypes[i]);
    lines[SectorTypeCount] = "(Enter a decimal value)";
    int16_t choice = ShowMenuArray(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 84),
                                   "Choose a special behaviour", SectorTypeCount + 1, nullptr, lines, nullptr);
    auto special = [](int16_t n) -> int16_t & { return Sectors[n].special; };
    if (choice >= 1 && choice <= SectorTypeCount)
        SetForAll(list, SectorTypes[choice - 1], special);
    else if (choice == SectorTypeCount + 1)
        AskForAll(static_cast<int16_t>(x + 84), static_cast<int16_t>(y + 208), 0, 255, list, special);
}

}  // namespace

void EditSectorProperties(int16_t x, int16_t y, SelectionList list)
{
    const Sector &head = Sectors[list->objNum];
    char title[40], lines[7][120];
    snprintf(title, sizeof title, "Edit Sector #%d", list->objNum);
    snprintf(lines[0], sizeof lines[0], "Change Floor height     (Current: %d)", head.floorHeight);
    snprintf(lines[1], sizeof lines[1], "Change Ceiling height   (Current: %d)", head.ceilingHeight);
    snprintf(lines[2], sizeof lines[2], "Change Floor texture    (Current: %.8s)", head.floorTexture);
    snprintf(lines[3], sizeof lines[3], "Change Ceiling texture  (Current: %.8s)", head.ceilingTexture);
    snprintf(lines[4], sizeof lines[4], "Change Light level      (Current: %d)", head.light);
    snprintf(lines[5], sizeof lines[5], "Change Type             (Current: %d)", head.special);
    snprintf(lines[6], sizeof lines[6], "Change LineDef tag      (Current: %d)", head.tag);
    const char *texts[7] = {lines[0], lines[1], lines[2], lines[3], lines[4], lines[5], lines[6]};
    int16_t x42 = static_cast<int16_t>(x + 42);
    switch (ShowMenuArray(x, y, title, 7, nullptr, texts, nullptr))
    {
    case 1:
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
