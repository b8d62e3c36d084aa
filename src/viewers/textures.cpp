// Wall textures: finding a texture's record in "TEXTURE1" or "TEXTURE2", its size, and
// composing its preview from the patches that "PNAMES" names. The texture entries are
// read whole for a search (they are small, and a search looks at every record); a record
// that is found is then read field by field.
#include "viewers/textures.h"

#include <algorithm>
#include <strings.h>
#include <vector>

#include "level/name_field.h"
#include "platform/keycodes.h"
#include "platform/screen.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{

// The whole of an entry's bytes.
std::vector<uint8_t> ReadWholeEntry(const EntryBytes &from)
{
    // The vector is sized to the entry, so the read fills it exactly; an entry of size 0 gives an
    // empty vector.
    std::vector<uint8_t> bytes(static_cast<size_t>(from.size));
    ReadEntryBytes(from, 0, bytes.data(), from.size);
    return bytes;
}

// Offsets of the fields of a texture record.
constexpr int32_t TextureWidthAt = 12;
constexpr int32_t TextureHeightAt = 14;
constexpr int32_t TexturePatchCountAt = 20;

}  // namespace

int32_t TextureRecordCount(const uint8_t *lump, int32_t size)
{
    if (size < 4)
        return 0;
    int32_t count = LittleInt32(lump);
    // Each record has a 4-byte offset after the 4-byte count, so a lump of 100 bytes lists at most
    // (100 - 4) / 4 = 24 records, and a negative count gives 0.
    return std::clamp(count, 0, (size - 4) / 4);
}

int32_t TextureRecordOffset(const uint8_t *lump, int32_t size, int32_t n)
{
    if (n < 0 || n >= TextureRecordCount(lump, size))
        return -1;
    int32_t offset = LittleInt32(lump + 4 + 4 * n);
    // The offset must leave room for a whole 22-byte header before the entry's end.
    if (offset < 0 || offset > size - TextureHeaderSize)
        return -1;
    const uint8_t *record = lump + offset;
    int32_t patches = LittleInt16(record + TexturePatchCountAt);
    // The patch list must also fit: with size 200 and offset 100, at most (200 - 100 - 22) / 10 =
    // 7 placements.
    if (patches < 0 || patches > (size - offset - TextureHeaderSize) / PatchPlacementSize)
        return -1;
    // A zero or negative size makes the record unusable, so GetWallTextureSize then reports -1
    // instead of a size.
    if (LittleInt16(record + TextureWidthAt) <= 0 || LittleInt16(record + TextureHeightAt) <= 0)
        return -1;
    return offset;
}

int32_t FindTextureInLump(const uint8_t *lump, int32_t size, const char *name)
{
    char wanted[9];
    NameFieldText(wanted, name);
    int32_t count = TextureRecordCount(lump, size);
    for (int32_t n = 0; n < count; n++)
    {
        int32_t offset = TextureRecordOffset(lump, size, n);
        // An unusable record is skipped, and the search goes on, so a later usable record of the
        // same name can still be found.
        if (offset < 0)
            continue;
        char recordName[9];
        // The name is the record's first field.
        NameFieldText(recordName, reinterpret_cast<const char *>(lump + offset));
        if (strcasecmp(recordName, wanted) == 0)
            return offset;
    }
    return -1;
}

TexturePlace FindTextureRecord(const char *name)
{
    // TEXTURE1 is searched first, so a name that both entries hold resolves to TEXTURE1.
    for (const char *lumpName : {"TEXTURE1", "TEXTURE2"})
    {
        MasterDirEntry *entry = FindMasterDirEntry(MasterDir, lumpName);
        if (entry == nullptr)
            continue;
        EntryBytes lump = EntryBytesOf(entry);
        // The bytes are freed on return; only the entry and the offset are kept, and later reads
        // go back to the entry.
        std::vector<uint8_t> bytes = ReadWholeEntry(lump);
        int32_t offset = FindTextureInLump(bytes.data(), lump.size, name);
        if (offset >= 0)
            return {lump, offset};
    }
    return {{nullptr, nullptr, 0}, -1};
}

void ReadTextureHeader(const EntryBytes &lump, int32_t offset, int16_t *width, int16_t *height,
                       int16_t *patches)
{
    uint8_t header[TextureHeaderSize];
    // Reads the header again from the entry; the offset's checks made sure all 22 bytes lie inside
    // it.
    ReadEntryBytes(lump, offset, header, TextureHeaderSize);
    *width = LittleInt16(header + TextureWidthAt);
    *height = LittleInt16(header + TextureHeightAt);
    *patches = LittleInt16(header + TexturePatchCountAt);
}

void TexturePreview(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name)
{
    // A waiting key skips everything, the size field included.
    if (KeyReady())
        return;
    TexturePlace place = FindTextureRecord(name);
    if (place.offset < 0)
    {
        SetColor(LIGHTGRAY);
        // Blanks the size field, so no stale size stays shown for a name that has no texture.
        DrawScreenBox(x1 - 171, y1 + 40, x1 - 110, y1 + 50);
        return;
    }
    MasterDirEntry *pnamesEntry = FindMasterDirEntry(MasterDir, "PNAMES");
    // Without PNAMES, a null pointer makes DrawTextureRecord show only the size.
    EntryBytes pnames = pnamesEntry != nullptr ? EntryBytesOf(pnamesEntry) : EntryBytes{nullptr, nullptr, 0};
    DrawTextureRecord(x1, y1, x2, y2, place.lump, place.offset, pnamesEntry != nullptr ? &pnames : nullptr, true);
}

void DrawTextureRecord(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const EntryBytes &lump, int32_t offset,
                       const EntryBytes *pnames, bool stopOnKey)
{
    // The size field lies just below the texture browser's entry field.
    SetColor(LIGHTGRAY);
    DrawScreenBox(x1 - 171, y1 + 40, x1 - 110, y1 + 50);
    int16_t width, height, patches;
    ReadTextureHeader(lump, offset, &width, &height, &patches);
    SetColor(BLACK);
    // The size is drawn before any patch, so it stays even when a key cuts the composition short.
    DrawScreenText(x1 - 171, y1 + 40, "%dx%d", width, height);
    if (stopOnKey && KeyReady())
        return;

    // The area shrinks to the texture, so patches reaching past it are cut at its edge.
    int right = x2, bottom = y2;
    // With x1 = 10 and x2 = 137, the area is 128 wide; a 64-wide texture gives right = 73.
    if (width < right - x1 + 1)
        right = x1 + width - 1;
    if (height < bottom - y1 + 1)
        bottom = y1 + height - 1;
    SetViewport(x1, y1, right, bottom, true);
    for (int16_t n = 0; n < patches; n++)
    {
        if (stopOnKey && KeyReady())
            break;
        uint8_t placement[PatchPlacementSize];
        ReadEntryBytes(lump, offset + TextureHeaderSize + PatchPlacementSize * n, placement, PatchPlacementSize);
        int16_t originX = LittleInt16(placement);
        int16_t originY = LittleInt16(placement + 2);
        int32_t patch = LittleInt16(placement + 4);
        // The name count comes from the entry's size, not its count field: with a size of 84, (84
        // - 4) / 8 = 10 names, so patch 10 is skipped.
        if (pnames == nullptr || patch < 0 || patch >= (pnames->size - PatchNamesStart) / 8)
            continue;
        char field[8];
        ReadEntryBytes(*pnames, PatchNamesStart + 8 * patch, field, 8);
        char patchName[9];
        NameFieldText(patchName, field);
        // The name is uppercased before it is looked up.
        for (char *c = patchName; *c != '\0'; c++)
            *c = UpperCase(*c);
        // The limits passed are the clipped area's last column and row, relative to x1 and y1.
        DrawNamedPicture(originX, originY, static_cast<int16_t>(right - x1), static_cast<int16_t>(bottom - y1),
                         patchName);
    }
    // Restores the full screen, also after the loop stops at a key.
    SetViewport(0, 0, ScreenMaxX, ScreenMaxY, true);
}

void GetWallTextureSize(int16_t *width, int16_t *height, const char *name)
{
    TexturePlace place = FindTextureRecord(name);
    if (place.offset < 0)
    {
        *width = -1;
        *height = -1;
        return;
    }
    int16_t patches;
    // The patch count is read but not needed here.
    ReadTextureHeader(place.lump, place.offset, width, height, &patches);
}
