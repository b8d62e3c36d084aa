// The view state, its scale steps, the inverse transform from screen to map, and moving
// the view onto an object.
//
// Zoom steps are computed in double precision and only the result is stored as a float.
// Single-precision steps drift: from 1/7, six steps in and then nineteen out-and-in pairs
// end at 1.14 instead of 1, and a later doubling passes 4. A scale within a hair of 1/n is
// also taken as exactly 1/n, since 1/n itself is not exact in a float and the error would
// otherwise grow step by step.
#include "editor/view.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "editor/selection.h"
#include "level/level.h"
#include "objects/geometry.h"
#include "platform/int16.h"
#include "ui/graphics.h"
#include "ui/input.h"

int16_t ViewOriginX = 0;
int16_t ViewOriginY = 0;
float ViewScale = 1.0f;

namespace
{
// How far 1/scale may lie from a whole number n, relative to n, to count as 1/n.
constexpr double InverseSnapTolerance = 1e-4;

// A Sector is shown just inside its boundary: one k-th of the way from its lowest-numbered
// LineDef toward its representative point, k being the distance over this, at least 2.
constexpr int32_t SectorInsetDivisor = 7;
constexpr int32_t SectorInsetMinimum = 2;

// Picking at the view centre uses a square of this many pixels on every side, as the
// editor does under the pointer.
constexpr int32_t PickMargin = 4;

// The lowest-numbered LineDef that uses SideDef d on either side, or -1.
int16_t LineDefOfSideDef(int16_t d)
{
    for (int16_t i = 0; i < LineDefCount; i++)
        if (LineDefs[i].sideDef1 == d || LineDefs[i].sideDef2 == d)
            return i;
    return -1;
}

// The lowest-numbered LineDef with a SideDef facing Sector n, or -1.
int16_t FirstLineDefOfSector(int16_t n)
{
    for (int16_t i = 0; i < LineDefCount; i++)
        if (LineDefFacesSector(i, n))
            return i;
    return -1;
}

// The object that picking at the pointer finds, with a square of PickMargin pixels.
int16_t ObjectAtPointer(int16_t kind)
{
    return FindObjectInBox(kind, ScreenToMapX(PointerX - PickMargin), ScreenToMapY(PointerY - PickMargin),
                           ScreenToMapX(PointerX + PickMargin), ScreenToMapY(PointerY + PickMargin));
}
}  // namespace

void CentreViewOn(int16_t x, int16_t y)
{
    ViewOriginX = x;
    ViewOriginY = y;
    PointerX = ScreenCenterX;
    PointerY = ScreenCenterY;
}

float NextViewScale(float scale, int16_t direction)
{
    if (direction == 0 || !(scale > 0))
        return scale;
    double s = scale, next;
    double inverse = 1.0 / s;
    double n = std::round(inverse);
    if (s < 1 && std::fabs(inverse - n) <= InverseSnapTolerance * n)
        inverse = n;
    if (s >= 1 || inverse <= 1)
        next = direction > 0 ? 2 * std::max(s, 1.0) : std::max(s, 1.0) / 2;
    else
        next = direction > 0 ? 1 / (inverse - 1) : 1 / (inverse + 1);
    return static_cast<float>(std::min(next, static_cast<double>(MaxViewScale)));
}

int16_t ScreenToMapX(int32_t screenX)
{
    return Wrap16(ViewOriginX + TruncToInt32((screenX - ScreenCenterX) / static_cast<double>(ViewScale)));
}

int16_t ScreenToMapY(int32_t screenY)
{
    return Wrap16(ViewOriginY + TruncToInt32((ScreenCenterY - screenY) / static_cast<double>(ViewScale)));
}

void GoToObject(int16_t kind, int16_t n)
{
    if (n < 0 || n > GetMaxObjectNumber(kind))
        return;
    // Picking knows no SideDefs: a SideDef is found through its lowest-numbered LineDef.
    int16_t pickKind = kind, pickNumber = n;
    if (kind == ObjSideDefs)
    {
        pickKind = ObjLineDefs;
        pickNumber = LineDefOfSideDef(n);
    }

    int16_t x = ViewOriginX, y = ViewOriginY;
    ObjectPosition(kind, n, &x, &y);
    CentreViewOn(x, y);
    float before = ViewScale;
    while (pickNumber >= 0 && ViewScale < MaxViewScale && ObjectAtPointer(pickKind) != pickNumber)
        ViewScale = NextViewScale(ViewScale, 1);

    if (kind == ObjSectors && FindObjectInBox(ObjSectors, x, y, x, y) != n)
    {
        // The representative point lies outside the Sector: show a point just inside the
        // boundary line, at the scale the view had.
        ViewScale = before;
        int16_t lineDef = FirstLineDefOfSector(n);
        if (lineDef >= 0)
        {
            int16_t lx = 0, ly = 0;
            ObjectPosition(ObjLineDefs, lineDef, &lx, &ly);
            int32_t dx = int32_t{x} - lx, dy = int32_t{y} - ly;
            int32_t d = ComputeDistance(Wrap16(std::abs(dx)), Wrap16(std::abs(dy)));
            int32_t k = std::max(d / SectorInsetDivisor, SectorInsetMinimum);
            CentreViewOn(Wrap16(lx + dx / k), Wrap16(ly + dy / k));
        }
    }
    if (MousePresent)
        SetMousePosition(PointerX, PointerY);
}
