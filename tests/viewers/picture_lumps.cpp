/*
 * Builds entry bytes for the preview tests: picture entries from columns of posts, 64 x 64 flats,
 * texture lists and patch-name lists, each written field by field through PutInt16, PutInt32 and
 * PutName8, or SetInt16 and SetInt32 for a picture whose column data sits at chosen offsets.
 * SolidPicture and the two colour patterns feed PictureLump, so a test can compare each drawn
 * pixel with the pattern.
 */
#include "viewers/picture_lumps.h"

std::vector<uint8_t> PictureLump(int height, const std::vector<Column> &columns)
{
    std::vector<uint8_t> bytes;
    PutInt16(bytes, static_cast<int32_t>(columns.size()));
    PutInt16(bytes, height);
    PutInt16(bytes, 0);
    PutInt16(bytes, 0);
    // Column data begins after the 8-byte header and one 4-byte offset per column; for example, 3
    // columns put the first column's data at 8 + 12 = 20.
    int32_t offset = 8 + 4 * static_cast<int32_t>(columns.size());
    std::vector<uint8_t> data;
    for (const Column &column : columns)
    {
        PutInt32(bytes, offset + static_cast<int32_t>(data.size()));
        for (const Post &post : column)
        {
            // Each post is its row, its length, a zero byte, the pixels and another zero byte; row
            // and length are cut to one byte, so a value over 255 wraps.
            data.push_back(static_cast<uint8_t>(post.row));
            data.push_back(static_cast<uint8_t>(post.pixels.size()));
            data.push_back(0);
            data.insert(data.end(), post.pixels.begin(), post.pixels.end());
            data.push_back(0);
        }
        data.push_back(255);
    }
    bytes.insert(bytes.end(), data.begin(), data.end());
    return bytes;
}

std::vector<uint8_t> SolidPicture(int width, int height, uint8_t (*colour)(int x, int y))
{
    std::vector<Column> columns(static_cast<size_t>(width));
    for (int x = 0; x < width; x++)
    {
        // One post from row 0 holds the whole column, so a height over 255 would wrap in the
        // length byte.
        Post post{0, {}};
        for (int y = 0; y < height; y++)
            post.pixels.push_back(colour(x, y));
        columns[static_cast<size_t>(x)].push_back(post);
    }
    return PictureLump(height, columns);
}

std::vector<uint8_t> FlatLump(uint8_t (*colour)(int x, int y))
{
    std::vector<uint8_t> bytes;
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            bytes.push_back(colour(x, y));
    return bytes;
}

std::vector<uint8_t> TextureLump(const std::vector<TextureSpec> &textures)
{
    std::vector<uint8_t> bytes;
    PutInt32(bytes, static_cast<int32_t>(textures.size()));
    int32_t offset = 4 + 4 * static_cast<int32_t>(textures.size());
    for (const TextureSpec &t : textures)
    {
        PutInt32(bytes, offset);
        // A record is 22 bytes (8 for the name, 4, 2 each for width and height, 4, 2 for the
        // count) plus 10 per patch; for example, the second record follows the first after 22 + 10
        // * patches bytes.
        offset += 22 + 10 * static_cast<int32_t>(t.patches.size());
    }
    for (const TextureSpec &t : textures)
    {
        PutName8(bytes, t.name);
        PutInt32(bytes, 0);
        PutInt16(bytes, t.width);
        PutInt16(bytes, t.height);
        PutInt32(bytes, 0);
        PutInt16(bytes, static_cast<int32_t>(t.patches.size()));
        for (const PatchAt &p : t.patches)
        {
            PutInt16(bytes, p.x);
            PutInt16(bytes, p.y);
            PutInt16(bytes, p.patch);
            // The last two fields of each patch are always written as 1 and 0.
            PutInt16(bytes, 1);
            PutInt16(bytes, 0);
        }
    }
    return bytes;
}

std::vector<uint8_t> PatchNamesLump(const std::vector<std::string> &names)
{
    std::vector<uint8_t> bytes;
    PutInt32(bytes, static_cast<int32_t>(names.size()));
    for (const std::string &name : names)
        PutName8(bytes, name);
    return bytes;
}

std::vector<uint8_t> PictureWithColumnsAt(int height, const std::vector<PlacedColumn> &columns, int32_t size)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(size), 0);
    SetInt16(bytes, 0, static_cast<int32_t>(columns.size()));
    SetInt16(bytes, 2, height);
    for (size_t k = 0; k < columns.size(); k++)
    {
        SetInt32(bytes, 8 + 4 * k, columns[k].offset);
        size_t at = static_cast<size_t>(columns[k].offset);
        for (const Post &post : columns[k].posts)
        {
            bytes[at++] = static_cast<uint8_t>(post.row);
            bytes[at++] = static_cast<uint8_t>(post.pixels.size());
            bytes[at++] = 0;
            for (uint8_t pixel : post.pixels)
                bytes[at++] = pixel;
            bytes[at++] = 0;
        }
        bytes[at] = 255;
    }
    return bytes;
}

uint8_t PatternA(int x, int y)
{
    // The result always lies between 1 and 250; for example, (1, 0) gives 8 and (0, 1) gives 14.
    return static_cast<uint8_t>(1 + (7 * x + 13 * y) % 250);
}

uint8_t PatternB(int x, int y)
{
    return static_cast<uint8_t>(1 + (11 * x + 3 * y + 100) % 250);
}
