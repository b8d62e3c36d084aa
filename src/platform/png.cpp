#include "platform/png.h"

#include "platform/files.h"
#include "platform/screen.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <zlib.h>

namespace
{
void PutBigEndian32(std::vector<uint8_t> &out, uint32_t value)
{
    out.push_back(static_cast<uint8_t>(value >> 24));
    out.push_back(static_cast<uint8_t>(value >> 16));
    out.push_back(static_cast<uint8_t>(value >> 8));
    out.push_back(static_cast<uint8_t>(value));
}

// Appends one chunk: length, type, data and the CRC of type and data.
void PutChunk(std::vector<uint8_t> &out, const char *type, const std::vector<uint8_t> &data)
{
    PutBigEndian32(out, static_cast<uint32_t>(data.size()));
    size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + typeAt, static_cast<uInt>(4 + data.size()));
    PutBigEndian32(out, static_cast<uint32_t>(crc));
}

// The bytes of an indexed PNG; `row(y)` gives the indices of row y. `fast` packs with
// run-length matches only, which is quick and small for pictures of long runs of one
// colour (a printout); otherwise the usual deflate of level 6.
template <typename Row>
std::vector<uint8_t> EncodeIndexedPng(int width, int height, const uint8_t *palette, int entries, bool fast, Row row)
{
    std::vector<uint8_t> header;
    PutBigEndian32(header, static_cast<uint32_t>(width));
    PutBigEndian32(header, static_cast<uint32_t>(height));
    header.push_back(8);  // bits per index
    header.push_back(3);  // indexed colour
    header.push_back(0);  // deflate
    header.push_back(0);  // adaptive filtering
    header.push_back(0);  // no interlace

    // Each row is filter byte 0 followed by its indices.
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(width + 1) * height);
    for (int y = 0; y < height; ++y)
    {
        raw.push_back(0);
        row(y, raw);
    }
    z_stream stream{};
    if (deflateInit2(&stream, fast ? 1 : 6, Z_DEFLATED, 15, 8, fast ? Z_RLE : Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    std::vector<uint8_t> packed(deflateBound(&stream, static_cast<uLong>(raw.size())));
    stream.next_in = raw.data();
    stream.avail_in = static_cast<uInt>(raw.size());
    stream.next_out = packed.data();
    stream.avail_out = static_cast<uInt>(packed.size());
    int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return {};

    static const uint8_t Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> file(Signature, Signature + 8);
    PutChunk(file, "IHDR", header);
    PutChunk(file, "PLTE", std::vector<uint8_t>(palette, palette + 3 * entries));
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    return file;
}
}  // namespace

bool WriteIndexedPng(const char *fileName, int width, int height, const uint8_t *palette, int entries,
                     const uint8_t *indices, std::string *reason)
{
    std::vector<uint8_t> file = EncodeIndexedPng(width, height, palette, entries, true, [&](int y, std::vector<uint8_t> &raw) {
        const uint8_t *row = indices + static_cast<size_t>(y) * width;
        raw.insert(raw.end(), row, row + width);
    });
    if (file.empty())
    {
        *reason = "not enough memory";
        return false;
    }
    std::string target = FindExistingFile(fileName);
    std::string temporary = target + "~";
    FILE *stream = fopen(temporary.c_str(), "wb");
    if (stream == nullptr)
    {
        *reason = strerror(errno);
        return false;
    }
    bool written = fwrite(file.data(), 1, file.size(), stream) == file.size();
    int error = errno;
    if (fclose(stream) != 0 && written)
    {
        written = false;
        error = errno;
    }
    if (written && rename(temporary.c_str(), target.c_str()) != 0)
    {
        written = false;
        error = errno;
    }
    if (!written)
    {
        remove(temporary.c_str());
        *reason = strerror(error != 0 ? error : EIO);
    }
    return written;
}

bool SaveScreenPng(const char *fileName)
{
    if (Screen.width == 0)
        return false;
    int width = Screen.width, height = Screen.height;
    int entries = Screen.colors == 16 ? 16 : 256;
    std::vector<uint8_t> palette;
    for (int i = 0; i < entries; ++i)
        palette.insert(palette.end(), Screen.palette[i], Screen.palette[i] + 3);

    // In 16 colours an index that XOR drawing pushed past 15 is shown as its low four
    // bits, as on the screen.
    std::vector<uint8_t> file =
        EncodeIndexedPng(width, height, palette.data(), entries, false, [&](int y, std::vector<uint8_t> &raw) {
            const uint8_t *row = Screen.pixels.data() + static_cast<size_t>(y) * width;
            for (int x = 0; x < width; ++x)
                raw.push_back(entries == 16 ? static_cast<uint8_t>(row[x] & 15) : row[x]);
        });
    if (file.empty())
        return false;

    FILE *stream = CreateFile(fileName, "wb");
    if (stream == nullptr)
        return false;
    bool written = fwrite(file.data(), 1, file.size(), stream) == file.size();
    return (fclose(stream) == 0) && written;
}
