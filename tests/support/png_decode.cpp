/*
 * Walks the chunks after the signature. It takes the size and colour type from IHDR and the
 * palette from PLTE, and joins all IDAT data. It then inflates that data with zlib into rows of
 * one filter byte plus one index per pixel. Each chunk's CRC feeds crcsGood, which never stops
 * decoding. Early returns leave indices holding only the rows read so far.
 */
#include "support/png_decode.h"

#include <zlib.h>

#include <cstring>
#include <string>

namespace
{

uint32_t BigEndian32(const uint8_t *p)
{
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

DecodedPng DecodePng(const std::vector<uint8_t> &file)
{
    DecodedPng png;
    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (file.size() < 8 || std::memcmp(file.data(), Signature, 8) != 0)
        return png;
    std::vector<uint8_t> packed;
    size_t at = 8;
    // A chunk wraps its data in 12 bytes of length, type and CRC, and a truncated chunk stops the
    // walk.
    while (at + 12 <= file.size())
    {
        uint32_t length = BigEndian32(&file[at]);
        if (at + 12 + length > file.size())
            break;
        std::string type(reinterpret_cast<const char *>(&file[at + 4]), 4);
        const uint8_t *data = &file[at + 8];
        uint32_t crc = static_cast<uint32_t>(crc32(0, &file[at + 4], length + 4));
        png.crcsGood = png.crcsGood && crc == BigEndian32(data + length);
        if (type == "IHDR")
        {
            png.width = BigEndian32(data);
            png.height = BigEndian32(data + 4);
            png.colorType = data[9];
        }
        else if (type == "PLTE")
            png.palette.assign(data, data + length);
        else if (type == "IDAT")
            packed.insert(packed.end(), data, data + length);
        at += 12 + length;
    }
    // For example, 3 by 2 pixels expects (3+1)*2 = 8 bytes, and any other inflated size leaves
    // indices empty.
    std::vector<uint8_t> raw(static_cast<size_t>(png.width + 1) * png.height);
    uLongf rawSize = raw.size();
    if (uncompress(raw.data(), &rawSize, packed.data(), packed.size()) != Z_OK || rawSize != raw.size())
        return png;
    for (uint32_t y = 0; y < png.height; ++y)
    {
        const uint8_t *row = &raw[y * (png.width + 1)];
        if (row[0] != 0)
            return png;
        png.indices.insert(png.indices.end(), row + 1, row + 1 + png.width);
    }
    return png;
}
