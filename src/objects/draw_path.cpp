// Building a drawn path into the level. The path's sides first become part of the map's
// plan: a corner on a LineDef splits it, a side that crosses a LineDef splits both at the
// crossing, a side that passes a vertex is cut there, and a piece that runs between two
// vertices already joined takes the LineDef that joins them. Then the regions on either
// side of each piece are traced round the plan (at each vertex the walk turns onto the
// next LineDef clockwise, so it keeps the region on its left), and each region gets its
// Sector from what it was before:
// - a region of empty space enclosed by the walk (positive area) becomes a new Sector with
//   the preferences' heights and flats; the open space round everything stays empty, and
//   so does the inside of a pillar (empty space that its walls enclosed before the path);
// - the regions cut out of a Sector s: one keeps s (the one round the drawing, else the
//   one on the right of a path from wall to wall, else the largest reaching s's walls),
//   the others become copies of s.
// The pieces get their SideDefs from the regions on their two sides, the existing
// LineDefs round a region that changed Sector follow it (a one-sided wall becomes
// two-sided), and LineDefs standing free inside such a region (a pillar, a room drawn
// round) are found by the closed-Sector check's ray and follow too.
//
// Cost: one pass over the vertices and LineDefs for each side of the path, and a walk of
// the regions it touches; the vertices met are sorted by angle only when a walk reaches
// them. The level is copied first, so a path that closes nothing, or that the level has no
// room for, puts everything back.
#include "objects/draw_path.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "level/level.h"
#include "objects/geometry.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/input.h"

namespace
{
// A point this close to a LineDef lies on it: a crossing rounded to whole map units is
// never farther from both of its LineDefs.
constexpr double OnLineReach = 0.75;

int64_t Orientation(int64_t ax, int64_t ay, int64_t bx, int64_t by, int64_t cx, int64_t cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

int Sign(int64_t v)
{
    return (v > 0) - (v < 0);
}

// Whether (px, py) lies within `reach` of the segment between its ends, not beyond them;
// `t` is where along the segment (0 at a, 1 at b).
bool NearSegmentInterior(double px, double py, double ax, double ay, double bx, double by, double reach, double *t)
{
    double dx = bx - ax, dy = by - ay, length2 = dx * dx + dy * dy;
    if (length2 == 0)
        return false;
    double u = ((px - ax) * dx + (py - ay) * dy) / length2;
    if (u <= 0 || u >= 1)
        return false;
    double ox = ax + u * dx - px, oy = ay + u * dy - py;
    if (ox * ox + oy * oy > reach * reach)
        return false;
    *t = u;
    return true;
}

// Whether segments ab and cd cross at a point inside both.
bool CrossProperly(DrawCorner a, DrawCorner b, DrawCorner c, DrawCorner d)
{
    int d1 = Sign(Orientation(c.x, c.y, d.x, d.y, a.x, a.y)), d2 = Sign(Orientation(c.x, c.y, d.x, d.y, b.x, b.y));
    int d3 = Sign(Orientation(a.x, a.y, b.x, b.y, c.x, c.y)), d4 = Sign(Orientation(a.x, a.y, b.x, b.y, d.x, d.y));
    return d1 * d2 < 0 && d3 * d4 < 0;
}

// Whether point p lies on the closed segment ab.
bool OnSegment(DrawCorner a, DrawCorner b, DrawCorner p)
{
    return Orientation(a.x, a.y, b.x, b.y, p.x, p.y) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
           std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y);
}

// Whether the closed segments ab and cd have any point in common.
bool SegmentsMeet(DrawCorner a, DrawCorner b, DrawCorner c, DrawCorner d)
{
    return CrossProperly(a, b, c, d) || OnSegment(a, b, c) || OnSegment(a, b, d) || OnSegment(c, d, a) ||
           OnSegment(c, d, b);
}

DrawCorner VertexPoint(int16_t v)
{
    return {Vertexes[v].x, Vertexes[v].y};
}

bool SamePlace(DrawCorner a, DrawCorner b)
{
    return a.x == b.x && a.y == b.y;
}

// The lowest-numbered vertex at exactly (x, y), or -1.
int16_t VertexAt(int32_t x, int32_t y)
{
    for (int16_t v = 0; v < VertexCount; v++)
        if (Vertexes[v].x == x && Vertexes[v].y == y)
            return v;
    return -1;
}

// The lowest-numbered LineDef with a length on which (x, y) lies between its ends, or -1.
int16_t LineDefThrough(int32_t x, int32_t y)
{
    for (int16_t l = 0; l < LineDefCount; l++)
    {
        DrawCorner a = VertexPoint(LineDefs[l].start), b = VertexPoint(LineDefs[l].end);
        double t;
        if (!SamePlace(a, b) && (a.x != x || a.y != y) && (b.x != x || b.y != y) &&
            NearSegmentInterior(x, y, a.x, a.y, b.x, b.y, OnLineReach, &t))
            return l;
    }
    return -1;
}

// The lowest-numbered LineDef joining the two vertices either way, or -1.
int16_t LineDefJoining(int16_t a, int16_t b)
{
    for (int16_t l = 0; l < LineDefCount; l++)
        if ((LineDefs[l].start == a && LineDefs[l].end == b) || (LineDefs[l].start == b && LineDefs[l].end == a))
            return l;
    return -1;
}

int32_t SidesOf(int16_t l)
{
    return (LineDefs[l].sideDef1 >= 0) + (LineDefs[l].sideDef2 >= 0);
}

// The level as it was before the drawing, to put back when the drawing is refused.
struct LevelCopy
{
    std::vector<LineDef> lineDefs;
    std::vector<SideDef> sideDefs;
    std::vector<Vertex> vertexes;
    std::vector<Sector> sectors;
    int16_t levelChanged, geometryChanged, minX, maxX, minY, maxY;
};

LevelCopy CopyLevel()
{
    return {std::vector<LineDef>(LineDefs, LineDefs + LineDefCount),
            std::vector<SideDef>(SideDefs, SideDefs + SideDefCount),
            std::vector<Vertex>(Vertexes, Vertexes + VertexCount),
            std::vector<Sector>(Sectors, Sectors + SectorCount),
            LevelChanged,
            GeometryChanged,
            LevelMinX,
            LevelMaxX,
            LevelMinY,
            LevelMaxY};
}

template <typename Record>
void PutBackArray(Record **array, int16_t *count, const std::vector<Record> &saved)
{
    free(*array);
    *array = nullptr;
    *count = static_cast<int16_t>(saved.size());
    if (saved.empty())
        return;
    *array = static_cast<Record *>(malloc(sizeof(Record) * saved.size()));
    if (*array == nullptr)
        FatalError("not enough memory for %d level objects", static_cast<int>(saved.size()));
    memcpy(*array, saved.data(), sizeof(Record) * saved.size());
}

void PutBackLevel(const LevelCopy &copy)
{
    PutBackArray(&LineDefs, &LineDefCount, copy.lineDefs);
    PutBackArray(&SideDefs, &SideDefCount, copy.sideDefs);
    PutBackArray(&Vertexes, &VertexCount, copy.vertexes);
    PutBackArray(&Sectors, &SectorCount, copy.sectors);
    LevelChanged = copy.levelChanged;
    GeometryChanged = copy.geometryChanged;
    LevelMinX = copy.minX;
    LevelMaxX = copy.maxX;
    LevelMinY = copy.minY;
    LevelMaxY = copy.maxY;
}

// One piece of the path: a LineDef and whether it runs the way the path goes.
struct PathPiece
{
    int16_t lineDef;
    bool forward;
};

// A LineDef walked one way: half 0 from its start to its end (its second side on the
// walk's left), half 1 the other way (its first side on the left).
struct Half
{
    int16_t lineDef;
    int16_t way;
};

int16_t HalfFrom(Half h)
{
    return h.way == 0 ? LineDefs[h.lineDef].start : LineDefs[h.lineDef].end;
}

int16_t HalfTo(Half h)
{
    return h.way == 0 ? LineDefs[h.lineDef].end : LineDefs[h.lineDef].start;
}

// The SideDef on a half's left.
int16_t &SideOnLeft(Half h)
{
    return h.way == 0 ? LineDefs[h.lineDef].sideDef2 : LineDefs[h.lineDef].sideDef1;
}

// One region of the plan as its walk, and what becomes of it.
struct Region
{
    std::vector<Half> walk;
    double area = 0;
    bool touchesOld = false;  // the walk passes along a LineDef that was there before
    Half firstOld = {-1, 0};  // the first such LineDef of the walk
    int16_t before = -1;      // the Sector it was part of, -1 for empty space
    int16_t after = -1;       // the Sector it becomes
    int32_t xMin = 32767, yMin = 32767, xMax = -32768, yMax = -32768;
};

// A LineDef leaving a vertex, for the walks.
struct Spoke
{
    double angle;
    int16_t to, lineDef;
};

// The building of one path: the level's plan with the pieces added, and its regions.
class PathBuilder
{
public:
    PathBuilder(const std::vector<DrawCorner> &corners, bool loop)
        : corners_(corners), loop_(loop), sectorsBefore_(SectorCount), verticesBefore_(VertexCount)
    {
    }

    // False when the level had no room, or the path closes nothing.
    bool Build(std::vector<int16_t> *made);
    bool full = false;

private:
    const std::vector<DrawCorner> &corners_;
    bool loop_;
    int16_t sectorsBefore_, verticesBefore_;
    std::vector<char> isNew_;  // per LineDef: a piece added by this path
    std::vector<PathPiece> pieces_;
    std::vector<std::vector<Spoke>> spokes_;
    std::vector<char> sorted_;
    std::vector<int32_t> regionOf_;  // per half (2 * LineDef + way), -1 before it is walked
    std::vector<Region> regions_;

    bool Room(int32_t vertexes, int32_t lineDefs, int32_t sideDefs, int32_t sectors)
    {
        if (!RoomForObjects(vertexes, lineDefs, sideDefs, sectors))
            full = true;
        return !full;
    }
    bool IsNew(int16_t l) const
    {
        return static_cast<size_t>(l) < isNew_.size() && isNew_[static_cast<size_t>(l)];
    }
    int16_t AddVertex(int32_t x, int32_t y);
    int16_t CornerVertex(DrawCorner c);
    void AddSide(int16_t a, int16_t b);
    void BuildPlan();
    const std::vector<Spoke> &SpokesOf(int16_t v);
    bool NextHalf(Half *h, bool oldPlan);
    double AreaBefore(Half h);
    int32_t RegionOf(Half h);
    int16_t SectorAround(const Region &region) const;
    void ChooseSectors();
    void SetPieceSides(int16_t l, int16_t right, int16_t left);
    void FollowRegion(Half h, const Region &region);
    void FollowInside();
    void DropPieces(const std::vector<int16_t> &dropped, std::vector<int16_t> *made);
};

int16_t PathBuilder::AddVertex(int32_t x, int32_t y)
{
    if (!Room(1, 0, 0, 0))
        return -1;
    AddObject(ObjVertexes, ExactPosition, static_cast<int16_t>(x), static_cast<int16_t>(y));
    WidenLevelBounds(static_cast<int16_t>(x), static_cast<int16_t>(y));
    GeometryChanged = 1;
    return static_cast<int16_t>(VertexCount - 1);
}

// The vertex of a corner: the one already there, or a new one that splits the LineDef it
// lies on.
int16_t PathBuilder::CornerVertex(DrawCorner c)
{
    int16_t v = VertexAt(c.x, c.y);
    if (v >= 0)
        return v;
    int16_t on = LineDefThrough(c.x, c.y);
    if (on >= 0 && !Room(1, 1, SidesOf(on), 0))
        return -1;
    v = AddVertex(c.x, c.y);
    if (v >= 0 && on >= 0)
        SplitLineDef(on, v);
    return v;
}

// One side of the path, from vertex a to vertex b, cut at every vertex it passes and every
// LineDef it crosses, each piece a LineDef of its own or the one already there.
void PathBuilder::AddSide(int16_t a, int16_t b)
{
    DrawCorner pa = VertexPoint(a), pb = VertexPoint(b);
    std::vector<std::pair<double, int16_t>> cuts = {{0.0, a}, {1.0, b}};
    for (int16_t v = 0; v < VertexCount; v++)
    {
        double t;
        if (v != a && v != b &&
            NearSegmentInterior(Vertexes[v].x, Vertexes[v].y, pa.x, pa.y, pb.x, pb.y, OnLineReach, &t))
            cuts.emplace_back(t, v);
    }
    int16_t lineDefsBefore = LineDefCount;
    for (int16_t l = 0; l < lineDefsBefore && !full; l++)
    {
        if (IsNew(l))
            continue;
        DrawCorner c = VertexPoint(LineDefs[l].start), d = VertexPoint(LineDefs[l].end);
        if (!CrossProperly(pa, pb, c, d))
            continue;
        double o1 = static_cast<double>(Orientation(c.x, c.y, d.x, d.y, pa.x, pa.y));
        double o2 = static_cast<double>(Orientation(c.x, c.y, d.x, d.y, pb.x, pb.y));
        double t = o1 / (o1 - o2);
        auto x = static_cast<int32_t>(std::lround(pa.x + t * (pb.x - pa.x)));
        auto y = static_cast<int32_t>(std::lround(pa.y + t * (pb.y - pa.y)));
        int16_t v = VertexAt(x, y);
        if (v < 0)
        {
            if (!Room(1, 1, SidesOf(l), 0))
                return;
            v = AddVertex(x, y);
        }
        if (v != LineDefs[l].start && v != LineDefs[l].end)
        {
            if (!Room(0, 1, SidesOf(l), 0))
                return;
            SplitLineDef(l, v);
        }
        cuts.emplace_back(t, v);
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size() && !full; k++)
    {
        int16_t u = cuts[k].second, w = cuts[k + 1].second;
        if (u == w || SamePlace(VertexPoint(u), VertexPoint(w)))
            continue;
        int16_t l = LineDefJoining(u, w);
        if (l >= 0)
        {
            pieces_.push_back({l, LineDefs[l].start == u});
            continue;
        }
        if (!Room(0, 1, 0, 0))
            return;
        AddObject(ObjLineDefs, -1);
        l = static_cast<int16_t>(LineDefCount - 1);
        LineDefs[l].start = u;
        LineDefs[l].end = w;
        LineDefs[l].flags = 0;
        isNew_.resize(static_cast<size_t>(LineDefCount), 0);
        isNew_[static_cast<size_t>(l)] = 1;
        pieces_.push_back({l, true});
    }
}

// The corners become vertices first, so that the sides find them when they are cut.
void PathBuilder::BuildPlan()
{
    std::vector<int16_t> vertexes;
    for (DrawCorner c : corners_)
    {
        vertexes.push_back(CornerVertex(c));
        if (full)
            return;
    }
    size_t sides = loop_ ? vertexes.size() : vertexes.size() - 1;
    for (size_t k = 0; k < sides && !full; k++)
        AddSide(vertexes[k], vertexes[(k + 1) % vertexes.size()]);
}

// The LineDefs leaving vertex v in counter-clockwise order; LineDefs of no length are
// left out, as they bound nothing.
const std::vector<Spoke> &PathBuilder::SpokesOf(int16_t v)
{
    if (spokes_.empty())
    {
        spokes_.resize(static_cast<size_t>(VertexCount));
        sorted_.assign(static_cast<size_t>(VertexCount), 0);
        for (int16_t l = 0; l < LineDefCount; l++)
        {
            int16_t s = LineDefs[l].start, e = LineDefs[l].end;
            if (s < 0 || e < 0 || s >= VertexCount || e >= VertexCount || SamePlace(VertexPoint(s), VertexPoint(e)))
                continue;
            spokes_[static_cast<size_t>(s)].push_back({0, e, l});
            spokes_[static_cast<size_t>(e)].push_back({0, s, l});
        }
    }
    std::vector<Spoke> &list = spokes_[static_cast<size_t>(v)];
    if (!sorted_[static_cast<size_t>(v)])
    {
        for (Spoke &spoke : list)
            spoke.angle = std::atan2(static_cast<double>(Vertexes[spoke.to].y - Vertexes[v].y),
                                     static_cast<double>(Vertexes[spoke.to].x - Vertexes[v].x));
        std::stable_sort(list.begin(), list.end(), [](const Spoke &a, const Spoke &b) { return a.angle < b.angle; });
        sorted_[static_cast<size_t>(v)] = 1;
    }
    return list;
}

// The half after h round the region on its left: at h's far end the walk turns onto the
// next LineDef clockwise from the one it came by (with oldPlan, the next one that was there
// before the path). False when h's LineDef is not among the spokes there.
bool PathBuilder::NextHalf(Half *h, bool oldPlan)
{
    int16_t at = HalfTo(*h), back = HalfFrom(*h);
    const std::vector<Spoke> &list = SpokesOf(at);
    size_t k = 0;
    while (k < list.size() && !(list[k].lineDef == h->lineDef && list[k].to == back))
        k++;
    if (k == list.size())
        return false;
    size_t next = k;
    do
        next = (next + list.size() - 1) % list.size();
    while (oldPlan && IsNew(list[next].lineDef) && next != k);
    *h = {list[next].lineDef, static_cast<int16_t>(LineDefs[list[next].lineDef].start == at ? 0 : 1)};
    return true;
}

// The area of the region on the left of an old half as the level was before the path
// (the LineDefs that the path split count as the whole ones they were): positive for a
// region enclosed by its walk, such as the inside of a pillar; negative round the outside
// of a group of rooms; 0 when the walk does not come round.
double PathBuilder::AreaBefore(Half h)
{
    double area = 0;
    Half current = h;
    for (int32_t steps = 0;; steps++)
    {
        if (steps > 2 * LineDefCount + 2)
            return 0;
        const Vertex &from = Vertexes[HalfFrom(current)];
        const Vertex &to = Vertexes[HalfTo(current)];
        area += (static_cast<double>(from.x) * to.y - static_cast<double>(to.x) * from.y) / 2;
        if (!NextHalf(&current, true))
            return 0;
        if (current.lineDef == h.lineDef && current.way == h.way)
            return area;
    }
}

// The region on the left of a half, walked and recorded the first time it is asked for;
// -1 when the walk does not come round (a plan that the level's faults leave open).
int32_t PathBuilder::RegionOf(Half h)
{
    size_t index = static_cast<size_t>(2 * h.lineDef + h.way);
    if (regionOf_.empty())
        regionOf_.assign(static_cast<size_t>(2 * LineDefCount), -1);
    if (regionOf_[index] >= 0)
        return regionOf_[index];
    Region region;
    Half current = h;
    for (int32_t steps = 0;; steps++)
    {
        if (steps > 2 * LineDefCount + 2)
            return -1;
        region.walk.push_back(current);
        const Vertex &from = Vertexes[HalfFrom(current)];
        const Vertex &to = Vertexes[HalfTo(current)];
        region.area += (static_cast<double>(from.x) * to.y - static_cast<double>(to.x) * from.y) / 2;
        region.xMin = std::min<int32_t>(region.xMin, from.x), region.xMax = std::max<int32_t>(region.xMax, from.x);
        region.yMin = std::min<int32_t>(region.yMin, from.y), region.yMax = std::max<int32_t>(region.yMax, from.y);
        if (!IsNew(current.lineDef) && !region.touchesOld)
        {
            region.touchesOld = true;
            region.firstOld = current;
            int16_t side = SideOnLeft(current);
            region.before = side >= 0 ? SideDefs[side].sector : -1;
        }
        if (!NextHalf(&current, false))
            return -1;
        if (current.lineDef == h.lineDef && current.way == h.way)
            break;
    }
    if (!region.touchesOld)
        region.before = SectorAround(region);
    if (region.before >= SectorCount)
        region.before = -1;  // a SideDef of a faulty level that faces no Sector
    auto number = static_cast<int32_t>(regions_.size());
    for (Half walked : region.walk)
        regionOf_[static_cast<size_t>(2 * walked.lineDef + walked.way)] = number;
    regions_.push_back(std::move(region));
    return number;
}

// The Sector that a region bounded by new pieces alone was drawn in: the one that a ray
// from the middle of its first piece meets first, among the LineDefs that were there.
int16_t PathBuilder::SectorAround(const Region &region) const
{
    const Vertex &a = Vertexes[HalfFrom(region.walk[0])], &b = Vertexes[HalfTo(region.walk[0])];
    // Just off the piece, where no vertex lies, so that the ray never runs through one.
    double px = (a.x + b.x) / 2.0, py = (a.y + b.y) / 2.0 + 1.0 / 1024;
    double best = 1e18;
    int16_t sector = -1;
    for (int16_t l = 0; l < LineDefCount; l++)
    {
        if (IsNew(l))
            continue;
        const Vertex &s = Vertexes[LineDefs[l].start], &e = Vertexes[LineDefs[l].end];
        if ((s.y > py) == (e.y > py))
            continue;
        double x = s.x + (py - s.y) * (e.x - s.x) / static_cast<double>(e.y - s.y);
        if (x <= px || x >= best)
            continue;
        best = x;
        // The ray arrives from the west: on the first side of a LineDef that runs south.
        int16_t side = e.y < s.y ? LineDefs[l].sideDef1 : LineDefs[l].sideDef2;
        sector = side >= 0 ? SideDefs[side].sector : -1;
    }
    return sector;
}

// A Sector for every region beside the path. Of the regions cut out of one Sector, the
// region round the drawing keeps it; else the region on the right of a path from wall to
// wall; else the largest of those that reach the Sector's own walls (a room drawn inside
// is new even when it is the larger part).
void PathBuilder::ChooseSectors()
{
    std::vector<int32_t> onTheRight(static_cast<size_t>(SectorCount), -1);
    if (!loop_)
        for (const PathPiece &piece : pieces_)
        {
            int32_t right = RegionOf({piece.lineDef, static_cast<int16_t>(piece.forward ? 1 : 0)});
            int16_t s = regions_[static_cast<size_t>(right)].before;
            if (s >= 0 && onTheRight[static_cast<size_t>(s)] < 0)
                onTheRight[static_cast<size_t>(s)] = right;
        }
    auto rank = [&](int32_t r) {
        const Region &region = regions_[static_cast<size_t>(r)];
        int priority = region.area < 0                                      ? 4
                       : onTheRight[static_cast<size_t>(region.before)] == r ? 3
                       : region.touchesOld                                    ? 2
                                                                              : 1;
        return std::make_pair(priority, region.area);
    };
    std::vector<int32_t> keeper(static_cast<size_t>(SectorCount), -1);
    for (size_t r = 0; r < regions_.size(); r++)
    {
        int16_t s = regions_[r].before;
        if (s < 0)
            continue;
        int32_t &k = keeper[static_cast<size_t>(s)];
        if (k < 0 || rank(static_cast<int32_t>(r)) > rank(k))
            k = static_cast<int32_t>(r);
    }
    for (size_t r = 0; r < regions_.size() && !full; r++)
    {
        Region &region = regions_[r];
        if (region.before >= 0 && keeper[static_cast<size_t>(region.before)] == static_cast<int32_t>(r))
            region.after = region.before;
        else if (region.before < 0 && (region.area <= 0 || (region.touchesOld && AreaBefore(region.firstOld) > 0)))
            region.after = -1;  // open space round the rooms, or the inside of a pillar
        else if (Room(0, 0, 0, 1))
        {
            AddObject(ObjSectors, region.before);
            region.after = static_cast<int16_t>(SectorCount - 1);
            // A room drawn inside a Sector takes its heights, flats and light, not its
            // special or its tag; a part divided off is a copy of the whole Sector.
            if (region.before >= 0 && !region.touchesOld)
            {
                Sectors[region.after].special = 0;
                Sectors[region.after].tag = 0;
            }
        }
    }
}

// A SideDef with no offsets and no textures, facing a Sector.
int16_t AddBareSideDef(int16_t sector)
{
    AddObject(ObjSideDefs, -1);
    SideDef &sideDef = SideDefs[SideDefCount - 1];
    SetName8(sideDef.upperTexture, "-");
    SetName8(sideDef.lowerTexture, "-");
    SetName8(sideDef.normalTexture, "-");
    sideDef.sector = sector;
    return static_cast<int16_t>(SideDefCount - 1);
}

// A LineDef with a SideDef on each side: two-sided, no middle textures, and the default
// wall texture on the upper part of the side whose ceiling is higher and on the lower part
// of the side whose floor is lower.
void MakeTwoSided(int16_t l)
{
    LineDef &lineDef = LineDefs[l];
    lineDef.flags = static_cast<int16_t>((lineDef.flags & ~1) | 4);
    SideDef &front = SideDefs[lineDef.sideDef1], &back = SideDefs[lineDef.sideDef2];
    SetName8(front.normalTexture, "-");
    SetName8(back.normalTexture, "-");
    if (front.sector < 0 || back.sector < 0)
        return;
    const Sector &f = Sectors[front.sector], &b = Sectors[back.sector];
    if (f.ceilingHeight > b.ceilingHeight)
        SetName8(front.upperTexture, DefaultWallTexture);
    if (b.ceilingHeight > f.ceilingHeight)
        SetName8(back.upperTexture, DefaultWallTexture);
    if (f.floorHeight < b.floorHeight)
        SetName8(front.lowerTexture, DefaultWallTexture);
    if (b.floorHeight < f.floorHeight)
        SetName8(back.lowerTexture, DefaultWallTexture);
}

// The SideDefs of a new piece from the Sectors on its right and left (-1 for empty space).
// A wall between a Sector and empty space faces the Sector with its first side. Between
// two Sectors, a piece of a path from wall to wall keeps the path's way (the part divided
// off on its left), and a piece of a loop faces the new Sector with its first side.
void PathBuilder::SetPieceSides(int16_t l, int16_t right, int16_t left)
{
    LineDef &lineDef = LineDefs[l];
    bool swap = right < 0 || (right >= 0 && left >= 0 && loop_ && left >= sectorsBefore_ && right < sectorsBefore_);
    if (swap)
    {
        std::swap(lineDef.start, lineDef.end);
        std::swap(right, left);
    }
    if (left < 0)
    {
        AddObject(ObjSideDefs, -1);
        SideDefs[SideDefCount - 1].sector = right;
        LineDefs[l].sideDef1 = static_cast<int16_t>(SideDefCount - 1);
        LineDefs[l].flags = 1;
        return;
    }
    int16_t front = AddBareSideDef(right);
    int16_t back = AddBareSideDef(left);
    LineDefs[l].sideDef1 = front;
    LineDefs[l].sideDef2 = back;
    MakeTwoSided(l);
}

// A side of an existing LineDef follows its region into its new Sector; a wall that had
// nothing on that side gets a SideDef there (and becomes two-sided when it has the other).
void PathBuilder::FollowRegion(Half h, const Region &region)
{
    int16_t side = SideOnLeft(h);
    if (region.after == region.before || region.after < 0)
        return;
    if (side >= 0)
    {
        SideDefs[side].sector = region.after;
        return;
    }
    if (!Room(0, 0, 1, 0))
        return;
    LineDef &lineDef = LineDefs[h.lineDef];
    bool other = (h.way == 0 ? lineDef.sideDef1 : lineDef.sideDef2) >= 0;
    int16_t added;
    if (other)
        added = AddBareSideDef(region.after);
    else
    {
        AddObject(ObjSideDefs, -1);
        added = static_cast<int16_t>(SideDefCount - 1);
        SideDefs[added].sector = region.after;
    }
    SideOnLeft(h) = added;
    if (LineDefs[h.lineDef].sideDef1 >= 0 && LineDefs[h.lineDef].sideDef2 >= 0)
        MakeTwoSided(h.lineDef);
    else
        LineDefs[h.lineDef].flags = static_cast<int16_t>(LineDefs[h.lineDef].flags | 1);
}

// LineDefs that stand free inside a region that changed Sector (pillars, rooms that the
// drawing went round) follow it: a side facing the region's old Sector, or empty space,
// whose ray now meets the region's new Sector, takes that Sector.
void PathBuilder::FollowInside()
{
    std::vector<size_t> changed;
    for (size_t r = 0; r < regions_.size(); r++)
        if (regions_[r].after != regions_[r].before && regions_[r].after >= 0 && regions_[r].area > 0)
            changed.push_back(r);
    if (changed.empty())
        return;
    SideIndex index;
    bool indexed = false;
    int16_t lineDefs = LineDefCount;
    for (int16_t l = 0; l < lineDefs && !full; l++)
    {
        if (IsNew(l))
            continue;
        const Vertex &s = Vertexes[LineDefs[l].start], &e = Vertexes[LineDefs[l].end];
        for (int16_t way = 0; way < 2; way++)
        {
            Half h = {l, way};
            if (static_cast<size_t>(2 * l + way) < regionOf_.size() && regionOf_[static_cast<size_t>(2 * l + way)] >= 0)
                continue;
            int16_t sideDef = SideOnLeft(h);
            int16_t now = sideDef >= 0 ? SideDefs[sideDef].sector : -1;
            for (size_t r : changed)
            {
                const Region &region = regions_[r];
                if (region.before != now || std::min(s.x, e.x) < region.xMin || std::max(s.x, e.x) > region.xMax ||
                    std::min(s.y, e.y) < region.yMin || std::max(s.y, e.y) > region.yMax)
                    continue;
                if (!indexed)
                {
                    index = BuildSideIndex();
                    indexed = true;
                }
                if (FindSectorOnSide(l, way == 0 ? SideLeft : SideRight, index) == region.after)
                {
                    FollowRegion(h, region);
                    break;
                }
            }
        }
    }
}

bool PathBuilder::Build(std::vector<int16_t> *made)
{
    BuildPlan();
    if (full)
        return false;
    // Every region beside the path, walked before anything changes.
    for (const PathPiece &piece : pieces_)
        for (int16_t way = 0; way < 2; way++)
            if (RegionOf({piece.lineDef, way}) < 0)
                return false;
    ChooseSectors();
    if (full)
        return false;
    auto sideOf = [&](const PathPiece &piece, int16_t way) {
        return regions_[static_cast<size_t>(regionOf_[static_cast<size_t>(2 * piece.lineDef + way)])].after;
    };
    // A piece with empty space on both sides (between two rooms, through a pillar) bounds
    // nothing: it goes again at the end.
    bool anything = false;
    std::vector<int16_t> dropped;
    for (const Region &region : regions_)
        anything = anything || region.after != region.before;
    for (const PathPiece &piece : pieces_)
        if (IsNew(piece.lineDef))
        {
            if (sideOf(piece, 0) < 0 && sideOf(piece, 1) < 0)
                dropped.push_back(piece.lineDef);
            else
                anything = true;
        }
    if (!anything)
        return false;

    // The old LineDefs first: the walks name sides as they are before the pieces turn.
    for (const Region &region : regions_)
        for (Half h : region.walk)
            if (!IsNew(h.lineDef))
                FollowRegion(h, region);
    for (const PathPiece &piece : pieces_)
    {
        if (!IsNew(piece.lineDef) || std::find(dropped.begin(), dropped.end(), piece.lineDef) != dropped.end() ||
            !Room(0, 0, 2, 0))
            continue;
        SetPieceSides(piece.lineDef, sideOf(piece, 1), sideOf(piece, 0));
        made->push_back(piece.lineDef);
    }
    FollowInside();
    if (!dropped.empty() && !full)
        DropPieces(dropped, made);
    LevelChanged = 1;
    GeometryChanged = 1;
    return !full;
}

// Deletes the pieces that bound nothing, and the vertices of the path that only they used;
// `made` is renumbered to match.
void PathBuilder::DropPieces(const std::vector<int16_t> &dropped, std::vector<int16_t> *made)
{
    SelectionList list = nullptr;
    for (int16_t l : dropped)
        SelectObject(&list, l);
    RemoveObjects(ObjLineDefs, &list);
    for (int16_t &m : *made)
        m = static_cast<int16_t>(m - std::count_if(dropped.begin(), dropped.end(), [m](int16_t l) { return l < m; }));
    std::vector<char> used(static_cast<size_t>(VertexCount), 0);
    for (int16_t l = 0; l < LineDefCount; l++)
        used[static_cast<size_t>(LineDefs[l].start)] = used[static_cast<size_t>(LineDefs[l].end)] = 1;
    for (int16_t v = verticesBefore_; v < VertexCount; v++)
        if (!used[static_cast<size_t>(v)])
            SelectObject(&list, v);
    if (list != nullptr)
        RemoveObjects(ObjVertexes, &list);
}
}  // namespace

DrawTarget FindDrawTarget(int32_t x, int32_t y, int16_t gridX, int16_t gridY, double reach)
{
    double best = reach * reach;
    int16_t nearest = -1;
    for (int16_t v = 0; v < VertexCount; v++)
    {
        double dx = Vertexes[v].x - x, dy = Vertexes[v].y - y;
        if (dx * dx + dy * dy <= best)
        {
            best = dx * dx + dy * dy;
            nearest = v;
        }
    }
    if (nearest >= 0)
        return {TargetVertex, nearest, Vertexes[nearest].x, Vertexes[nearest].y};

    best = reach;
    for (int16_t l = 0; l < LineDefCount; l++)
    {
        DrawCorner a = VertexPoint(LineDefs[l].start), b = VertexPoint(LineDefs[l].end);
        double t;
        if (SamePlace(a, b) || !NearSegmentInterior(x, y, a.x, a.y, b.x, b.y, best, &t))
            continue;
        double dx = a.x + t * (b.x - a.x) - x, dy = a.y + t * (b.y - a.y) - y;
        best = std::sqrt(dx * dx + dy * dy);
        nearest = l;
    }
    if (nearest < 0)
        return {TargetFree, -1, gridX, gridY};

    // The grid point moved onto the LineDef, or the pointer's point where that falls off it.
    DrawCorner a = VertexPoint(LineDefs[nearest].start), b = VertexPoint(LineDefs[nearest].end);
    double dx = b.x - a.x, dy = b.y - a.y, length2 = dx * dx + dy * dy;
    double t = ((gridX - a.x) * dx + (gridY - a.y) * dy) / length2;
    if (t <= 0 || t >= 1)
        t = ((x - a.x) * dx + (y - a.y) * dy) / length2;
    t = std::clamp(t, 0.0, 1.0);
    auto px = static_cast<int16_t>(std::lround(a.x + t * dx)), py = static_cast<int16_t>(std::lround(a.y + t * dy));
    if (px == a.x && py == a.y)
        return {TargetVertex, LineDefs[nearest].start, a.x, a.y};
    if (px == b.x && py == b.y)
        return {TargetVertex, LineDefs[nearest].end, b.x, b.y};
    return {TargetLineDef, nearest, px, py};
}

bool PathSideAllowed(const std::vector<DrawCorner> &corners, DrawCorner next, bool closing)
{
    size_t n = corners.size();
    if (n == 0)
        return true;
    DrawCorner last = corners[n - 1];
    if (SamePlace(last, next) || (closing && n < 3))
        return false;
    for (size_t k = closing ? 1 : 0; k + 1 < n; k++)
        if (SamePlace(corners[k], next))
            return false;
    for (size_t k = 0; k + 1 < n; k++)
    {
        DrawCorner a = corners[k], b = corners[k + 1];
        bool afterLast = k + 2 == n;          // the side that ends at the last corner
        bool atFirst = closing && k == 0;     // the side that starts at the first corner
        if (!afterLast && !atFirst)
        {
            if (SegmentsMeet(a, b, last, next))
                return false;
            continue;
        }
        // A side that shares a corner with the new one may not turn back along it.
        DrawCorner shared = afterLast ? b : a, far = afterLast ? a : b, other = afterLast ? next : last;
        if (Orientation(shared.x, shared.y, far.x, far.y, other.x, other.y) == 0 &&
            (int64_t{far.x} - shared.x) * (int64_t{other.x} - shared.x) +
                    (int64_t{far.y} - shared.y) * (int64_t{other.y} - shared.y) >
                0)
            return false;
    }
    return true;
}

bool PathMeetsLevel(const std::vector<DrawCorner> &corners, bool loop)
{
    for (DrawCorner c : corners)
        if (VertexAt(c.x, c.y) >= 0 || LineDefThrough(c.x, c.y) >= 0)
            return true;
    size_t sides = loop ? corners.size() : corners.size() - 1;
    for (size_t k = 0; k < sides; k++)
    {
        DrawCorner a = corners[k], b = corners[(k + 1) % corners.size()];
        for (int16_t v = 0; v < VertexCount; v++)
        {
            double t;
            if (NearSegmentInterior(Vertexes[v].x, Vertexes[v].y, a.x, a.y, b.x, b.y, OnLineReach, &t))
                return true;
        }
        for (int16_t l = 0; l < LineDefCount; l++)
            if (CrossProperly(a, b, VertexPoint(LineDefs[l].start), VertexPoint(LineDefs[l].end)))
                return true;
    }
    return false;
}

bool BuildDrawnPath(const std::vector<DrawCorner> &corners, bool loop, std::vector<int16_t> *made)
{
    if (corners.size() < (loop ? 3u : 2u))
    {
        Beep();
        return false;
    }
    LevelCopy before = CopyLevel();
    std::vector<int16_t> pieces;
    PathBuilder builder(corners, loop);
    if (builder.Build(&pieces))
    {
        made->insert(made->end(), pieces.begin(), pieces.end());
        return true;
    }
    PutBackLevel(before);
    if (builder.full)
        RefuseWithNotice("Cannot draw this shape", "The level cannot hold so many objects");
    else
        RefuseWithNotice("Cannot draw this shape", "The path does not close any area");
    return false;
}
