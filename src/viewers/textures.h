// Wall textures composed from patches: "TEXTURE1" and "TEXTURE2" list each texture's name,
// size and patch placements, "PNAMES" names the patches. Every record is checked against
// its entry before it is used: a count that the entry cannot hold is cut to what it can,
// a record whose header or patch list passes the entry's end is skipped, a patch number
// outside "PNAMES" draws nothing, and a texture whose width or height is not positive
// counts as not there.
#pragma once

#include <cstdint>

#include "viewers/pictures.h"

// A texture record: its name, 4 unused bytes, width, height, 4 unused bytes and the
// number of patches; then the placements, 10 bytes each.
constexpr int32_t TextureHeaderSize = 22;
constexpr int32_t PatchPlacementSize = 10;
// "PNAMES" holds a 32-bit count, then 8-byte names.
constexpr int32_t PatchNamesStart = 4;

// Where a texture's record lies: its texture entry and the record's offset in it, -1 when
// no usable record has the name.
struct TexturePlace
{
    EntryBytes lump;
    int32_t offset;
};

// The number of texture records a texture entry lists, cut to what its size can hold.
int32_t TextureRecordCount(const uint8_t *lump, int32_t size);

// The offset of record n of a texture entry when the record is usable: its header and
// patch list lie inside the entry, its patch count is not negative and its width and
// height are positive. Otherwise -1.
int32_t TextureRecordOffset(const uint8_t *lump, int32_t size, int32_t n);

// The offset of the first usable record whose name equals `name` without regard to case
// (over at most 8 characters), or -1.
int32_t FindTextureInLump(const uint8_t *lump, int32_t size, const char *name);

// The named texture's record: searched in "TEXTURE1", then in "TEXTURE2"; an entry that
// is not there is not searched.
TexturePlace FindTextureRecord(const char *name);

// The width, height and patch count of a record found above.
void ReadTextureHeader(const EntryBytes &lump, int32_t offset, int16_t *width, int16_t *height,
                       int16_t *patches);

// Preview function for wall textures: the size ("%dx%d") left of the preview, in the
// texture browser's size field, and the texture composed in (x1, y1)-(x2, y2), cut to
// the texture's own size. Returns without drawing while a key is waiting, and stops at the
// next patch once one is.
void TexturePreview(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name);

// TexturePreview's work once the record is found: the size field, then the patches, read
// from `pnames` (nullptr: no "PNAMES", no patches) and drawn by name from the master
// directory. With stopOnKey the composition stops when a key is waiting.
void DrawTextureRecord(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const EntryBytes &lump, int32_t offset,
                       const EntryBytes *pnames, bool stopOnKey);

// The width and height of the named wall texture, or -1 and -1 when there is none (or
// its size is not positive, so that no caller divides by it).
void GetWallTextureSize(int16_t *width, int16_t *height, const char *name);
