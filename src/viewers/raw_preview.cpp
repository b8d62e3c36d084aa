/*
 * Draws a block of bytes as one kind of entry in the fixed preview rectangle. Flats and pictures
 * go straight to their decoders. A texture lump or a names block is paired with its other half
 * from the master directory (PNAMES for a lump, TEXTURE1 and TEXTURE2 for names), and every record
 * of the lump is composed.
 */
#include "viewers/raw_preview.h"

#include <vector>

#include "viewers/pictures.h"
#include "viewers/textures.h"

namespace
{

// Composes every usable record of a texture entry with the given names.
void ComposeEveryTexture(const EntryBytes &lump, const EntryBytes *pnames)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(lump.size));
    ReadEntryBytes(lump, 0, bytes.data(), lump.size);
    int32_t count = TextureRecordCount(bytes.data(), lump.size);
    for (int32_t n = 0; n < count; n++)
    {
        int32_t offset = TextureRecordOffset(bytes.data(), lump.size, n);
        // A negative offset marks a record that is not usable: it is skipped and the rest are
        // still drawn.
        if (offset >= 0)
            DrawTextureRecord(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2, lump, offset, pnames, false);
    }
}

}  // namespace

void PreviewRawEntry(int16_t kind, const uint8_t *bytes, int32_t size)
{
    EntryBytes raw = EntryBytesInMemory(bytes, size);
    switch (kind)
    {
    case RawFlat:
        DrawFlatBytes(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2, raw);
        break;
    case RawPicture:
        DrawPictureBytes(RawPreviewX1, RawPreviewY1, RawPreviewX2, RawPreviewY2, raw);
        break;
    case RawTextureLump:
    {
        MasterDirEntry *entry = FindMasterDirEntry(MasterDir, "PNAMES");
        // Without a PNAMES entry the records are composed with a null names pointer.
        EntryBytes pnames = entry != nullptr ? EntryBytesOf(entry) : EntryBytes{nullptr, nullptr, 0};
        ComposeEveryTexture(raw, entry != nullptr ? &pnames : nullptr);
        break;
    }
    case RawPatchNames:
        for (const char *lumpName : {"TEXTURE1", "TEXTURE2"})
            if (MasterDirEntry *entry = FindMasterDirEntry(MasterDir, lumpName))
                ComposeEveryTexture(EntryBytesOf(entry), &raw);
        break;
    default:
        break;
    }
}
