// The sprite viewer: the entries between "S_START" and "S_END" as a sorted list, each
// drawn as a picture beside it while its name is typed or reached.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "level/name_field.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "viewers/browsers.h"
#include "viewers/pictures.h"

namespace
{

// The same list rows and preview size as the wall texture browser.
constexpr int16_t SpriteRows = 11;
constexpr int16_t SpritePreviewWidth = 256;
constexpr int16_t SpritePreviewHeight = 128;

}  // namespace

void BrowseSprites(int16_t x, int16_t y, const char *prompt, const char *spriteName)
{
    MasterDirEntry *start = FindMasterDirEntry(MasterDir, "S_START");
    if (start == nullptr)
    {
        ShowNotice(-1, -1, "No sprites were found:", "the master directory has no S_START entry.");
        return;
    }
    std::vector<std::array<char, 9>> list;
    // Collects every entry after S_START up to S_END, or up to the directory's end when S_END is
    // missing. Duplicate names stay in the list.
    for (MasterDirEntry *entry = start->next; entry != nullptr; entry = entry->next)
    {
        if (strncmp(entry->dir.name, "S_END", 8) == 0)
            break;
        // Nine bytes leave room for eight characters and the terminator.
        std::array<char, 9> name;
        NameFieldText(name.data(), entry->dir.name);
        list.push_back(name);
    }
    if (list.empty())
    {
        ShowNotice(-1, -1, "No sprites were found:", "no entry follows S_START.");
        return;
    }
    std::sort(list.begin(), list.end(),
              [](const std::array<char, 9> &a, const std::array<char, 9> &b) { return strcmp(a.data(), b.data()) < 0; });
    // These pointers stay valid because list is not changed after this point.
    std::vector<const char *> names;
    for (const std::array<char, 9> &name : list)
        names.push_back(name.data());

    char name[9];
    NameFieldText(name, spriteName != nullptr ? spriteName : names[0]);
    EnterPictureMode();
    // In the 320x200 screen the box moves to (0, -1), as the wall texture browser's box does.
    if (GraphicsColorMode >= -1)
    {
        x = 0;
        y = -1;
    }
    // The count is capped to fit int16_t. Picture mode is not left here: the caller ends it.
    NameListBox(x, y, prompt, static_cast<int16_t>(std::min<size_t>(names.size(), 32767)), names.data(), SpriteRows,
                name, SpritePreviewWidth, SpritePreviewHeight, DrawPicture);
}
