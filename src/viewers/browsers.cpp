// The wall texture and flat browsers: the name-list box with the texture or flat preview,
// in picture mode. The editor's FakeCursor setting is kept across the mode switches
// (starting graphics again clears it).
#include "viewers/browsers.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "level/name_field.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "viewers/pictures.h"
#include "viewers/textures.h"

namespace
{

// Rows of the list and size of the preview of each browser.
constexpr int16_t WallTextureRows = 11;
constexpr int16_t WallTexturePreviewWidth = 256;
constexpr int16_t WallTexturePreviewHeight = 128;
constexpr int16_t FlatRows = 5;

// Runs the name-list box in picture mode. In the 320x200 screen the box goes to
// (smallX, smallY) instead of (x, y). The box edits a buffer of its own, large enough for
// the longest name of the list, and at most 8 characters come back into `name`.
void BrowseNames(int16_t x, int16_t y, int16_t smallX, int16_t smallY, const char *prompt, int16_t n,
                 const char **names, char *name, int16_t rows, int16_t previewWidth, int16_t previewHeight,
                 PreviewFunction preview)
{
    if (n <= 0 || names == nullptr)
    {
        Beep();
        name[0] = '\0';
        return;
    }
    size_t longest = 8;
    for (int16_t i = 0; i < n; i++)
        longest = std::max(longest, strlen(names[i]));
    std::vector<char> text(longest + 1, '\0');
    NameFieldText(text.data(), name);

    int16_t fakeCursor = FakeCursor;
    if (MousePresent)
        HideMousePointer();
    EnterPictureMode();
    if (GraphicsColorMode >= -1)
    {
        x = smallX;
        y = smallY;
    }
    NameListBox(x, y, prompt, n, names, rows, text.data(), previewWidth, previewHeight, preview);
    LeavePictureMode();
    FakeCursor = fakeCursor;
    if (MousePresent)
        ShowMousePointer();
    NameFieldText(name, text.data());
}

}  // namespace

void BrowseWallTextures(int16_t x, int16_t y, const char *prompt, int16_t n, const char **names, char *name)
{
    BrowseNames(x, y, 0, -1, prompt, n, names, name, WallTextureRows, WallTexturePreviewWidth,
                WallTexturePreviewHeight, TexturePreview);
}

void BrowseFlats(int16_t x, int16_t y, const char *prompt, int16_t n, const char **names, char *name)
{
    BrowseNames(x, y, -1, -1, prompt, n, names, name, FlatRows, FlatSide, FlatSide, FlatPreview);
}
