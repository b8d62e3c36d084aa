// Flats and column-coded pictures (wall patches and sprites), drawn straight from their
// entries into the screen. Every read stays inside its entry: a flat or a picture whose
// numbers lead outside it shows the grey cross, and a column whose posts run off its data
// ends there. Previews that the user asks for by name first look for a waiting key, so that
// a key held in a browser scrolls without waiting for pictures.
#pragma once

#include <cstdint>

#include "wad/wad.h"

// The column data of a picture is read in one piece of at most this many bytes, starting
// at its first column's offset.
constexpr int32_t PictureWindowSize = 61440;
// No more than this many bytes of one column's data are examined.
constexpr int32_t ColumnDataSize = 512;
// A column whose data starts this far or further into the window is read on its own,
// so that its ColumnDataSize bytes never pass the window's end.
constexpr int32_t WindowColumnLimit = PictureWindowSize - ColumnDataSize;
// The fixed part of a picture before its column offsets: width, height, two offsets.
constexpr int32_t PictureHeaderSize = 8;
// A post starting with this row ends its column.
constexpr uint8_t EndOfColumn = 255;
// A flat is 64 rows of 64 palette indices.
constexpr int FlatSide = 64;
constexpr int32_t FlatBytes = FlatSide * FlatSide;

// The bytes of one entry as the decoders read them: an entry of the master directory,
// read from its archive on demand, or a block of memory (the bytes of an entry that a
// test or a fuzzer made).
struct EntryBytes
{
    const MasterDirEntry *entry;  // nullptr for a block of memory
    const uint8_t *memory;
    int32_t size;
};

// Little-endian numbers of an entry's bytes.
inline int16_t LittleInt16(const uint8_t *bytes)
{
    return static_cast<int16_t>(static_cast<uint16_t>(bytes[0] | (bytes[1] << 8)));
}
inline int32_t LittleInt32(const uint8_t *bytes)
{
    return static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
                                (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

EntryBytes EntryBytesOf(const MasterDirEntry *entry);
EntryBytes EntryBytesInMemory(const uint8_t *bytes, int32_t size);

// Copies `count` bytes from `offset` on; the range must lie inside the entry (callers
// check it: a range outside is a BUG).
void ReadEntryBytes(const EntryBytes &from, int32_t offset, void *buffer, int32_t count);

// The two diagonals of (x1, y1)-(x2, y2) in dark grey: the picture that is not there.
void DrawGreyCross(int16_t x1, int16_t y1, int16_t x2, int16_t y2);

// Preview function for flats: the named flat as a 64 x 64 block with its top-left at
// (x1, y1), clipped to the rectangle; the grey cross when there is no such entry.
void FlatPreview(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name);

// The flat block of an entry's bytes; the grey cross when it is shorter than a flat.
void DrawFlatBytes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const EntryBytes &flat);

// Preview function for sprites, and the painter of a texture's patches: the named picture
// with its top-left at (x1, y1), each pixel drawn only inside (x1, y1)-(x2, y2). Returns
// at once, drawing nothing, while a key is waiting.
void DrawPicture(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name);

// DrawPicture without the look at the keyboard.
void DrawNamedPicture(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name);

// Decodes a picture's bytes and draws it as DrawPicture does; the grey cross when its
// header or its column offsets do not fit the entry.
void DrawPictureBytes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const EntryBytes &picture);
