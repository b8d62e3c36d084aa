// The pictures the view draws with, read once and kept while the view is open: wall
// textures composed from their patches, flats, sprites and their rotations, and the light
// maps. Every read stays inside its entry, as the previews' decoders do; what cannot be
// found or read becomes the checker, so missing art never stops the view.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "level/name_field.h"
#include "platform/keycodes.h"
#include "view3d/render3d.h"
#include "viewers/pictures.h"
#include "viewers/textures.h"
#include "wad/wad.h"

namespace
{

std::map<std::string, ViewPicture> TextureCache;
std::map<std::string, std::unique_ptr<uint8_t[]>> FlatCache;  // nullptr: missing
std::map<std::string, std::unique_ptr<ViewPicture>> SpriteCache;  // nullptr: none
// For each sprite and frame: the entry names of rotations 0 ... 8 and whether mirrored.
struct SpriteFrame
{
    std::string names[9];
    bool mirrored[9] = {};
};
std::map<std::string, SpriteFrame> FrameCache;
std::vector<uint8_t> Colormap;
bool ColormapRead = false;
uint8_t CheckerFlat[FlatBytes];
bool CheckerFlatMade = false;

// No post reaches below this row (its first row and its length are bytes), so a picture
// keeps no more rows than these, whatever height its header gives.
constexpr int MaxPictureRows = 512;
// A composed texture larger than this many pixels counts as damaged (the checker).
constexpr int32_t MaxTexturePixels = 4 << 20;

// "COLORMAP" holds 34 maps of 256 entries; the view uses the first 32.
constexpr int32_t LightMapCount = 32;
constexpr int32_t ColormapBytes = LightMapCount * 256;

// An entry name as a key: at most 8 characters, upper case.
std::string NameKey(const char *name)
{
    char text[9];
    NameFieldText(text, name);
    for (char *c = text; *c != '\0'; c++)
        *c = UpperCase(*c);
    return text;
}

std::vector<uint8_t> EntryContents(const MasterDirEntry *entry)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int32_t>(entry->dir.size, 0)));
    if (!bytes.empty())
        ReadEntryBytes(EntryBytesOf(entry), 0, bytes.data(), static_cast<int32_t>(bytes.size()));
    return bytes;
}

// The checker that stands for a missing picture, of the given size.
void MakeChecker(ViewPicture *picture, int width, int height)
{
    picture->width = width;
    picture->height = height;
    picture->leftOffset = width / 2;
    picture->topOffset = height;
    picture->pixels.resize(static_cast<size_t>(width * height));
    picture->opaque.assign(static_cast<size_t>(width * height), 1);
    for (int x = 0; x < width; x++)
        for (int y = 0; y < height; y++)
            picture->pixels[static_cast<size_t>(x * height + y)] =
                ((x / CheckerSquare + y / CheckerSquare) & 1) ? CheckerColorB : CheckerColorA;
    picture->missing = true;
}

// Copies the posts of one picture into a texture, with the picture's top-left at (x0, y0).
void PastePatch(ViewPicture *texture, const ViewPicture &patch, int x0, int y0)
{
    for (int px = 0; px < patch.width; px++)
    {
        int x = x0 + px;
        if (x < 0 || x >= texture->width)
            continue;
        for (int py = 0; py < patch.height; py++)
        {
            int y = y0 + py;
            size_t from = static_cast<size_t>(px * patch.height + py);
            if (y < 0 || y >= texture->height || !patch.opaque[from])
                continue;
            size_t to = static_cast<size_t>(x * texture->height + y);
            texture->pixels[to] = patch.pixels[from];
            texture->opaque[to] = 1;
        }
    }
}

// Composes a texture record's patches.
void ComposeTexture(ViewPicture *texture, const TexturePlace &place)
{
    int16_t width, height, patches;
    ReadTextureHeader(place.lump, place.offset, &width, &height, &patches);
    texture->width = width;
    texture->height = height;
    texture->pixels.assign(static_cast<size_t>(width * height), 0);
    texture->opaque.assign(static_cast<size_t>(width * height), 0);
    texture->missing = false;
    MasterDirEntry *pnamesEntry = FindMasterDirEntry(MasterDir, "PNAMES");
    if (pnamesEntry == nullptr)
        return;
    EntryBytes pnames = EntryBytesOf(pnamesEntry);
    for (int16_t n = 0; n < patches; n++)
    {
        uint8_t placement[PatchPlacementSize];
        ReadEntryBytes(place.lump, place.offset + TextureHeaderSize + PatchPlacementSize * n, placement,
                       PatchPlacementSize);
        int16_t originX = LittleInt16(placement);
        int16_t originY = LittleInt16(placement + 2);
        int32_t patch = LittleInt16(placement + 4);
        if (patch < 0 || patch >= (pnames.size - PatchNamesStart) / 8)
            continue;
        char field[8];
        ReadEntryBytes(pnames, PatchNamesStart + 8 * patch, field, 8);
        if (const ViewPicture *picture = ViewSpritePicture(field))
            PastePatch(texture, *picture, originX, originY);
    }
}

}  // namespace

bool DecodeViewPicture(const uint8_t *bytes, int32_t size, ViewPicture *picture)
{
    picture->missing = true;
    if (size < PictureHeaderSize)
        return false;
    int width = LittleInt16(bytes), height = std::min<int>(LittleInt16(bytes + 2), MaxPictureRows);
    if (width < 1 || width > (size - PictureHeaderSize) / 4 || height < 1)
        return false;
    picture->width = width;
    picture->height = height;
    picture->leftOffset = LittleInt16(bytes + 4);
    picture->topOffset = LittleInt16(bytes + 6);
    picture->pixels.assign(static_cast<size_t>(width * height), 0);
    picture->opaque.assign(static_cast<size_t>(width * height), 0);
    for (int k = 0; k < width; k++)
    {
        int32_t offset = LittleInt32(bytes + PictureHeaderSize + 4 * k);
        if (offset < 0 || offset >= size)
            return false;
    }
    for (int k = 0; k < width; k++)
    {
        int32_t offset = LittleInt32(bytes + PictureHeaderSize + 4 * k);
        // The posts of a column, examined within ColumnDataSize bytes and the entry's end;
        // a post that does not fit ends its column.
        const uint8_t *data = bytes + offset;
        int32_t limit = std::min(ColumnDataSize, size - offset);
        int32_t at = 0;
        while (at < limit && data[at] != EndOfColumn)
        {
            int row = data[at];
            if (limit - at < 3)
                break;
            int count = data[at + 1];
            if (limit - at - 3 < count)
                break;
            for (int s = 0; s < count; s++)
            {
                int y = row + s;
                if (y >= height)
                    break;
                size_t to = static_cast<size_t>(k * height + y);
                picture->pixels[to] = data[at + 3 + s];
                picture->opaque[to] = 1;
            }
            at += count + 4;
        }
    }
    picture->missing = false;
    return true;
}

const ViewPicture &ViewTexture(const char *name)
{
    std::string key = NameKey(name);
    auto found = TextureCache.find(key);
    if (found != TextureCache.end())
        return found->second;
    ViewPicture &texture = TextureCache[key];
    TexturePlace place = FindTextureRecord(key.c_str());
    int16_t width = 0, height = 0, patches;
    if (place.offset >= 0)
        ReadTextureHeader(place.lump, place.offset, &width, &height, &patches);
    if (place.offset < 0 || int32_t{width} * height > MaxTexturePixels)
        MakeChecker(&texture, 64, 64);
    else
        ComposeTexture(&texture, place);
    return texture;
}

const uint8_t *ViewFlat(const char *name, bool *missing)
{
    std::string key = NameKey(name);
    auto found = FlatCache.find(key);
    if (found == FlatCache.end())
    {
        std::unique_ptr<uint8_t[]> flat;
        MasterDirEntry *entry = FindMasterDirEntry(MasterDir, key.c_str());
        if (entry != nullptr && entry->dir.size >= FlatBytes)
        {
            flat = std::make_unique<uint8_t[]>(FlatBytes);
            ReadEntryBytes(EntryBytesOf(entry), 0, flat.get(), FlatBytes);
        }
        found = FlatCache.emplace(key, std::move(flat)).first;
    }
    *missing = found->second == nullptr;
    if (found->second != nullptr)
        return found->second.get();
    if (!CheckerFlatMade)
    {
        for (int y = 0; y < FlatSide; y++)
            for (int x = 0; x < FlatSide; x++)
                CheckerFlat[y * FlatSide + x] = ((x / CheckerSquare + y / CheckerSquare) & 1) ? CheckerColorB
                                                                                              : CheckerColorA;
        CheckerFlatMade = true;
    }
    return CheckerFlat;
}

const ViewPicture *ViewSpritePicture(const char *name)
{
    std::string key = NameKey(name);
    auto found = SpriteCache.find(key);
    if (found != SpriteCache.end())
        return found->second.get();
    std::unique_ptr<ViewPicture> picture;
    if (MasterDirEntry *entry = FindMasterDirEntry(MasterDir, key.c_str()))
    {
        picture = std::make_unique<ViewPicture>();
        std::vector<uint8_t> bytes = EntryContents(entry);
        if (!DecodeViewPicture(bytes.data(), static_cast<int32_t>(bytes.size()), picture.get()))
            MakeChecker(picture.get(), 32, 32);
    }
    return SpriteCache.emplace(key, std::move(picture)).first->second.get();
}

const ViewPicture *ViewSpriteRotation(const char sprite[5], char frame, int rotation, bool *mirrored)
{
    std::string key = std::string(sprite, 4) + frame;
    auto found = FrameCache.find(key);
    if (found == FrameCache.end())
    {
        // Entries are named sprite, frame, rotation, and may hold a second frame and
        // rotation that the same picture shows mirrored ("POSSA2A8").
        SpriteFrame views;
        for (MasterDirEntry *entry = MasterDir; entry != nullptr; entry = entry->next)
        {
            std::string name = NameKey(entry->dir.name);
            if (name.size() < 6 || name.compare(0, 4, key, 0, 4) != 0)
                continue;
            for (size_t pair = 4; pair + 1 < name.size() && pair <= 6; pair += 2)
            {
                int r = name[pair + 1] - '0';
                if (name[pair] != frame || r < 0 || r > 8 || !views.names[r].empty())
                    continue;
                views.names[r] = name;
                views.mirrored[r] = pair == 6;
            }
        }
        found = FrameCache.emplace(key, views).first;
    }
    const SpriteFrame &views = found->second;
    int r = views.names[0].empty() ? rotation : 0;
    if (r < 0 || r > 8 || views.names[r].empty())
        return nullptr;
    *mirrored = views.mirrored[r];
    return ViewSpritePicture(views.names[r].c_str());
}

const uint8_t *ViewColormap()
{
    if (!ColormapRead)
    {
        ColormapRead = true;
        Colormap.clear();
        MasterDirEntry *entry = FindMasterDirEntry(MasterDir, "COLORMAP");
        if (entry != nullptr && entry->dir.size >= ColormapBytes)
        {
            Colormap.resize(ColormapBytes);
            ReadEntryBytes(EntryBytesOf(entry), 0, Colormap.data(), ColormapBytes);
        }
    }
    return Colormap.empty() ? nullptr : Colormap.data();
}

int WallLightMap(int n, double d)
{
    int start = (15 - n) * 4;
    int scale = d <= 0 ? 47 : static_cast<int>(std::min(47.0, std::floor(2560.0 / d)));
    return std::clamp(start - scale / 2, 0, 31);
}

int PlaneLightMap(int n, double z)
{
    int start = (15 - n) * 4;
    double steps = std::floor(std::max(z, 0.0) / 16.0) + 1.0;
    return std::clamp(start - static_cast<int>(std::floor(80.0 / steps)), 0, 31);
}

void FreeViewArt()
{
    TextureCache.clear();
    FlatCache.clear();
    SpriteCache.clear();
    FrameCache.clear();
    Colormap.clear();
    ColormapRead = false;
}
