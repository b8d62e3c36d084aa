// The SideDef menu, reached from the LineDef menu: the three textures, the offsets and
// the Sector the side faces.

#include "level/name_field.h"
#include "level/texture_names.h"
#include "properties/edit_kinds.h"
#include "properties/menus.h"
#include "ui/dialogs.h"
#include "viewers/browsers.h"

namespace
{

// Selects one of the three name fields of a SideDef.
enum WhichTexture
{
    NormalTexture,
    UpperTexture,
    LowerTexture
};

// Returns a pointer into the SideDef itself, so SetNameField through it writes the level data
// directly.
char *TextureField(SideDef &side, WhichTexture which)
{
    return which == NormalTexture ? side.normalTexture : which == UpperTexture ? side.upperTexture : side.lowerTexture;
}

// Lets the user choose a wall texture, starting from the head's, and stores it in every
// listed SideDef.
void ChangeTexture(int16_t x, int16_t y, SelectionList list, WhichTexture which)
{
    // Eight name characters plus the terminator.
    char name[9];
    NameFieldText(name, TextureField(SideDefs[list->objNum], which));
    BrowseWallTextures(x, y, "Choose a wall texture", WallTextureCount, const_cast<const char **>(WallTextureNames),
                       name);
    // An empty name means the browser was left without a choice: nothing is stored and
    // LevelChanged is not set.
    if (name[0] == '\0')
        return;
    // The chosen name goes into the same field of every listed SideDef.
    for (SelectionNode *node = list; node != nullptr; node = node->next)
        SetNameField(TextureField(SideDefs[node->objNum], which), name);
    LevelChanged = 1;
}

}  // namespace

void EditSideDefProperties(int16_t x, int16_t y, SelectionList list)
{
    const SideDef &head = SideDefs[list->objNum];
    // The menu shows only the head SideDef's values.
    std::vector<std::string> lines = {
        MenuLine("Change Normal Texture   (Current: %.8s)", head.normalTexture),
        MenuLine("Change Upper texture    (Current: %.8s)", head.upperTexture),
        MenuLine("Change Lower texture    (Current: %.8s)", head.lowerTexture),
        MenuLine("Change Texture X offset (Current: %d)", head.xOffset),
        MenuLine("Change Texture Y offset (Current: %d)", head.yOffset),
        MenuLine("Change Sector ref.      (Current: #%d)", head.sector),
    };
    // Prompts open at x + 84, one step right of the menu at x + 42. Their y runs from y + 88 to y
    // + 138 in steps of 10, one per menu line.
    int16_t x84 = static_cast<int16_t>(x + 84);
    switch (ShowMenuLines(static_cast<int16_t>(x + 42), static_cast<int16_t>(y + 54),
                          MenuLine("Edit SideDef #%d", list->objNum), lines))
    {
    case 1:
        ChangeTexture(x84, static_cast<int16_t>(y + 88), list, NormalTexture);
        break;
    case 2:
        ChangeTexture(x84, static_cast<int16_t>(y + 98), list, UpperTexture);
        break;
    case 3:
        ChangeTexture(x84, static_cast<int16_t>(y + 108), list, LowerTexture);
        break;
    case 4:
        // Both offsets are limited to -255 ... 255.
        AskForAll(x84, static_cast<int16_t>(y + 118), -255, 255, list,
                  [](int16_t n) -> int16_t & { return SideDefs[n].xOffset; });
        break;
    case 5:
        AskForAll(x84, static_cast<int16_t>(y + 128), -255, 255, list,
                  [](int16_t n) -> int16_t & { return SideDefs[n].yOffset; });
        break;
    case 6:
    {
        // allowNone is 0, so -1 is not offered as a Sector. The head's current Sector is the
        // starting number. Only a result >= 0 is written, and then to every listed SideDef.
        int16_t sector = AskReferenceNumber(x84, static_cast<int16_t>(y + 138), ObjSectors, 0, head.sector);
        if (sector >= 0)
            SetForAll(list, sector, [](int16_t n) -> int16_t & { return SideDefs[n].sector; });
        break;
    }
    default:
        break;
    }
}
