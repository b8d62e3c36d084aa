// Drawing on a canvas, and the column-coded picture format of patches and sprites.
#include <algorithm>
#include <cstdlib>

#include "demo.h"

// Rows a post may start at: 255 ends a column.
constexpr int LastPostRow = 254;
// A post's count is one byte.
constexpr int LongestPost = 128;

// Corners are inclusive and clipped to the canvas; nothing is drawn when x1 > x2 or y1 > y2.
void Canvas::FillRect(int x1, int y1, int x2, int y2, int16_t colour)
{
    for (int y = std::max(0, y1); y <= std::min(height - 1, y2); y++)
        for (int x = std::max(0, x1); x <= std::min(width - 1, x2); x++)
            pixels[static_cast<size_t>(y * width + x)] = colour;
}

// A filled ellipse shaded from a light upper left to a darker rim; a flat one when not
// rounded.
void Canvas::FillEllipse(int cx, int cy, int rx, int ry, Ramp ramp, int brightness, bool rounded)
{
    // Radii of at least 1 keep limit above zero for the division below.
    rx = std::max(rx, 1);
    ry = std::max(ry, 1);
    for (int y = cy - ry; y <= cy + ry; y++)
        for (int x = cx - rx; x <= cx + rx; x++)
        {
            long dx = x - cx, dy = y - cy;
            // This is (dx/rx)² + (dy/ry)² ≤ 1 multiplied through by rx²·ry², so the test stays in
            // integers.
            long d = dx * dx * ry * ry + dy * dy * rx * rx;
            long limit = static_cast<long>(rx) * rx * ry * ry;
            if (d > limit)
                continue;
            int light = brightness;
            if (rounded)
            {
                long lx = x - (cx - rx / 3), ly = y - (cy - ry / 3);
                // The highlight sits a third of each radius up and to the left. Darkening grows
                // with the scaled squared distance from it and is capped at 200; the rim point to
                // the right of the centre is darkened by about 75.
                long near = (lx * lx * ry * ry + ly * ly * rx * rx) * 160 / (4 * limit);
                light = brightness - static_cast<int>(std::min(near, 200L));
            }
            Put(x, y, Shade(ramp, light));
        }
}

// An integer Bresenham line that works in every direction and draws both end points.
void Canvas::Line(int x1, int y1, int x2, int y2, int16_t colour)
{
    int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
    int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;)
    {
        Put(x1, y1, colour);
        if (x1 == x2 && y1 == y2)
            return;
        int e2 = 2 * error;
        if (e2 >= dy)
        {
            error += dy;
            x1 += sx;
        }
        if (e2 <= dx)
        {
            error += dx;
            y1 += sy;
        }
    }
}

std::vector<uint8_t> EncodePicture(const Canvas &canvas, int leftOffset, int topOffset)
{
    std::vector<uint8_t> bytes;
    // The header holds four 16-bit values: width, height and the two offsets.
    PutInt16(bytes, canvas.width);
    PutInt16(bytes, canvas.height);
    PutInt16(bytes, leftOffset);
    PutInt16(bytes, topOffset);
    size_t table = bytes.size();
    // Space is reserved for one 4-byte column offset per column. Each offset is filled in, low
    // byte first, when its column starts and counts from the start of the lump.
    bytes.resize(table + 4 * static_cast<size_t>(canvas.width));
    for (int x = 0; x < canvas.width; x++)
    {
        uint32_t start = static_cast<uint32_t>(bytes.size());
        for (int i = 0; i < 4; i++)
            bytes[table + 4 * static_cast<size_t>(x) + i] = static_cast<uint8_t>(start >> (8 * i));
        int y = 0;
        // A post starting at row 255 would read as the column's end, so only rows 0 to 254 are
        // encoded.
        int lastRow = std::min(canvas.height - 1, LastPostRow);
        while (y <= lastRow)
        {
            if (canvas.Get(x, y) == Transparent)
            {
                y++;
                continue;
            }
            int count = 0;
            // Runs of opaque pixels are cut at 128. For example, an opaque column 200 rows high
            // becomes posts at row 0 (count 128) and row 128 (count 72).
            while (y + count <= lastRow && count < LongestPost && canvas.Get(x, y + count) != Transparent)
                count++;
            bytes.push_back(static_cast<uint8_t>(y));
            bytes.push_back(static_cast<uint8_t>(count));
            // A padding byte comes before and after each post's pixel bytes.
            bytes.push_back(0);
            for (int i = 0; i < count; i++)
                bytes.push_back(static_cast<uint8_t>(canvas.Get(x, y + i)));
            bytes.push_back(0);
            y += count;
        }
        bytes.push_back(255);
    }
    return bytes;
}
