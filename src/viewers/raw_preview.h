// The previews driven from an entry's raw bytes, without a master directory entry of its
// own: one small entry point through which a test or a fuzzer feeds any bytes to the
// decoders of flats, pictures and wall textures.
#pragma once

#include <cstdint>

// How PreviewRawEntry reads the bytes.
enum RawPreviewKind : int16_t
{
    RawFlat = 1,         // a flat
    RawPicture = 2,      // a patch or a sprite
    RawTextureLump = 3,  // a "TEXTURE1" or "TEXTURE2" entry: every usable record is composed,
                         // with "PNAMES" and the patches of the master directory
    RawPatchNames = 4,   // a "PNAMES" entry: every usable record of the master directory's
                         // "TEXTURE1" and "TEXTURE2" is composed with these names
};

// The preview rectangle of the texture browser in a 640 x 480 screen with the box at
// (0, 0): 256 x 128 pixels, with the size field 171 pixels left of it.
constexpr int16_t RawPreviewX1 = 185;
constexpr int16_t RawPreviewY1 = 11;
constexpr int16_t RawPreviewX2 = RawPreviewX1 + 255;
constexpr int16_t RawPreviewY2 = RawPreviewY1 + 127;

// Draws `size` bytes as one kind of entry into the preview rectangle, as the browsers
// would, without looking at the keyboard. Any bytes are safe: nothing is read outside
// them, and malformed data shows the grey cross or draws nothing.
void PreviewRawEntry(int16_t kind, const uint8_t *bytes, int32_t size);
