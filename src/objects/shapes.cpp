// Pre-defined shapes: a rectangle or a regular polygon centred on a map point, closed into
// a ring of one-sided LineDefs. In empty space the ring runs clockwise round a new Sector;
// inside a Sector it runs counter-clockwise, its sides facing that Sector, and stands there
// as a solid pillar.
//
// A shape that crosses or touches LineDefs of the level is joined to them as a drawn
// shape is (crossings split both LineDefs, and every region it closes gets its Sector).
//
// Every corner is computed in 32 bits and checked before anything is added, and polygon
// corners that the 8-unit grid puts on the same point are merged, so a shape never wraps
// round the map's edge and never has a side of no length.
#include <cmath>
#include <vector>

#include "editor/selection.h"
#include "level/level.h"
#include "objects/draw_path.h"
#include "objects/editor_menus.h"
#include "objects/objects.h"
#include "properties/menus.h"
#include "ui/dialogs.h"
#include "ui/input.h"

namespace
{
struct Corner
{
    int32_t x, y;
};

// Where AddObject puts a vertex asked for at (x, y): on the grid at or below it.
Corner OnGrid(Corner c)
{
    return {c.x & -8, c.y & -8};
}

bool OnTheMap(const std::vector<Corner> &corners)
{
    for (Corner c : corners)
        if (c.x < -32768 || c.x > 32767 || c.y < -32768 || c.y > 32767)
            return false;
    return true;
}

// Adds the corners as vertices and joins the last n vertices into a ring: clockwise round
// a new Sector outside, counter-clockwise facing `sector` inside. A ring that meets the
// level is drawn into it instead (a level without room for the plain ring only beeps,
// either way).
void CloseShape(int16_t sector, const std::vector<Corner> &corners)
{
    auto n = static_cast<int16_t>(corners.size());
    if (!RoomForObjects(n, n, n, sector < 0 ? 1 : 0))
    {
        Beep();
        return;
    }
    std::vector<DrawCorner> onGrid;
    for (Corner c : corners)
    {
        Corner grid = OnGrid(c);
        onGrid.push_back({static_cast<int16_t>(grid.x), static_cast<int16_t>(grid.y)});
    }
    if (PathMeetsLevel(onGrid, true))
    {
        std::vector<int16_t> made;
        BuildDrawnPath(onGrid, true, &made);
        return;
    }
    for (Corner c : corners)
        AddObject(ObjVertexes, -1, static_cast<int16_t>(c.x), static_cast<int16_t>(c.y));
    auto first = static_cast<int16_t>(VertexCount - n);
    int16_t facing = sector;
    if (sector < 0)
    {
        AddObject(ObjSectors, -1);
        facing = static_cast<int16_t>(SectorCount - 1);
    }
    for (int16_t k = 0; k < n; k++)
    {
        AddObject(ObjLineDefs, -1);
        AddObject(ObjSideDefs, -1);
        SideDefs[SideDefCount - 1].sector = facing;
        LineDef &lineDef = LineDefs[LineDefCount - 1];
        lineDef.sideDef1 = static_cast<int16_t>(SideDefCount - 1);
        if (sector < 0)
        {
            // Vn-1 > Vn-2 > ... > V0 > Vn-1
            lineDef.start = static_cast<int16_t>(first + (n - 1 - k));
            lineDef.end = static_cast<int16_t>(first + (2 * n - 2 - k) % n);
        }
        else
        {
            // V0 > V1 > ... > Vn-1 > V0
            lineDef.start = static_cast<int16_t>(first + k);
            lineDef.end = static_cast<int16_t>(first + (k + 1) % n);
        }
    }
}

// The corners of a regular polygon, the first due east of the centre, counter-clockwise,
// each where AddObject will put it; a corner that lands on the one before it (or, at the
// end, on the first) is left out.
std::vector<Corner> InsertPolygonVertices(int16_t xc, int16_t yc, int16_t n, int16_t r)
{
    std::vector<Corner> corners;
    for (int16_t i = 0; i < n; i++)
    {
        Corner c = {xc + static_cast<int32_t>(r * std::cos(6.28 * i / n)),
                    yc + static_cast<int32_t>(r * std::sin(6.2832 * i / n))};
        Corner grid = OnGrid(c);
        auto same = [grid](Corner other) { return OnGrid(other).x == grid.x && OnGrid(other).y == grid.y; };
        if (!corners.empty() && (same(corners.back()) || same(corners.front())))
            continue;
        corners.push_back(c);
    }
    return corners;
}
}  // namespace

void InsertRectangle(int16_t sector, int16_t mx, int16_t my, int16_t width, int16_t height)
{
    int32_t w = width < 8 ? 8 : width, h = height < 8 ? 8 : height;
    int32_t x0 = mx - w / 2, y0 = my - h / 2;
    std::vector<Corner> corners = {{x0, y0}, {x0 + w, y0}, {x0 + w, y0 + h}, {x0, y0 + h}};
    if (!OnTheMap(corners))
    {
        Beep();
        return;
    }
    CloseShape(sector, corners);
}

void InsertPolygon(int16_t sector, int16_t mx, int16_t my, int16_t sides, int16_t radius)
{
    int16_t n = sides < 3 ? 3 : sides, r = radius < 8 ? 8 : radius;
    std::vector<Corner> corners = InsertPolygonVertices(mx, my, n, r);
    if (corners.size() < 3 || !OnTheMap(corners))
    {
        Beep();
        return;
    }
    CloseShape(sector, corners);
}

// Asks the number of steps, their width and depth and the rise, then inserts the run; Esc
// in any box inserts nothing. A rise of 0 is refused with a beep and asked again.
static void AskAndInsertStairs(int16_t sector, int16_t mx, int16_t my)
{
    int16_t steps = AskIntegerWithPrompt(-1, -1, "Number of steps (2 to 64):", MinStairSteps, MaxStairSteps, 8);
    if (steps == CancelledInteger)
        return;
    int16_t width = AskIntegerWithPrompt(-1, -1, "Width of a step (8 to 1024):", MinStairSize, MaxStairSize, 128);
    if (width == CancelledInteger)
        return;
    int16_t depth = AskIntegerWithPrompt(-1, -1, "Depth of a step (8 to 1024):", MinStairSize, MaxStairSize, 32);
    if (depth == CancelledInteger)
        return;
    int16_t rise;
    for (;;)
    {
        rise = AskIntegerWithPrompt(-1, -1, "Rise of each step (-128 to 128, not 0):", -MaxStairRise, MaxStairRise, 16);
        if (rise == CancelledInteger)
            return;
        if (rise != 0)
            break;
        Beep();
    }
    InsertStairs(sector, mx, my, steps, width, depth, rise);
}

// The editor's own pointer needs no erasing here: the editor erases it before it runs a
// command and draws it again afterwards.
void InsertPredefinedObject(int16_t x, int16_t y, int16_t mx, int16_t my)
{
    int16_t sector = FindObjectInBox(ObjSectors, mx, my, mx, my);
    int16_t chosen;
    if (sector < 0)
        chosen = ShowMenu(x, y, x == -1 ? "Insert a pre-defined object (outside)" : nullptr, "Rectangle",
                          "Polygon (N sides)", "Stairs", nullptr);
    else
        chosen = ShowMenu(x, y, x == -1 ? "Insert a pre-defined object (inside a Sector)" : nullptr, "Rectangle",
                          "Polygon (N sides)", "Stairs", "Hidden stairs", nullptr);
    if (chosen == 1)
    {
        int16_t width = 256, height = 128;
        if (AskTwoIntegers(-1, -1, "Width", "Height", 2000, 2000, &width, &height))
            InsertRectangle(sector, mx, my, width, height);
    }
    else if (chosen == 2)
    {
        int16_t sides = 8, radius = 128;
        if (AskTwoIntegers(-1, -1, "Number of sides", "Radius", 32, 2000, &sides, &radius))
            InsertPolygon(sector, mx, my, sides, radius);
    }
    else if (chosen == 3)
        AskAndInsertStairs(sector, mx, my);
    else if (chosen == 4)
        ShowNotImplemented();
}
