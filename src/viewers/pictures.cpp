// Flats and column-coded pictures. A picture is a header (width, height, two offsets that
// the previews ignore), one 32-bit offset per column, and for each column a run of posts:
// the first row, a count, an unused byte, count palette indices and another unused byte,
// until a first row of 255. The column data is read in one window from the first column's
// offset; a column outside the window is read on its own. Nothing is read outside the
// entry: a column's posts are examined only within ColumnDataSize bytes and the entry's
// end, and a post that does not fit there ends its column.
#include "viewers/pictures.h"

#include <algorithm>
#include <vector>

#include "platform/screen.h"
#include "startup/errors.h"
#include "ui/graphics.h"
#include "ui/input.h"

EntryBytes EntryBytesOf(const MasterDirEntry *entry)
{
    return {entry, nullptr, entry->dir.size};
}

EntryBytes EntryBytesInMemory(const uint8_t *bytes, int32_t size)
{
    return {nullptr, bytes, size < 0 || bytes == nullptr ? 0 : size};
}

void ReadEntryBytes(const EntryBytes &from, int32_t offset, void *buffer, int32_t count)
{
    if (offset < 0 || count < 0 || offset > from.size - count)
        FatalError("BUG: read of %d bytes at %d outside an entry of %d bytes", count, offset, from.size);
    if (count == 0)
        return;
    if (from.entry == nullptr)
    {
        std::copy(from.memory + offset, from.memory + offset + count, static_cast<uint8_t *>(buffer));
        return;
    }
    SeekWad(from.entry->wadFile, from.entry->dir.start + offset);
    ReadWadBytes(from.entry->wadFile, buffer, count);
}

void DrawGreyCross(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    SetColor(DARKGRAY);
    DrawScreenLine(x1, y1, x2, y2);
    DrawScreenLine(x1, y2, x2, y1);
}

void FlatPreview(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name)
{
    MasterDirEntry *entry = FindMasterDirEntry(MasterDir, name);
    if (entry == nullptr)
        DrawGreyCross(x1, y1, x2, y2);
    else
        DrawFlatBytes(x1, y1, x2, y2, EntryBytesOf(entry));
}

void DrawFlatBytes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const EntryBytes &flat)
{
    if (flat.size < FlatBytes)
    {
        DrawGreyCross(x1, y1, x2, y2);
        return;
    }
    uint8_t block[FlatBytes];
    ReadEntryBytes(flat, 0, block, FlatBytes);
    // The part of the block inside the rectangle; PutPixelBlock clips it to the screen.
    int columns = std::min(FlatSide, x2 - x1 + 1);
    int rows = std::min(FlatSide, y2 - y1 + 1);
    for (int row = 0; row < rows; row++)
        PutPixelBlock(x1, y1 + row, columns, 1, block + FlatSide * row);
}

void DrawPicture(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name)
{
    if (KeyReady())
        return;
    DrawNamedPicture(x1, y1, x2, y2, name);
}

void DrawNamedPicture(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name)
{
    MasterDirEntry *entry = FindMasterDirEntry(MasterDir, name);
    if (entry == nullptr)
        DrawGreyCross(x1, y1, x2, y2);
    else
        DrawPictureBytes(x1, y1, x2, y2, EntryBytesOf(entry));
}

namespace
{

// Draws the posts of column k from its data (`limit` bytes of it may be examined), each
// pixel only inside (x1, y1)-(x2, y2).
void DrawColumn(int x1, int y1, int x2, int y2, int k, const uint8_t *data, int32_t limit)
{
    int x = x1 + k;
    if (x > x2)
        return;
    int32_t at = 0;
    while (at < limit && data[at] != EndOfColumn)
    {
        int row = data[at];
        if (limit - at < 3)
            return;
        int count = data[at + 1];
        if (limit - at - 3 < count)
            return;  // the post does not fit: the column ends here
        const uint8_t *pixel = data + at + 3;
        for (int s = 0; s < count; s++)
        {
            int y = y1 + row + s;
            if (y >= y1 && y <= y2)
                PutPixel(x, y, pixel[s]);
        }
        at += count + 4;
    }
}

}  // namespace

void DrawPictureBytes(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const EntryBytes &picture)
{
    if (picture.size < PictureHeaderSize)
    {
        DrawGreyCross(x1, y1, x2, y2);
        return;
    }
    uint8_t header[PictureHeaderSize];
    ReadEntryBytes(picture, 0, header, PictureHeaderSize);
    int width = LittleInt16(header);
    if (width < 1 || width > (picture.size - PictureHeaderSize) / 4)
    {
        DrawGreyCross(x1, y1, x2, y2);
        return;
    }
    std::vector<uint8_t> table(static_cast<size_t>(4 * width));
    ReadEntryBytes(picture, PictureHeaderSize, table.data(), 4 * width);
    std::vector<int32_t> offsets(static_cast<size_t>(width));
    for (int k = 0; k < width; k++)
    {
        offsets[k] = LittleInt32(table.data() + 4 * k);
        if (offsets[k] < 0 || offsets[k] >= picture.size)
        {
            DrawGreyCross(x1, y1, x2, y2);
            return;
        }
    }

    int32_t first = offsets[0];
    int32_t windowSize = std::min(PictureWindowSize, picture.size - first);
    std::vector<uint8_t> window(static_cast<size_t>(windowSize));
    ReadEntryBytes(picture, first, window.data(), windowSize);
    std::vector<uint8_t> column;
    for (int k = 0; k < width; k++)
    {
        int32_t offset = offsets[k];
        int32_t limit = std::min(ColumnDataSize, picture.size - offset);
        if (offset >= first && offset - first < WindowColumnLimit)
            DrawColumn(x1, y1, x2, y2, k, window.data() + (offset - first), limit);
        else
        {
            column.resize(static_cast<size_t>(limit));
            ReadEntryBytes(picture, offset, column.data(), limit);
            DrawColumn(x1, y1, x2, y2, k, column.data(), limit);
        }
    }
}
