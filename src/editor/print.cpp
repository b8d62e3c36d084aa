// Printing the level. The printout is drawn in memory by its own small rasteriser, not
// through the screen, so its size is the user's and not the video mode's: one byte a
// pixel, Bresenham lines with a square pen that grows with the width, and the 8x8 font
// for the legend. It draws the same objects in the same order as the map view, with each
// colour of the view turned into a dark ink on white paper. The level is fitted to the
// width; the height follows, and a level too tall for MaxPrintWidth is scaled down and
// centred across instead.
#include "editor/print.h"

#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "editor/view.h"
#include "level/level.h"
#include "platform/files.h"
#include "platform/png.h"
#include "properties/names.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"

extern const uint8_t Font8x8[256][8];

// Paper, black ink, then darker kin of the view's colours.
const uint8_t PrintPalette[PrintPaletteEntries][3] = {
    {0xFF, 0xFF, 0xFF}, {0x00, 0x00, 0x00}, {0x00, 0x00, 0x80}, {0x00, 0x60, 0x00},
    {0x00, 0x60, 0x60}, {0x80, 0x00, 0x00}, {0x70, 0x00, 0x70}, {0x60, 0x40, 0x00},
    {0x50, 0x50, 0x50}, {0x30, 0x30, 0x30}, {0x20, 0x20, 0xA0}, {0x00, 0x80, 0x00},
    {0x00, 0x70, 0x70}, {0xA0, 0x00, 0x00}, {0x90, 0x00, 0x90}, {0x80, 0x60, 0x00},
};

namespace
{
// The ink of each of the view's 16 colours: white and light grey, the lines' own colours,
// become black and dark grey; the light colours their dark kin.
const uint8_t InkOfColour[16] = {InkIndex, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, InkIndex};

// The same rules as the map view.
constexpr int32_t MarkHalfSize = 7;

struct Canvas
{
    Printout *p;
    int pen;  // the side of the square pen, in pixels

    void Dot(int x, int y, uint8_t ink)
    {
        for (int dy = 0; dy < pen; dy++)
            for (int dx = 0; dx < pen; dx++)
            {
                int px = x + dx - pen / 2, py = y + dy - pen / 2;
                if (px >= 0 && py >= 0 && px < p->width && py < p->height)
                    p->indices[static_cast<size_t>(py) * p->width + px] = ink;
            }
    }

    int X(int32_t mapX) const { return p->left + static_cast<int>(std::lround((mapX - p->minX) * p->scale)); }
    int Y(int32_t mapY) const { return p->top + static_cast<int>(std::lround((p->maxY - mapY) * p->scale)); }

    void Line(int x1, int y1, int x2, int y2, uint8_t ink)
    {
        int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
        int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
        int error = dx + dy;
        for (;;)
        {
            Dot(x1, y1, ink);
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

    void MapLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t ink) { Line(X(x1), Y(y1), X(x2), Y(y2), ink); }

    // A LineDef with the arrow head that shows which way it runs, as in Vertexes mode.
    void MapVector(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t ink)
    {
        int sx1 = X(x1), sy1 = Y(y1), sx2 = X(x2), sy2 = Y(y2);
        Line(sx1, sy1, sx2, sy2, ink);
        double dx = sx1 - sx2, dy = sy1 - sy2, d = std::sqrt(dx * dx + dy * dy);
        if (d < 1.0)
            return;
        double head = std::max(3.0, 8.0 * p->scale);
        int ux = static_cast<int>(head * dx / d), uy = static_cast<int>(head * dy / d);
        int hx = sx2 + 2 * ux, hy = sy2 + 2 * uy;
        Line(hx - uy, hy + ux, sx2, sy2, ink);
        Line(hx + uy, hy - ux, sx2, sy2, ink);
    }

    void MapCircle(int32_t x, int32_t y, int32_t r, uint8_t ink)
    {
        int cx = X(x), cy = Y(y), radius = static_cast<int>(std::lround(r * p->scale));
        int px = radius, py = 0, error = 1 - radius;
        while (px >= py)
        {
            for (auto [a, b] : {std::pair{px, py}, {py, px}, {-py, px}, {-px, py}, {-px, -py}, {-py, -px}, {py, -px},
                                {px, -py}})
                Dot(cx + a, cy + b, ink);
            py++;
            if (error < 0)
                error += 2 * py + 1;
            else
            {
                px--;
                error += 2 * (py - px) + 1;
            }
        }
    }

    void Text(int x, int y, const char *text, uint8_t ink)
    {
        for (; *text != '\0'; text++, x += 8)
        {
            const uint8_t *glyph = Font8x8[static_cast<unsigned char>(*text)];
            for (int row = 0; row < 8; row++)
                for (int col = 0; col < 8; col++)
                    if ((glyph[row] & (0x80 >> col)) && x + col >= 0 && x + col < p->width && y + row >= 0 &&
                        y + row < p->height)
                        p->indices[static_cast<size_t>(y + row) * p->width + x + col] = ink;
        }
    }
};

uint8_t Ink(int16_t colour)
{
    return InkOfColour[colour & 15];
}

bool VertexExists(int16_t v)
{
    return v >= 0 && v < VertexCount;
}
}  // namespace

bool DrawPrintout(int16_t mode, int width, const char *levelName, Printout *printout)
{
    if (VertexCount == 0)
        return false;
    width = std::clamp(width, int{MinPrintWidth}, int{MaxPrintWidth});
    Printout &p = *printout;
    p = Printout{};
    p.minX = p.maxX = Vertexes[0].x;
    p.minY = p.maxY = Vertexes[0].y;
    for (int16_t v = 0; v < VertexCount; v++)
    {
        p.minX = std::min<int32_t>(p.minX, Vertexes[v].x);
        p.maxX = std::max<int32_t>(p.maxX, Vertexes[v].x);
        p.minY = std::min<int32_t>(p.minY, Vertexes[v].y);
        p.maxY = std::max<int32_t>(p.maxY, Vertexes[v].y);
    }
    // The margin holds the legend below the level.
    p.margin = std::max(24, width / 32);
    p.width = width;
    int inside = width - 2 * p.margin;
    double spanX = std::max<int32_t>(p.maxX - p.minX, 1), spanY = std::max<int32_t>(p.maxY - p.minY, 1);
    p.scale = inside / spanX;
    // The last row is the one of maxY - spanY: one pixel more than the span.
    if (spanY * p.scale > MaxPrintWidth - 2 * p.margin - 1)
        p.scale = (MaxPrintWidth - 2 * p.margin - 1) / spanY;
    p.height = static_cast<int>(std::lround(spanY * p.scale)) + 2 * p.margin + 1;
    p.left = p.margin + static_cast<int>((inside - std::lround(spanX * p.scale)) / 2);
    p.top = p.margin;
    p.indices.assign(static_cast<size_t>(p.width) * p.height, PaperIndex);

    Canvas canvas{&p, std::max(1, width / 2048)};
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const LineDef &lineDef = LineDefs[i];
        if (!VertexExists(lineDef.start) || !VertexExists(lineDef.end))
            continue;
        const Vertex &a = Vertexes[lineDef.start], &b = Vertexes[lineDef.end];
        if (mode == ObjVertexes)
            canvas.MapVector(a.x, a.y, b.x, b.y, Ink(LIGHTGRAY));
        else
            canvas.MapLine(a.x, a.y, b.x, b.y, Ink(MapLineDefColour(mode, lineDef)));
    }
    if (mode == ObjVertexes)
        for (int16_t v = 0; v < VertexCount; v++)
        {
            int32_t x = Vertexes[v].x, y = Vertexes[v].y;
            canvas.MapLine(x - MarkHalfSize, y - MarkHalfSize, x + MarkHalfSize, y + MarkHalfSize, Ink(LIGHTGREEN));
            canvas.MapLine(x + MarkHalfSize, y - MarkHalfSize, x - MarkHalfSize, y + MarkHalfSize, Ink(LIGHTGREEN));
        }
    for (int16_t i = 0; i < ThingCount; i++)
    {
        const Thing &thing = Things[i];
        int32_t r = mode == ObjThings ? ThingRadius(thing.type) : MarkHalfSize;
        uint8_t ink = Ink(mode == ObjThings ? ThingColour(thing.type) : int16_t{LIGHTGRAY});
        canvas.MapLine(thing.x - r, thing.y, thing.x + r, thing.y, ink);
        canvas.MapLine(thing.x, thing.y - r, thing.x, thing.y + r, ink);
        if (mode == ObjThings)
            canvas.MapCircle(thing.x, thing.y, r, ink);
    }

    char legend[100];
    snprintf(legend, sizeof legend, "%s  %s  1 pixel = %.2f map units", levelName, ObjectKindName(mode), 1.0 / p.scale);
    canvas.pen = 1;
    canvas.Text(p.margin, p.height - p.margin / 2 - 4, legend, InkIndex);
    return true;
}

bool WritePrintout(const char *fileName, int16_t mode, int width, const char *levelName, std::string *reason)
{
    Printout printout;
    if (!DrawPrintout(mode, width, levelName, &printout))
    {
        *reason = "the level has no vertices";
        return false;
    }
    return WriteIndexedPng(fileName, printout.width, printout.height, &PrintPalette[0][0], PrintPaletteEntries,
                           printout.indices.data(), reason);
}

void PrintLevel(int16_t mode)
{
    if (VertexCount == 0)
    {
        Beep();
        ShowNotice(-1, -1, "The level is empty: there is nothing to print.", nullptr);
        return;
    }
    char level[9] = "";
    if (LevelDirEntry != nullptr)
    {
        memcpy(level, LevelDirEntry->dir.name, 8);
        level[8] = '\0';
    }
    char name[80];
    snprintf(name, sizeof name, "%s.PNG", level[0] != '\0' ? level : "LEVEL");
    AskFileName(-1, -1, "Name of the picture file to write:", 79, name);
    if (name[0] == '\0')
        return;
    int16_t width = AskIntegerWithPrompt(-1, -1, "Width of the picture in pixels (256 to 8192):", MinPrintWidth,
                                         MaxPrintWidth, DefaultPrintWidth);
    if (width == CancelledInteger)
        return;
    struct stat info;
    if (stat(FindExistingFile(name).c_str(), &info) == 0)
    {
        char line[120];
        snprintf(line, sizeof line, "The file \"%s\" exists.  Replace it?", name);
        if (!AskConfirmation(-1, -1, line, nullptr))
            return;
    }
    ShowMessageBox(-1, -1, "Printing %s into %s...", level, name);
    std::string reason;
    char line[120];
    if (!WritePrintout(name, mode, width, level, &reason))
    {
        snprintf(line, sizeof line, "Error: could not write \"%s\"", name);
        Beep();
        ShowNotice(-1, -1, line, reason.c_str());
        return;
    }
    snprintf(line, sizeof line, "The level was printed into \"%s\".", name);
    ShowNotice(-1, -1, line, nullptr);
}
