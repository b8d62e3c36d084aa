// Pictures, flats and texture entries made byte by byte for the tests of the previews:
// small enough to state in a line, and any of them can be made malformed on purpose.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "support/bytes.h"
#include "wadwrite.h"

// One post of a column: its first row and its pixels (palette indices) from the top.
struct Post
{
    int row;
    std::vector<uint8_t> pixels;
};
using Column = std::vector<Post>;

// A picture entry: the header (width = number of columns, the given height, offsets 0),
// one offset per column, then each column's posts ended by 255, in order.
std::vector<uint8_t> PictureLump(int height, const std::vector<Column> &columns);

// A picture of width x height fully opaque pixels, pixel (x, y) of colour (x, y).
std::vector<uint8_t> SolidPicture(int width, int height, uint8_t (*colour)(int x, int y));

// A flat whose pixel (x, y) has colour (x, y).
std::vector<uint8_t> FlatLump(uint8_t (*colour)(int x, int y));

// One patch of a texture: the patch number in "PNAMES" and its origin.
struct PatchAt
{
    int x, y;
    int patch;
};
struct TextureSpec
{
    std::string name;
    int width, height;
    std::vector<PatchAt> patches;
};

// A "TEXTURE1"/"TEXTURE2" entry: the count, the offsets, the records in order.
std::vector<uint8_t> TextureLump(const std::vector<TextureSpec> &textures);

// A "PNAMES" entry: the count and the 8-byte names.
std::vector<uint8_t> PatchNamesLump(const std::vector<std::string> &names);

// A picture whose columns' data lie at the given offsets (each column's posts ended by
// 255), the rest of its `size` bytes zero: for columns far apart or out of order.
struct PlacedColumn
{
    int32_t offset;
    Column posts;
};
std::vector<uint8_t> PictureWithColumnsAt(int height, const std::vector<PlacedColumn> &columns, int32_t size);

// A colour for pixel (x, y) of a test picture: never 0, so that every drawn pixel differs
// from the cleared screen, and different for neighbouring pixels.
uint8_t PatternA(int x, int y);
uint8_t PatternB(int x, int y);
