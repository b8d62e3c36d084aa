// The 3D view's renderer. The idea: walk the view's BSP tree front to back from the eye,
// and draw each seg column by column into the parts of the screen that are still open.
// Every column keeps the open range of rows [top, bottom); a seg fills, in its columns,
// the front Sector's ceiling above its wall and floor below it (nothing nearer can lie
// there: everything nearer has been drawn and closed its rows), draws its wall parts, and
// narrows the range to the opening it leaves. A one-sided wall closes its columns; the walk
// stops when every column is closed and skips any node whose box lies outside the view or
// covers only closed columns. Each column casts its own ray at the seg, so texture columns
// and distances are exact, not interpolated.
//
// Invariants: every pixel of the view is written at most once by the walk (nearest first),
// and each written pixel records its depth along the view direction. The see-through middle
// textures of two-sided lines and the sprites come after the walk, farthest first, each
// pixel drawn only where it is nearer than the depth already there; a see-through texture
// stays inside the opening its line had. So the picture of a point is the same however the
// eye came there.
//
// Cost: per frame, a few operations per column for each seg in view, one texture read and
// one light-map read per pixel, and a division per plane row. Nodes and segs out of view
// are rejected by their boxes, so a large level costs what is seen, not what is there.
#include "view3d/render3d.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <strings.h>

#include "level/level.h"
#include "level/name_field.h"
#include "platform/screen.h"
#include "viewers/pictures.h"
#include "ui/graphics.h"

namespace
{

constexpr double Pi = 3.14159265358979323846;
// Nothing nearer to the eye than this, along the view direction, is drawn.
constexpr double NearPlane = 0.25;
// The game's picture: 160 lines of the view per unit of height at distance 1.
constexpr double GameFocal = 160.0;
// The sky's texture columns for one whole turn.
constexpr double SkyColumnsPerTurn = 1024.0;
// The vertical scale of the view is this many times its horizontal one.
constexpr double PixelAspect = 1.2;
constexpr float FarDepth = std::numeric_limits<float>::max();

// One frame's camera and buffers.
struct Frame
{
    int width = 0, height = 0;
    uint8_t *pixels = nullptr;  // the screen's first row
    int pitch = 0;
    double cx = 0, cy = 0, focalX = 0, focalY = 0;
    ViewPoint eye{};
    double dirX = 0, dirY = 0, rightX = 0, rightY = 0;
    std::vector<double> rayX, rayY;     // each column's ray, 1 unit deep
    std::vector<int> skyColumn;         // each column's sky texture column
    std::vector<int> top, bottom;       // each column's open rows
    std::vector<uint64_t> closed;       // bits of the closed columns
    int openColumns = 0;
    std::vector<float> depth;           // each pixel's depth, column by column
    const uint8_t *colormap = nullptr;
    const ViewPicture *sky = nullptr;
    int pickX = -1, pickY = -1;
    ViewPick *pick = nullptr;
};

Frame F;

// A see-through middle texture, drawn after the walk inside the opening its line had.
struct MaskedSeg
{
    const ViewSeg *seg;
    int x1, x2;
    std::vector<int> top, bottom;
};
std::vector<MaskedSeg> Masked;

// The light map for a map number (0 brightest), or nullptr without "COLORMAP".
const uint8_t *LightMap(int map)
{
    return F.colormap == nullptr ? nullptr : F.colormap + 256 * map;
}

inline uint8_t Shade(const uint8_t *map, uint8_t index)
{
    return map == nullptr ? index : map[index];
}

// Where a pixel's depth is kept: column by column, as the drawers go.
inline size_t DepthAt(int x, int y)
{
    return static_cast<size_t>(x) * static_cast<size_t>(F.height) + static_cast<size_t>(y);
}

// The first pixel (row or column) whose centre lies at or past screen position v.
inline int FirstPixelAt(double v)
{
    if (!(v > -1e6))
        return -1000000;
    if (!(v < 1e6))
        return 1000000;
    return static_cast<int>(std::ceil(v - 0.5));
}

// The non-negative remainder.
inline int Wrap(int value, int size)
{
    int r = value % size;
    return r < 0 ? r + size : r;
}

int LightNumber(int16_t sector)
{
    if (sector < 0 || sector >= SectorCount)
        return 15;
    return std::clamp<int>(Sectors[sector].light, 0, 255) / 16;
}

void CloseColumn(int x)
{
    uint64_t bit = uint64_t{1} << (x & 63);
    if (!(F.closed[static_cast<size_t>(x >> 6)] & bit))
    {
        F.closed[static_cast<size_t>(x >> 6)] |= bit;
        F.openColumns--;
    }
}

bool ColumnClosed(int x)
{
    return (F.closed[static_cast<size_t>(x >> 6)] >> (x & 63)) & 1;
}

// Whether any column from x1 to x2 is open.
bool AnyOpen(int x1, int x2)
{
    x1 = std::max(x1, 0);
    x2 = std::min(x2, F.width - 1);
    for (int x = x1; x <= x2;)
    {
        if ((x & 63) == 0 && x + 63 <= x2)
        {
            if (F.closed[static_cast<size_t>(x >> 6)] != ~uint64_t{0})
                return true;
            x += 64;
            continue;
        }
        if (!ColumnClosed(x))
            return true;
        x++;
    }
    return false;
}

void SetPick(int16_t kind, int16_t lineDef, int16_t sideDef, int16_t part, int16_t sector, int16_t thing,
             const char *name)
{
    if (F.pick == nullptr)
        return;
    ViewPick &pick = *F.pick;
    pick.kind = kind;
    pick.lineDef = lineDef;
    pick.sideDef = sideDef;
    pick.part = part;
    pick.sector = sector;
    pick.thing = thing;
    snprintf(pick.name, sizeof pick.name, "%.8s", name);
}

// Whether the centre pixel lies in rows [y1, y2) of column x.
inline bool PickInside(int x, int y1, int y2)
{
    return x == F.pickX && F.pickY >= y1 && F.pickY < y2;
}

// Rows [y1, y2) of column x show a floor or ceiling at height h.
void DrawPlaneColumn(int x, int y1, int y2, double h, const uint8_t *flat, const char *flatName, int16_t sector,
                     bool ceiling)
{
    y1 = std::max(y1, 0);
    y2 = std::min(y2, F.height);
    if (y1 >= y2)
        return;
    int n = LightNumber(sector);
    int start = (15 - n) * 4;
    double rise = (h - F.eye.z) * F.focalY;
    double rx = F.rayX[static_cast<size_t>(x)], ry = F.rayY[static_cast<size_t>(x)];
    bool drawn = false;
    for (int y = y1; y < y2; y++)
    {
        double below = F.cy - (y + 0.5);
        double z = rise / below;
        if (!(z > 0))
            continue;
        double wx = F.eye.x + z * rx, wy = F.eye.y + z * ry;
        int column = static_cast<int>(std::floor(wx)) & (FlatSide - 1);
        int row = static_cast<int>(std::floor(-wy)) & (FlatSide - 1);
        int steps = static_cast<int>(std::min(z, 1e6) / 16.0) + 1;
        int map = std::clamp(start - 80 / steps, 0, 31);
        size_t at = static_cast<size_t>(y) * static_cast<size_t>(F.pitch) + static_cast<size_t>(x);
        F.pixels[at] = Shade(LightMap(map), flat[row * FlatSide + column]);
        F.depth[DepthAt(x, y)] =
            static_cast<float>(z);
        drawn = drawn || y == F.pickY;
    }
    if (drawn && PickInside(x, y1, y2))
        SetPick(ceiling ? PickCeiling : PickFloor, -1, -1, 0, sector, -1, flatName);
}

// Rows [y1, y2) of column x show the sky.
void DrawSkyColumn(int x, int y1, int y2, int16_t sector)
{
    y1 = std::max(y1, 0);
    y2 = std::min(y2, F.height);
    if (y1 >= y2)
        return;
    const ViewPicture &sky = *F.sky;
    int column = Wrap(F.skyColumn[static_cast<size_t>(x)], sky.width);
    const uint8_t *texels = sky.pixels.data() + static_cast<size_t>(column) * static_cast<size_t>(sky.height);
    double linesPerPixel = GameFocal / F.focalY;
    for (int y = y1; y < y2; y++)
    {
        int row = Wrap(static_cast<int>((y + 0.5) * linesPerPixel), sky.height);
        F.pixels[static_cast<size_t>(y) * static_cast<size_t>(F.pitch) + static_cast<size_t>(x)] = texels[row];
        F.depth[DepthAt(x, y)] = FarDepth;
    }
    if (PickInside(x, y1, y2))
        SetPick(PickCeiling, -1, -1, 0, sector, -1, "F_SKY1");
}

// Where a column's ray meets a seg: the distance s along the view direction and the
// fraction t of the seg.
struct ColumnHit
{
    double s, t;
};

// One column of a wall part: rows [y1, y2), texture row at height h being
// (anchor - h + yOffset) mod the texture's height; with `once` the texture is not repeated
// and its rows past either end are left alone. Returns whether the centre pixel was drawn.
bool DrawWallColumn(int x, int y1, int y2, const ViewPicture &texture, double u, double anchor, int yOffset,
                    double s, const uint8_t *map, bool once, const int *clipTop, const int *clipBottom)
{
    y1 = std::max(y1, 0);
    y2 = std::min(y2, F.height);
    if (clipTop != nullptr)
    {
        y1 = std::max(y1, *clipTop);
        y2 = std::min(y2, *clipBottom);
    }
    if (y1 >= y2)
        return false;
    int column = Wrap(static_cast<int>(std::floor(u)), texture.width);
    size_t base = static_cast<size_t>(column) * static_cast<size_t>(texture.height);
    const uint8_t *texels = texture.pixels.data() + base;
    const uint8_t *opaque = texture.opaque.data() + base;
    double step = s / F.focalY;
    // The texture row at the centre of row y1.
    double v = anchor + yOffset - F.eye.z - (F.cy - (y1 + 0.5)) * step;
    float depth = static_cast<float>(s);
    bool pickDrawn = false;
    for (int y = y1; y < y2; y++, v += step)
    {
        int row = static_cast<int>(std::floor(v));
        size_t at = DepthAt(x, y);
        if (once)
        {
            if (row < 0 || row >= texture.height || !opaque[row] || !(depth < F.depth[at]))
                continue;
        }
        else
            row = Wrap(row, texture.height);
        F.pixels[static_cast<size_t>(y) * static_cast<size_t>(F.pitch) + static_cast<size_t>(x)] =
            Shade(map, texels[row]);
        F.depth[at] = depth;
        if (x == F.pickX && y == F.pickY)
            pickDrawn = true;
    }
    return pickDrawn;
}

// The sector heights and names a seg's sides face.
struct SideView
{
    int16_t sideDef = -1;
    int16_t sector = -1;
    double floor = 0, ceiling = 0;
    bool sky = false;
};

SideView SideOf(int16_t sideDef)
{
    SideView view;
    if (sideDef < 0 || sideDef >= SideDefCount)
        return view;
    int16_t sector = SideDefs[sideDef].sector;
    if (sector < 0 || sector >= SectorCount)
        return view;
    view.sideDef = sideDef;
    view.sector = sector;
    view.floor = Sectors[sector].floorHeight;
    view.ceiling = Sectors[sector].ceilingHeight;
    char name[9];
    NameFieldText(name, Sectors[sector].ceilingTexture);
    view.sky = strcasecmp(name, "F_SKY1") == 0;
    return view;
}

bool IsSkyFlat(const char *field)
{
    char name[9];
    NameFieldText(name, field);
    return strcasecmp(name, "F_SKY1") == 0;
}

bool NoTexture(const char *field)
{
    return field[0] == '-' || field[0] == '\0';
}

// The light step of a LineDef's walls: darker running east-west, brighter north-south.
int WallLightStep(const LineDef &lineDef)
{
    if (lineDef.start < 0 || lineDef.start >= VertexCount || lineDef.end < 0 || lineDef.end >= VertexCount)
        return 0;
    const Vertex &a = Vertexes[lineDef.start], &b = Vertexes[lineDef.end];
    if (a.y == b.y)
        return -1;
    if (a.x == b.x)
        return 1;
    return 0;
}

// The first and last columns a seg covers on the screen, cut at the near plane; false when
// it covers none.
bool ProjectSeg(const ViewVertex &a, const ViewVertex &b, int *x1, int *x2)
{
    double ax = a.x - F.eye.x, ay = a.y - F.eye.y, bx = b.x - F.eye.x, by = b.y - F.eye.y;
    double depthA = ax * F.dirX + ay * F.dirY, depthB = bx * F.dirX + by * F.dirY;
    double sideA = ax * F.rightX + ay * F.rightY, sideB = bx * F.rightX + by * F.rightY;
    if (depthA < NearPlane && depthB < NearPlane)
        return false;
    // Clip to the near plane.
    if (depthA < NearPlane)
    {
        double t = (NearPlane - depthA) / (depthB - depthA);
        sideA += t * (sideB - sideA);
        depthA = NearPlane;
    }
    else if (depthB < NearPlane)
    {
        double t = (NearPlane - depthB) / (depthA - depthB);
        sideB += t * (sideA - sideB);
        depthB = NearPlane;
    }
    double sxA = F.cx + sideA / depthA * F.focalX, sxB = F.cx + sideB / depthB * F.focalX;
    if (sxA >= sxB)
        return false;
    *x1 = std::max(FirstPixelAt(sxA), 0);
    *x2 = std::min(FirstPixelAt(sxB), F.width) - 1;
    return *x1 <= *x2;
}

// Where the ray of column x meets the seg from a along (ex, ey): held in front of the near
// plane and on the seg.
ColumnHit HitColumn(int x, const ViewVertex &a, double ex, double ey)
{
    double rx = F.rayX[static_cast<size_t>(x)], ry = F.rayY[static_cast<size_t>(x)];
    double px = a.x - F.eye.x, py = a.y - F.eye.y;
    double denominator = rx * ey - ry * ex;
    if (denominator == 0)
        return {NearPlane, 0};
    double s = (px * ey - py * ex) / denominator;
    double t = (px * ry - py * rx) / denominator;
    return {std::max(s, NearPlane), std::clamp(t, 0.0, 1.0)};
}

void DrawSeg(const ViewSeg &seg)
{
    if (seg.lineDef < 0 || seg.lineDef >= LineDefCount)
        return;
    if (seg.start < 0 || static_cast<size_t>(seg.start) >= ViewVertexes.size() || seg.end < 0 ||
        static_cast<size_t>(seg.end) >= ViewVertexes.size())
        return;
    const ViewVertex &a = ViewVertexes[static_cast<size_t>(seg.start)];
    const ViewVertex &b = ViewVertexes[static_cast<size_t>(seg.end)];
    // Only the side that faces the eye is drawn: the eye lies on the seg's right.
    double ex = b.x - a.x, ey = b.y - a.y;
    if (ex * (F.eye.y - a.y) - ey * (F.eye.x - a.x) >= 0)
        return;
    int x1, x2;
    if (!ProjectSeg(a, b, &x1, &x2) || !AnyOpen(x1, x2))
        return;

    const LineDef &lineDef = LineDefs[seg.lineDef];
    SideView front = SideOf(seg.side == 0 ? lineDef.sideDef1 : lineDef.sideDef2);
    if (front.sector < 0)
        return;
    SideView back = SideOf(seg.side == 0 ? lineDef.sideDef2 : lineDef.sideDef1);
    bool twoSided = back.sector >= 0;
    const SideDef &side = SideDefs[front.sideDef];
    const Sector &sector = Sectors[front.sector];
    double length = std::sqrt(ex * ex + ey * ey);
    int lightN = LightNumber(front.sector) + WallLightStep(lineDef);
    bool lowerUnpegged = lineDef.flags & 16, upperUnpegged = lineDef.flags & 8;

    // The parts of the wall and their anchors, as the game pegs them.
    const ViewPicture *middle = nullptr, *upper = nullptr, *lower = nullptr;
    double middleAnchor = 0, upperAnchor = 0, lowerAnchor = 0;
    bool bothSky = twoSided && front.sky && back.sky;
    if (!twoSided)
    {
        middle = &ViewTexture(side.normalTexture);
        middleAnchor = lowerUnpegged ? front.floor + middle->height : front.ceiling;
    }
    else
    {
        if (back.ceiling < front.ceiling && !bothSky && !NoTexture(side.upperTexture))
        {
            upper = &ViewTexture(side.upperTexture);
            upperAnchor = upperUnpegged ? front.ceiling : back.ceiling + upper->height;
        }
        if (back.floor > front.floor && !NoTexture(side.lowerTexture))
        {
            lower = &ViewTexture(side.lowerTexture);
            lowerAnchor = lowerUnpegged ? front.ceiling : back.floor;
        }
    }
    char floorName[9], ceilingName[9];
    NameFieldText(floorName, sector.floorTexture);
    NameFieldText(ceilingName, sector.ceilingTexture);
    bool floorSky = IsSkyFlat(sector.floorTexture);
    bool missing;
    const uint8_t *floorFlat = ViewFlat(floorName, &missing);
    const uint8_t *ceilingFlat = ViewFlat(ceilingName, &missing);

    MaskedSeg *masked = nullptr;
    if (twoSided && !NoTexture(side.normalTexture))
    {
        Masked.push_back({&seg, x1, x2, std::vector<int>(static_cast<size_t>(x2 - x1 + 1), 0),
                          std::vector<int>(static_cast<size_t>(x2 - x1 + 1), 0)});
        masked = &Masked.back();
    }

    for (int x = x1; x <= x2; x++)
    {
        if (ColumnClosed(x))
            continue;
        ColumnHit hit = HitColumn(x, a, ex, ey);
        double s = hit.s;
        double u = seg.offset + hit.t * length + side.xOffset;
        double perUnit = F.focalY / s;
        int ceilingRow = FirstPixelAt(F.cy - (front.ceiling - F.eye.z) * perUnit);
        int floorRow = FirstPixelAt(F.cy - (front.floor - F.eye.z) * perUnit);
        int &top = F.top[static_cast<size_t>(x)];
        int &bottom = F.bottom[static_cast<size_t>(x)];
        const uint8_t *map = LightMap(WallLightMap(lightN, s));

        if (front.sky)
            DrawSkyColumn(x, top, std::min(ceilingRow, bottom), front.sector);
        else if (front.ceiling > F.eye.z)
            DrawPlaneColumn(x, top, std::min(ceilingRow, bottom), front.ceiling, ceilingFlat, ceilingName,
                            front.sector, true);
        if (floorSky && front.floor < F.eye.z)
            DrawSkyColumn(x, std::max(floorRow, top), bottom, front.sector);
        else if (front.floor < F.eye.z)
            DrawPlaneColumn(x, std::max(floorRow, top), bottom, front.floor, floorFlat, floorName, front.sector,
                            false);

        int wallTop = std::max(ceilingRow, top), wallBottom = std::min(floorRow, bottom);
        if (!twoSided)
        {
            if (DrawWallColumn(x, wallTop, wallBottom, *middle, u, middleAnchor, side.yOffset, s, map, false, nullptr,
                               nullptr))
                SetPick(PickWall, seg.lineDef, front.sideDef, MiddlePart, front.sector, -1, side.normalTexture);
            top = bottom;
            CloseColumn(x);
            continue;
        }

        int newTop = wallTop, newBottom = wallBottom;
        if (back.ceiling < front.ceiling)
        {
            int backRow = FirstPixelAt(F.cy - (back.ceiling - F.eye.z) * perUnit);
            int upperBottom = std::min(backRow, wallBottom);
            if (bothSky)
                DrawSkyColumn(x, wallTop, upperBottom, front.sector);
            else if (upper != nullptr &&
                     DrawWallColumn(x, wallTop, upperBottom, *upper, u, upperAnchor, side.yOffset, s, map, false,
                                    nullptr, nullptr))
                SetPick(PickWall, seg.lineDef, front.sideDef, UpperPart, front.sector, -1, side.upperTexture);
            newTop = std::max(newTop, backRow);
        }
        if (back.floor > front.floor)
        {
            int backRow = FirstPixelAt(F.cy - (back.floor - F.eye.z) * perUnit);
            int lowerTop = std::max(backRow, newTop);
            if (lower != nullptr &&
                DrawWallColumn(x, lowerTop, wallBottom, *lower, u, lowerAnchor, side.yOffset, s, map, false,
                               nullptr, nullptr))
                SetPick(PickWall, seg.lineDef, front.sideDef, LowerPart, front.sector, -1, side.lowerTexture);
            newBottom = std::min(newBottom, backRow);
        }
        if (masked != nullptr)
        {
            masked->top[static_cast<size_t>(x - x1)] = newTop;
            masked->bottom[static_cast<size_t>(x - x1)] = newBottom;
        }
        top = newTop;
        bottom = newBottom;
        if (top >= bottom)
            CloseColumn(x);
    }
}

// The see-through middle texture of a two-sided line, inside the opening recorded for it.
void DrawMaskedSeg(const MaskedSeg &masked)
{
    const ViewSeg &seg = *masked.seg;
    const LineDef &lineDef = LineDefs[seg.lineDef];
    SideView front = SideOf(seg.side == 0 ? lineDef.sideDef1 : lineDef.sideDef2);
    SideView back = SideOf(seg.side == 0 ? lineDef.sideDef2 : lineDef.sideDef1);
    if (front.sector < 0 || back.sector < 0)
        return;
    const SideDef &side = SideDefs[front.sideDef];
    const ViewPicture &texture = ViewTexture(side.normalTexture);
    double anchor = (lineDef.flags & 16) ? std::max(front.floor, back.floor) + texture.height
                                         : std::min(front.ceiling, back.ceiling);
    const ViewVertex &a = ViewVertexes[static_cast<size_t>(seg.start)];
    const ViewVertex &b = ViewVertexes[static_cast<size_t>(seg.end)];
    double ex = b.x - a.x, ey = b.y - a.y;
    double length = std::sqrt(ex * ex + ey * ey);
    int lightN = LightNumber(front.sector) + WallLightStep(lineDef);
    for (int x = masked.x1; x <= masked.x2; x++)
    {
        const int &top = masked.top[static_cast<size_t>(x - masked.x1)];
        const int &bottom = masked.bottom[static_cast<size_t>(x - masked.x1)];
        if (top >= bottom)
            continue;
        ColumnHit hit = HitColumn(x, a, ex, ey);
        double u = seg.offset + hit.t * length + side.xOffset;
        if (DrawWallColumn(x, 0, F.height, texture, u, anchor, side.yOffset, hit.s,
                           LightMap(WallLightMap(lightN, hit.s)), true, &top, &bottom))
            SetPick(PickWall, seg.lineDef, front.sideDef, MiddlePart, front.sector, -1, side.normalTexture);
    }
}

// Whether any part of a node's box may be seen through an open column.
bool BoxVisible(const int32_t box[4])
{
    double minX = box[0], maxX = box[1], minY = box[2], maxY = box[3];
    if (F.eye.x >= minX && F.eye.x <= maxX && F.eye.y >= minY && F.eye.y <= maxY)
        return true;
    const double corners[4][2] = {{minX, minY}, {maxX, minY}, {minX, maxY}, {maxX, maxY}};
    bool anyAhead = false, anyBehind = false, allLeft = true, allRight = true;
    double left = 1e300, right = -1e300;
    for (const auto &corner : corners)
    {
        double dx = corner[0] - F.eye.x, dy = corner[1] - F.eye.y;
        double depth = dx * F.dirX + dy * F.dirY, side = dx * F.rightX + dy * F.rightY;
        allLeft = allLeft && side + depth < 0;
        allRight = allRight && depth - side < 0;
        if (depth < NearPlane)
        {
            anyBehind = true;
            continue;
        }
        anyAhead = true;
        double sx = F.cx + side / depth * F.focalX;
        left = std::min(left, sx);
        right = std::max(right, sx);
    }
    if (!anyAhead || allLeft || allRight)
        return false;
    if (anyBehind)
        return F.openColumns > 0;
    return AnyOpen(FirstPixelAt(left) - 1, FirstPixelAt(right) + 1);
}

void WalkNode(int32_t child)
{
    if (F.openColumns <= 0)
        return;
    if (child & 0x8000)
    {
        size_t number = static_cast<size_t>(child & 0x7FFF);
        if (number >= ViewSubSectors.size())
            return;
        const ViewSubSector &subSector = ViewSubSectors[number];
        for (int32_t s = subSector.firstSeg; s < subSector.firstSeg + subSector.numSegs; s++)
            if (s >= 0 && static_cast<size_t>(s) < ViewSegs.size())
                DrawSeg(ViewSegs[static_cast<size_t>(s)]);
        return;
    }
    const ViewNode &node = ViewNodes[static_cast<size_t>(child)];
    double side = (F.eye.x - node.x) * node.dy - (F.eye.y - node.y) * node.dx;
    int near = side > 0 ? 0 : 1;
    WalkNode(node.child[near]);
    if (BoxVisible(node.box[1 - near]))
        WalkNode(node.child[1 - near]);
}

// A Thing to be drawn, with its place relative to the eye.
struct VisibleThing
{
    int16_t number;
    double depth, side;
    double floor;
    int16_t sector;
};

// The picture standing for a Thing whose type has no sprite: a small diamond.
const ViewPicture &MarkerPicture()
{
    static ViewPicture marker;
    if (marker.width == 0)
    {
        constexpr int Size = 16;
        marker.width = marker.height = Size;
        marker.leftOffset = Size / 2;
        marker.topOffset = Size + 8;
        marker.pixels.assign(Size * Size, 0);
        marker.opaque.assign(Size * Size, 0);
        for (int x = 0; x < Size; x++)
            for (int y = 0; y < Size; y++)
            {
                int d = std::abs(2 * x + 1 - Size) + std::abs(2 * y + 1 - Size);
                if (d <= Size)
                {
                    marker.opaque[static_cast<size_t>(x * Size + y)] = 1;
                    marker.pixels[static_cast<size_t>(x * Size + y)] =
                        static_cast<uint8_t>(TranslateColor(d >= Size - 3 ? BLACK : YELLOW));
                }
            }
        marker.missing = false;
    }
    return marker;
}

void DrawThing(const VisibleThing &visible)
{
    const Thing &thing = Things[visible.number];
    char sprite[5];
    char frame;
    bool mirrored = false;
    const ViewPicture *picture = nullptr;
    if (ThingSpriteName(thing.type, sprite, &frame))
    {
        double toThing = std::atan2(thing.y - F.eye.y, thing.x - F.eye.x) * 180.0 / Pi;
        double turn = std::fmod(toThing - thing.angle + 202.5, 360.0);
        if (turn < 0)
            turn += 360.0;
        int rotation = std::clamp(static_cast<int>(turn / 45.0), 0, 7) + 1;
        picture = ViewSpriteRotation(sprite, frame, rotation, &mirrored);
    }
    if (picture == nullptr)
    {
        picture = &MarkerPicture();
        mirrored = false;
    }
    double scaleX = F.focalX / visible.depth, scaleY = F.focalY / visible.depth;
    double sx = F.cx + visible.side / visible.depth * F.focalX;
    double left = sx - picture->leftOffset * scaleX;
    double topY = F.cy - (visible.floor + picture->topOffset - F.eye.z) * scaleY;
    int x1 = std::max(FirstPixelAt(left), 0), x2 = std::min(FirstPixelAt(left + picture->width * scaleX), F.width) - 1;
    int y1 = std::max(FirstPixelAt(topY), 0), y2 = std::min(FirstPixelAt(topY + picture->height * scaleY), F.height) - 1;
    const uint8_t *map = LightMap(WallLightMap(LightNumber(visible.sector), visible.depth));
    float depth = static_cast<float>(visible.depth);
    for (int x = x1; x <= x2; x++)
    {
        int column = std::clamp(static_cast<int>((x + 0.5 - left) / scaleX), 0, picture->width - 1);
        if (mirrored)
            column = picture->width - 1 - column;
        size_t base = static_cast<size_t>(column) * static_cast<size_t>(picture->height);
        for (int y = y1; y <= y2; y++)
        {
            int row = std::clamp(static_cast<int>((y + 0.5 - topY) / scaleY), 0, picture->height - 1);
            size_t at = DepthAt(x, y);
            if (!picture->opaque[base + static_cast<size_t>(row)] || !(depth <= F.depth[at] + 0.5f))
                continue;
            F.pixels[static_cast<size_t>(y) * static_cast<size_t>(F.pitch) + static_cast<size_t>(x)] =
                Shade(map, picture->pixels[base + static_cast<size_t>(row)]);
            if (x == F.pickX && y == F.pickY)
                SetPick(PickThing, -1, -1, 0, visible.sector, visible.number, sprite);
        }
    }
}

void DrawThings(int16_t hidden)
{
    std::vector<VisibleThing> visible;
    for (int16_t n = 0; n < ThingCount; n++)
    {
        if (n == hidden)
            continue;
        const Thing &thing = Things[n];
        double dx = thing.x - F.eye.x, dy = thing.y - F.eye.y;
        double depth = dx * F.dirX + dy * F.dirY;
        if (std::sqrt(dx * dx + dy * dy) < NearestThing || depth < NearestThing)
            continue;
        double side = dx * F.rightX + dy * F.rightY;
        if (std::fabs(side) > depth + 128.0)  // well outside the view
            continue;
        int16_t sector = ViewSectorAt(thing.x, thing.y);
        double floor = sector >= 0 ? Sectors[sector].floorHeight : 0;
        visible.push_back({n, depth, side, floor, sector});
    }
    std::stable_sort(visible.begin(), visible.end(),
                     [](const VisibleThing &p, const VisibleThing &q) { return p.depth > q.depth; });
    for (const VisibleThing &thing : visible)
        DrawThing(thing);
}

// The episode of the level being edited, for its sky; 1 when it cannot be told.
int LevelEpisode()
{
    if (LevelDirEntry == nullptr)
        return 1;
    char name[9];
    NameFieldText(name, LevelDirEntry->dir.name);
    int episode = name[0] == 'E' && name[1] >= '1' && name[1] <= '3' ? name[1] - '0' : 1;
    return episode;
}

void StartFrame(const ViewPoint &eye, int width, int height, ViewPick *pick)
{
    F.width = width;
    F.height = height;
    F.pixels = Screen.pixels.data();
    F.pitch = Screen.width;
    F.eye = eye;
    double radians = eye.angle * Pi / 180.0;
    F.dirX = std::cos(radians);
    F.dirY = std::sin(radians);
    F.rightX = F.dirY;
    F.rightY = -F.dirX;
    F.cx = width / 2.0;
    F.focalX = width / 2.0;
    F.focalY = F.focalX * PixelAspect;
    F.cy = height / 2.0 + eye.look * F.focalY / GameFocal;
    F.rayX.resize(static_cast<size_t>(width));
    F.rayY.resize(static_cast<size_t>(width));
    F.skyColumn.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; x++)
    {
        double k = (x + 0.5 - F.cx) / F.focalX;
        F.rayX[static_cast<size_t>(x)] = F.dirX + k * F.rightX;
        F.rayY[static_cast<size_t>(x)] = F.dirY + k * F.rightY;
        double turns = (eye.angle - std::atan(k) * 180.0 / Pi) / 360.0;
        F.skyColumn[static_cast<size_t>(x)] = static_cast<int>(std::floor(turns * SkyColumnsPerTurn));
    }
    F.top.assign(static_cast<size_t>(width), 0);
    F.bottom.assign(static_cast<size_t>(width), height);
    F.closed.assign(static_cast<size_t>((width + 63) / 64), 0);
    // The bits past the last column count as closed.
    for (int x = width; x < static_cast<int>(F.closed.size()) * 64; x++)
        F.closed[static_cast<size_t>(x >> 6)] |= uint64_t{1} << (x & 63);
    F.openColumns = width;
    F.depth.assign(static_cast<size_t>(width) * static_cast<size_t>(height), FarDepth);
    F.colormap = ViewColormap();
    char skyName[9];
    snprintf(skyName, sizeof skyName, "SKY%d", LevelEpisode());
    F.sky = &ViewTexture(skyName);
    F.pick = pick;
    F.pickX = width / 2;
    F.pickY = height / 2;
    if (pick != nullptr)
        SetPick(PickNothing, -1, -1, 0, -1, -1, "");
    for (int y = 0; y < height; y++)
        memset(F.pixels + static_cast<size_t>(y) * static_cast<size_t>(F.pitch), 0, static_cast<size_t>(width));
    Masked.clear();
}

}  // namespace

void RenderView(const ViewPoint &eye, int width, int height, int16_t hidden, ViewPick *pick)
{
    width = std::min(width, Screen.width);
    height = std::min(height, Screen.height);
    if (width <= 0 || height <= 0)
        return;
    StartFrame(eye, width, height, pick);
    if (!ViewSubSectors.empty())
        WalkNode(ViewRootChild);
    for (auto masked = Masked.rbegin(); masked != Masked.rend(); ++masked)
        DrawMaskedSeg(*masked);
    DrawThings(hidden);
}
