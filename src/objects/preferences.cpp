// The preferences: the default textures and heights that new objects receive. A chosen
// name is kept in a buffer of this file, so the text that an option pointed to before (a
// literal, an argument of the command line, a line of the configuration file) is never
// written into.
#include <cstdio>
#include <cstring>

#include "level/texture_names.h"
#include "objects/editor_menus.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "viewers/browsers.h"

namespace
{
// The texture settings' own copies of the names chosen here.
char WallTextureChoice[9], UpperTextureChoice[9], LowerTextureChoice[9], FloorTextureChoice[9],
    CeilingTextureChoice[9];

// Offers the names with a browser starting from the setting's name; a chosen name (at
// most 8 characters) becomes the setting.
void ChooseName(bool flats, int16_t x, int16_t y, const char *prompt, const char **setting, char *copy)
{
    char name[9] = {0};
    strncpy(name, *setting, 8);
    if (flats)
        BrowseFlats(x, y, prompt, FlatCount, const_cast<const char **>(FlatNames), name);
    else
        BrowseWallTextures(x, y, prompt, WallTextureCount, const_cast<const char **>(WallTextureNames), name);
    if (name[0] == '\0')
        return;
    memcpy(copy, name, sizeof name);
    *setting = copy;
}

// Asks for a height from -512 to 511; Esc keeps the setting.
void ChooseHeight(int16_t x, int16_t y, int16_t *setting)
{
    int16_t height = AskInteger(x, y, -512, 511, *setting);
    if (height >= -512)
        *setting = height;
}
}  // namespace

void PreferencesMenu(int16_t x, int16_t y)
{
    if (x < 0)
        x = static_cast<int16_t>((ScreenMaxX - 419) / 2);
    if (y < 0)
        y = static_cast<int16_t>((ScreenMaxY - 78) / 2);
    char texts[7][80];
    snprintf(texts[0], sizeof texts[0], "Change default wall texture    (Current: %s)", DefaultWallTexture);
    snprintf(texts[1], sizeof texts[1], "Change default \"upper\" texture (Current: %s)", DefaultUpperTexture);
    snprintf(texts[2], sizeof texts[2], "Change default \"lower\" texture (Current: %s)", DefaultLowerTexture);
    snprintf(texts[3], sizeof texts[3], "Change default floor texture   (Current: %s)", DefaultFloorTexture);
    snprintf(texts[4], sizeof texts[4], "Change default ceiling texture (Current: %s)", DefaultCeilingTexture);
    snprintf(texts[5], sizeof texts[5], "Change default floor height    (Current: %d)", DefaultFloorHeight);
    snprintf(texts[6], sizeof texts[6], "Change default ceiling height  (Current: %d)", DefaultCeilingHeight);
    const char *lines[7];
    for (int i = 0; i < 7; i++)
        lines[i] = texts[i];
    auto ix = static_cast<int16_t>(x + 42);
    switch (ShowMenuArray(x, y, "Preferences", 7, nullptr, lines, nullptr))
    {
    case 1:
        ChooseName(false, ix, static_cast<int16_t>(y + 34), "Choose a wall texture", &DefaultWallTexture,
                   WallTextureChoice);
        break;
    case 2:
        ChooseName(false, ix, static_cast<int16_t>(y + 34), "Choose a wall texture", &DefaultUpperTexture,
                   UpperTextureChoice);
        break;
    case 3:
        ChooseName(false, ix, static_cast<int16_t>(y + 34), "Choose a wall texture", &DefaultLowerTexture,
                   LowerTextureChoice);
        break;
    case 4:
        ChooseName(true, ix, static_cast<int16_t>(y + 44), "Choose a floor texture", &DefaultFloorTexture,
                   FloorTextureChoice);
        break;
    case 5:
        ChooseName(true, ix, static_cast<int16_t>(y + 54), "Choose a ceiling texture", &DefaultCeilingTexture,
                   CeilingTextureChoice);
        break;
    case 6:
        ChooseHeight(ix, static_cast<int16_t>(y + 64), &DefaultFloorHeight);
        break;
    case 7:
        ChooseHeight(ix, static_cast<int16_t>(y + 74), &DefaultCeilingHeight);
        break;
    }
}
