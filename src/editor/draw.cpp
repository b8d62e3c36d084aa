// Drawing the whole editor screen for one editing mode: grid, LineDefs, vertices, Things,
// the menu bar and the status line. Every LineDef and Thing is drawn, visible or not; the
// framebuffer clips what lies off the screen.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "editor/view.h"
#include "level/level.h"
#include "platform/int16.h"
#include "platform/memory.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "view3d/render3d.h"

char StatusNote[80];

namespace
{
// LineDef flag of value 1: players and monsters cannot pass.
constexpr int16_t ImpassableFlag = 1;
// Half the size of the X of a vertex and of the small cross of a Thing outside Things mode.
constexpr int16_t MarkHalfSize = 7;
// Height of the menu bar and of the status line, in pixels.
constexpr int16_t MenuBarBottom = 16;
constexpr int16_t StatusLineHeight = 11;
// The width of a character of the status line's text, in pixels.
constexpr int16_t StatusCharWidth = 8;
// Grid lines closer than this many pixels are not drawn: they would paint the map solid.
constexpr double MinGridPixels = 4;
// Free memory at or below these figures is shown in red, then in light red.
constexpr uint64_t LowMemory = 49999;
constexpr uint64_t VeryLowMemory = 19999;

// The grid lines, g map units apart. The bounds and the loop variable are 32-bit and held
// within the 16-bit map, so the last line is always reached, whatever the view. Rounding a
// bound down to the grid moves it left or down, so the right and top bounds are taken one
// step further first: the grid covers the whole screen.
void DrawGrid(int16_t g)
{
    const double scale = ViewScale;
    const int32_t m = -g;
    int32_t xFirst = Clamp16(ViewOriginX + TruncToInt32(-ScreenCenterX / scale)) & m;
    int32_t xLast = Clamp16(ViewOriginX + TruncToInt32((ScreenMaxX - ScreenCenterX) / scale) + g) & m;
    int32_t yFirst = Clamp16(ViewOriginY + TruncToInt32((ScreenCenterY - ScreenMaxY) / scale) - g) & m;
    int32_t yLast = Clamp16(ViewOriginY + TruncToInt32(ScreenCenterY / scale) + g) & m;
    SetColor(BLUE);
    for (int32_t x = xFirst; x <= xLast; x += g)
        DrawMapLine(static_cast<int16_t>(x), static_cast<int16_t>(yFirst), static_cast<int16_t>(x),
                    static_cast<int16_t>(yLast));
    for (int32_t y = yFirst; y <= yLast; y += g)
        DrawMapLine(static_cast<int16_t>(xFirst), static_cast<int16_t>(y), static_cast<int16_t>(xLast),
                    static_cast<int16_t>(y));
}

// White for an impassable LineDef, light grey for the others.
int16_t PlainColour(const LineDef &lineDef)
{
    return (lineDef.flags & ImpassableFlag) ? WHITE : LIGHTGRAY;
}

// LineDefs mode: what the LineDef does shows, by its type and its tag.
int16_t TypeAndTagColour(const LineDef &lineDef)
{
    bool typed = lineDef.type > 0, tagged = lineDef.tag > 0;
    if (typed && tagged)
        return LIGHTMAGENTA;
    if (tagged)
        return LIGHTRED;
    if (typed)
        return LIGHTGREEN;
    return PlainColour(lineDef);
}

// The Sector that a SideDef faces, or -1 when the SideDef is absent or names no Sector.
int16_t SectorOfSide(int16_t sideDef)
{
    if (sideDef < 0 || sideDef >= SideDefCount)
        return -1;
    int16_t sector = SideDefs[sideDef].sector;
    return sector >= 0 && sector < SectorCount ? sector : -1;
}

// Sectors mode: a side that faces no Sector shows light red; a tagged Sector light green,
// one with a special light cyan. The second side decides when its Sector has either.
int16_t SectorColour(const LineDef &lineDef)
{
    int16_t first = SectorOfSide(lineDef.sideDef1);
    if (first < 0)
        return LIGHTRED;
    int16_t colour = PlainColour(lineDef);
    if (Sectors[first].tag > 0)
        colour = LIGHTGREEN;
    else if (Sectors[first].special > 0)
        colour = LIGHTCYAN;
    if (lineDef.sideDef2 >= 0)
    {
        int16_t second = SectorOfSide(lineDef.sideDef2);
        if (second < 0)
            colour = LIGHTRED;
        else if (Sectors[second].tag > 0)
            colour = LIGHTGREEN;
        else if (Sectors[second].special > 0)
            colour = LIGHTCYAN;
    }
    return colour;
}

}  // namespace

int16_t MapLineDefColour(int16_t mode, const LineDef &lineDef)
{
    if (mode == ObjLineDefs)
        return TypeAndTagColour(lineDef);
    if (mode == ObjSectors)
        return SectorColour(lineDef);
    return PlainColour(lineDef);
}

namespace
{
void DrawLineDefs(int16_t mode)
{
    if (mode == ObjVertexes)
        SetColor(LIGHTGRAY);
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const LineDef &lineDef = LineDefs[i];
        const Vertex &start = Vertexes[lineDef.start];
        const Vertex &end = Vertexes[lineDef.end];
        if (mode == ObjVertexes)
        {
            // The arrow head shows which way the LineDef runs.
            DrawMapVector(start.x, start.y, end.x, end.y);
            continue;
        }
        SetColor(MapLineDefColour(mode, lineDef));
        DrawMapLine(start.x, start.y, end.x, end.y);
    }
}

// Every vertex as an X, 7 map units to each side.
void DrawVertexes()
{
    SetColor(LIGHTGREEN);
    for (int16_t i = 0; i < VertexCount; i++)
    {
        int32_t x = Vertexes[i].x, y = Vertexes[i].y;
        DrawMapLine(x - MarkHalfSize, y - MarkHalfSize, x + MarkHalfSize, y + MarkHalfSize);
        DrawMapLine(x + MarkHalfSize, y - MarkHalfSize, x - MarkHalfSize, y + MarkHalfSize);
    }
}

// A cross of half-size r around a map point, whole also where it reaches past the map's
// edge.
void DrawCross(int32_t x, int32_t y, int32_t r)
{
    DrawMapLine(x - r, y, x + r, y);
    DrawMapLine(x, y - r, x, y + r);
}

// Things show their sprites on the map from this scale on.
constexpr float MapSpriteScale = 0.5f;

// In Things mode each Thing is a cross and a circle in its type's colour and size;
// elsewhere a small grey cross.
void DrawThings(int16_t mode)
{
    if (mode != ObjThings)
        SetColor(LIGHTGRAY);
    for (int16_t i = 0; i < ThingCount; i++)
    {
        const Thing &thing = Things[i];
        if (mode != ObjThings)
        {
            DrawCross(thing.x, thing.y, MarkHalfSize);
            continue;
        }
        int16_t r = ThingRadius(thing.type);
        SetColor(ThingColour(thing.type));
        DrawCross(thing.x, thing.y, r);
        DrawMapCircle(thing.x, thing.y, r);
        // Close enough, the sprite shows what stands there (its colours need the game's
        // palette).
        if (ViewScale >= MapSpriteScale && GraphicsColorMode < 0)
            DrawMapSprite(ScreenCenterX + ViewScale * (thing.x - ViewOriginX),
                          ScreenCenterY + ViewScale * (ViewOriginY - thing.y), r * ViewScale, thing.type);
    }
}

// The menu titles with their first letters underlined.
void DrawMenuBar()
{
    DrawRaisedBox(0, 0, ScreenMaxX, MenuBarBottom);
    SetColor(WHITE);
    DrawScreenText(20, 4, "File  Edit  Search  Modes  Misc  Objects  Check");
    DrawScreenText(20, 6, "_     _     _       _       _    _        _    ");
    DrawScreenText(ScreenMaxX - 45, 4, "Help");
    DrawScreenText(ScreenMaxX - 45, 6, "_   ");
}

// The level's name ("E1M1"), or "" outside the editor.
void LevelName(char name[9])
{
    name[0] = '\0';
    if (LevelDirEntry != nullptr)
    {
        memcpy(name, LevelDirEntry->dir.name, 8);
        name[8] = '\0';
    }
}

}  // namespace

void DrawStatusLine(int16_t mode, int16_t gridStep, uint64_t freeMemory)
{
    DrawRaisedBox(0, ScreenMaxY - StatusLineHeight, ScreenMaxX, ScreenMaxY);
    const int16_t y = ScreenMaxY - 8;
    char level[9];
    LevelName(level);
    const char *mark = GeometryChanged == 1 ? " #" : LevelChanged == 1 ? " *" : "";
    DrawScreenText(5, y, "Editing %s on %s%s", ObjectKindName(mode), level, mark);
    const int16_t scaleX = static_cast<int16_t>(ScreenMaxX - 176);
    if (ViewScale >= 1)
        DrawScreenText(scaleX, y, "Scale: %d/1  Grid: %d", TruncToInt32(ViewScale), gridStep);
    else
        DrawScreenText(scaleX, y, "Scale: 1/%d  Grid: %d", TruncToInt32(1.0 / ViewScale + 0.5), gridStep);

    // The free memory ends a blank before the scale, whatever the screen's width.
    const int16_t memoryX = static_cast<int16_t>(mode == ObjLineDefs ? ScreenCenterX - 10 : ScreenCenterX - 50);
    if (StatusNote[0] != '\0')
    {
        // A command's note takes the place of the free memory until the next key.
        SetColor(BLUE);
        DrawScreenText(memoryX, y, "%s", StatusNote);
        return;
    }
    char memory[40];
    FormatFreeMemory(freeMemory, (scaleX - memoryX) / StatusCharWidth - 1, memory, sizeof memory);
    SetColor(FreeMemoryColour(freeMemory));
    DrawScreenText(memoryX, y, "%s", memory);
}

void FormatFreeMemory(uint64_t bytes, int columns, char *text, size_t size)
{
    static const char *const units[] = {"", "K", "M", "G"};
    const size_t room = static_cast<size_t>(std::max(columns, 0));
    uint64_t figure = bytes;
    for (const char *unit : units)
    {
        snprintf(text, size, "Free mem: %llu%s", static_cast<unsigned long long>(figure), unit);
        if (strlen(text) <= room)
            return;
        figure /= 1024;
    }
    // Even gigabytes do not fit (a screen far narrower than the editor's): a figure cut
    // short would be wrong, so none is shown.
    snprintf(text, size, "%.*s", static_cast<int>(std::min<size_t>(room, 9)), "Free mem:");
}

int16_t FreeMemoryColour(uint64_t bytes)
{
    if (bytes <= VeryLowMemory)
        return LIGHTRED;
    if (bytes <= LowMemory)
        return RED;
    return BLACK;
}

void DrawLevelMap(int16_t mode, int16_t gridStep, int16_t gridShown)
{
    ClearScreen();
    if (gridShown == 1 && gridStep > 0 && gridStep * static_cast<double>(ViewScale) >= MinGridPixels)
        DrawGrid(gridStep);
    DrawLineDefs(mode);
    if (mode == ObjVertexes)
        DrawVertexes();
    DrawThings(mode);
    DrawMenuBar();
    if (InfoShown || StatusNote[0] != '\0')
        DrawStatusLine(mode, gridStep, AvailableMemory());
}
