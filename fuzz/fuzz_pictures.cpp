// A main archive from outside drawn through every preview on a headless 640x480 screen in
// 256 colours: its palette, each wall texture composed from its patches, each flat, each
// entry as a picture, and each entry's bytes fed to the raw previews as a flat, a picture,
// a texture entry and a patch-name entry. A preview draws inside its rectangle (and the
// texture size field) and nowhere else, even where the rectangle hangs off the screen.
#include <algorithm>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "level/texture_names.h"
#include "platform/screen.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "viewers/pictures.h"
#include "viewers/raw_preview.h"
#include "viewers/textures.h"

namespace
{

// How many names of each kind are drawn.
constexpr int DrawnNames = 24;
// The raw previews read at most this much of an entry.
constexpr int32_t RawBytes = 1 << 16;

struct Rectangle
{
    int16_t x1, y1, x2, y2;
};
// The texture browser's preview, and a rectangle hanging off the bottom right corner.
constexpr Rectangle Preview{RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2};
constexpr Rectangle OffTheEdge{600, 440, 855, 567};

// The lines of pixels just around the rectangle and around the texture size field at its
// left, where no preview may draw.
struct Line
{
    int x1, y1, x2, y2;
};
std::vector<Line> AroundRectangle(const Rectangle &r)
{
    return {{r.x1 - 1, r.y1 - 1, r.x2 + 1, r.y1 - 1}, {r.x1 - 1, r.y2 + 1, r.x2 + 1, r.y2 + 1},
            {r.x1 - 1, r.y1, r.x1 - 1, r.y2},         {r.x2 + 1, r.y1, r.x2 + 1, r.y2},
            {r.x1 - 172, r.y1 + 39, r.x1 - 109, r.y1 + 39}, {r.x1 - 172, r.y1 + 51, r.x1 - 109, r.y1 + 51}};
}

// Sets the pixels of the lines that lie on the screen to 0; with `check`, says instead
// whether they all are 0.
bool ClearOrCheck(const std::vector<Line> &lines, bool check)
{
    for (const Line &line : lines)
        for (int y = std::max(line.y1, 0); y <= std::min(line.y2, Screen.height - 1); y++)
            for (int x = std::max(line.x1, 0); x <= std::min(line.x2, Screen.width - 1); x++)
            {
                uint8_t &pixel = Screen.pixels[static_cast<size_t>(y) * Screen.width + x];
                if (check && pixel != 0)
                    return false;
                pixel = 0;
            }
    return true;
}

// Draws with the pixels around the rectangle cleared before, and checks them after.
template <typename Draw>
void DrawAndCheck(const char *what, const std::string &name, const Rectangle &r, Draw draw)
{
    std::vector<Line> around = AroundRectangle(r);
    ClearOrCheck(around, false);
    draw(r);
    if (!ClearOrCheck(around, true))
        Finding(std::string(what) + " " + name + " drew outside its rectangle");
}

void DrawEverything()
{
    MasterDirEntry *pnamesEntry = FindMasterDirEntry(MasterDir, "PNAMES");
    EntryBytes pnames = pnamesEntry != nullptr ? EntryBytesOf(pnamesEntry) : EntryBytes{nullptr, nullptr, 0};
    for (int16_t n = 0; n < WallTextureCount && n < DrawnNames; n++)
    {
        const char *name = WallTextureNames[n];
        int16_t width, height;
        GetWallTextureSize(&width, &height, name);
        if ((width <= 0 || height <= 0) && (width != -1 || height != -1))
            Finding(std::string("texture ") + name + " has the size " + std::to_string(width) + "x" +
                    std::to_string(height));
        TexturePlace place = FindTextureRecord(name);
        if (place.offset < 0)
            continue;
        for (const Rectangle &r : {Preview, OffTheEdge})
            DrawAndCheck("texture", name, r, [&](const Rectangle &at) {
                DrawTextureRecord(at.x1, at.y1, at.x2, at.y2, place.lump, place.offset,
                                  pnamesEntry != nullptr ? &pnames : nullptr, false);
            });
    }
    for (int16_t n = 0; n < FlatCount && n < DrawnNames; n++)
        for (const Rectangle &r : {Preview, OffTheEdge})
            DrawAndCheck("flat", FlatNames[n], r,
                         [&](const Rectangle &at) { FlatPreview(at.x1, at.y1, at.x2, at.y2, FlatNames[n]); });
    int n = 0;
    for (MasterDirEntry *entry = MasterDir; entry != nullptr && n < DrawnNames; entry = entry->next, n++)
    {
        std::string name = EntryName(entry->dir);
        for (const Rectangle &r : {Preview, OffTheEdge})
            DrawAndCheck("picture", name, r,
                         [&](const Rectangle &at) { DrawNamedPicture(at.x1, at.y1, at.x2, at.y2, name.c_str()); });
        std::vector<uint8_t> bytes(static_cast<size_t>(std::min(entry->dir.size, RawBytes)));
        SeekWad(entry->wadFile, entry->dir.start);
        ReadWadBytes(entry->wadFile, bytes.data(), static_cast<int32_t>(bytes.size()));
        for (int16_t kind : {RawFlat, RawPicture, RawTextureLump, RawPatchNames})
            DrawAndCheck("raw entry", name, Preview, [&](const Rectangle &) {
                PreviewRawEntry(kind, bytes.data(), static_cast<int32_t>(bytes.size()));
            });
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try
    {
        OpenInputAsMainArchive(data, size);
        LoadWallTextureNames();
        LoadFlatNames();
        VideoMode = 2;
        StartGraphics();  // with the archive's "PLAYPAL"
        DrawEverything();
    }
    catch (const FatalExit &exit)
    {
        CheckRefusal(exit);
    }
    StopGraphics();
    EndSession();
    return 0;
}
