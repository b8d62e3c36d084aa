/*
 * Serializes lumps into a WAD byte image in memory, then writes it to disk as a separate step. The
 * Put helpers append little-endian fields and also serve callers that build lump contents.
 */
#include "wadwrite.h"

#include <cstdio>

void PutInt16(std::vector<uint8_t> &bytes, int32_t value)
{
    // Only the low 16 bits are kept, least significant byte first: 0x1234 is written as 34 12.
    bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    bytes.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

void PutInt32(std::vector<uint8_t> &bytes, int32_t value)
{
    // Shifting an unsigned copy keeps negative values well defined: -1 becomes FF FF FF FF.
    uint32_t u = static_cast<uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<uint8_t>((u >> shift) & 0xFF));
}

void PutName8(std::vector<uint8_t> &bytes, const std::string &name)
{
    for (size_t i = 0; i < 8; i++)
        bytes.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}

std::vector<uint8_t> BuildWadImage(const std::string &kind, const std::vector<Lump> &lumps)
{
    std::vector<uint8_t> image;
    for (size_t i = 0; i < 4; i++)
        image.push_back(i < kind.size() ? static_cast<uint8_t>(kind[i]) : 0);
    PutInt32(image, static_cast<int32_t>(lumps.size()));
    PutInt32(image, 0);  // directory offset, filled in below

    std::vector<int32_t> starts;
    for (const Lump &lump : lumps)
    {
        // Offsets are taken as the image grows, so the first lump starts at 12. An empty lump
        // shares its offset with the next lump.
        starts.push_back(static_cast<int32_t>(image.size()));
        image.insert(image.end(), lump.data.begin(), lump.data.end());
    }
    uint32_t dirStart = static_cast<uint32_t>(image.size());
    // Patches the placeholder at bytes 8 to 11. With lumps of 3 and 5 bytes, the directory starts
    // at 12+3+5 = 20.
    for (int i = 0; i < 4; i++)
        image[8 + i] = static_cast<uint8_t>((dirStart >> (8 * i)) & 0xFF);
    for (size_t i = 0; i < lumps.size(); i++)
    {
        // Each directory entry is 16 bytes: offset, size, name.
        PutInt32(image, starts[i]);
        PutInt32(image, static_cast<int32_t>(lumps[i].data.size()));
        PutName8(image, lumps[i].name);
    }
    return image;
}

bool WriteFileBytes(const std::string &fileName, const std::vector<uint8_t> &bytes)
{
    FILE *file = fopen(fileName.c_str(), "wb");
    if (file == nullptr)
        return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // The handle is closed even after a short write. A failure at close, such as a failed flush,
    // also counts as an error.
    return fclose(file) == 0 && ok;
}
