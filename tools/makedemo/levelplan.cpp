// Turns a level plan into THINGS, LINEDEFS, SIDEDEFS, VERTEXES and SECTORS.
#include "levelplan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

namespace
{

// LineDef flag bits.
constexpr int Impassible = 1;
// Set on every two-sided line; one-sided lines get Impassible instead.
constexpr int TwoSided = 4;
constexpr int LowerUnpegged = 16;

// LineDef types of the ready-made constructions.
constexpr int DoorType = 1;
constexpr int LiftType = 62;
constexpr int LiftFromAboveType = 88;

const char *const SkyFlat = "F_SKY1";

// One SideDef being built: its sector and three texture names, with "-" wherever no texture is
// shown.
struct BuiltSide
{
    int sector;
    std::string upper = "-", lower = "-", normal = "-";
};

// start and end are VertexTable numbers, which get renumbered when written. side2 stays -1 for a
// one-sided line.
struct BuiltLine
{
    int start, end;
    int flags = 0, type = 0, tag = 0;
    int side1 = -1, side2 = -1;  // sector numbers while building
    BuiltSide first, second;
};

std::string Describe(MapPoint p)
{
    return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")";
}

// Vertices by coordinates, and the vertices on each vertical and horizontal line, so
// that an outline's side can be cut wherever another outline's corner lies on it.
struct VertexTable
{
    // points holds each distinct coordinate once, numbered in the order it was first added;
    // numbers maps coordinates back to those numbers.
    std::vector<MapPoint> points;
    std::map<std::pair<int, int>, int> numbers;
    std::map<int, std::vector<int>> byX, byY;

    // A repeated point returns its existing number, so outlines that share a corner share a
    // vertex.
    int Add(MapPoint p)
    {
        auto found = numbers.find({p.x, p.y});
        if (found != numbers.end())
            return found->second;
        int n = static_cast<int>(points.size());
        points.push_back(p);
        numbers[{p.x, p.y}] = n;
        byX[p.x].push_back(n);
        byY[p.y].push_back(n);
        return n;
    }

    // The vertices strictly inside the segment a-b, ordered from a to b.
    std::vector<int> Between(int a, int b) const
    {
        // For an axis-aligned segment, only vertices with the same x or y are checked; any other
        // segment checks every vertex. A candidate counts when its cross product with a-b is zero
        // and its projection lies strictly between 0 and the squared length. For a = (0, 384) and
        // b = (512, 384), vertex (128, 384) projects to 65536, which is under 262144, so it is
        // returned; a and b themselves never are.
        MapPoint pa = points[a], pb = points[b];
        std::vector<int> candidates;
        if (pa.x == pb.x)
            candidates = byX.at(pa.x);
        else if (pa.y == pb.y)
            candidates = byY.at(pa.y);
        else
            for (int i = 0; i < static_cast<int>(points.size()); i++)
                candidates.push_back(i);
        std::vector<std::pair<long, int>> inside;
        long dx = pb.x - pa.x, dy = pb.y - pa.y;
        long length2 = dx * dx + dy * dy;
        for (int v : candidates)
        {
            MapPoint p = points[v];
            long px = p.x - pa.x, py = p.y - pa.y;
            if (px * dy - py * dx != 0)
                continue;
            long along = px * dx + py * dy;
            if (along > 0 && along < length2)
                inside.push_back({along, v});
        }
        std::sort(inside.begin(), inside.end());
        std::vector<int> result;
        for (const auto &pair : inside)
            result.push_back(pair.second);
        return result;
    }
};

}  // namespace

// Sector numbers are indices into sectors, assigned in call order.
int LevelPlan::AddSector(const SectorStyle &style)
{
    sectors.push_back(style);
    return static_cast<int>(sectors.size()) - 1;
}

void LevelPlan::Outline(int sector, const std::vector<MapPoint> &points)
{
    outlines.push_back({sector, points});
}

void LevelPlan::Room(int sector, int x1, int y1, int x2, int y2)
{
    // The corners go up the west side first, which is clockwise when y grows upward, so the sector
    // lies to the right of each side.
    Outline(sector, {{x1, y1}, {x1, y2}, {x2, y2}, {x2, y1}});
}

void LevelPlan::Hole(int sector, int x1, int y1, int x2, int y2)
{
    // The same rectangle in the opposite order to Room. A room drawn over a hole with the same
    // corners runs each side the other way, and WriteLevel pairs the two into two-sided lines.
    Outline(sector, {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

// Corners counter-clockwise from due east, on a grid of 8 units.
static std::vector<MapPoint> PolygonCorners(int cx, int cy, int radius, int sides)
{
    std::vector<MapPoint> corners;
    for (int i = 0; i < sides; i++)
    {
        // Offsets from the centre are snapped to multiples of 8. With radius 48 and 8 sides,
        // corner 1 lies 33.9 units out on each axis, which rounds to 4 * 8 = 32, giving (cx + 32,
        // cy + 32).
        double angle = 2.0 * 3.14159265358979 * i / sides;
        int x = cx + static_cast<int>(std::lround(radius * std::cos(angle) / 8.0)) * 8;
        int y = cy + static_cast<int>(std::lround(radius * std::sin(angle) / 8.0)) * 8;
        corners.push_back({x, y});
    }
    return corners;
}

void LevelPlan::PolygonRoom(int sector, int cx, int cy, int radius, int sides)
{
    std::vector<MapPoint> corners = PolygonCorners(cx, cy, radius, sides);
    // Reversed so the corners run clockwise, like Room's.
    std::reverse(corners.begin(), corners.end());
    Outline(sector, corners);
}

void LevelPlan::PolygonHole(int sector, int cx, int cy, int radius, int sides)
{
    // Left counter-clockwise, like Hole, so a PolygonRoom with the same centre, radius and sides
    // pairs with it.
    Outline(sector, PolygonCorners(cx, cy, radius, sides));
}

void LevelPlan::Mark(const LineMark &mark)
{
    marks.push_back(mark);
}

void LevelPlan::Thing(int x, int y, int angle, int type, int flags)
{
    things.push_back({x, y, angle, type, flags});
}

std::vector<Lump> WriteLevel(const LevelPlan &plan)
{
    VertexTable vertices;
    for (const auto &outline : plan.outlines)
        for (MapPoint p : outline.second)
        {
            // Coordinates must fit a signed 16-bit field; -32768 is refused as well.
            if (p.x < -32767 || p.x > 32767 || p.y < -32767 || p.y > 32767)
                throw std::runtime_error("level point out of range " + Describe(p));
            // All corners are added before any side is cut, so a corner from a later outline still
            // splits an earlier outline's side.
            vertices.Add(p);
        }

    // Every outline side, cut at the corners lying on it, as directed stretches.
    struct Stretch
    {
        int from, to, sector;
    };
    std::vector<Stretch> stretches;
    std::map<std::pair<int, int>, int> stretchAt;
    for (const auto &outline : plan.outlines)
    {
        const std::vector<MapPoint> &points = outline.second;
        for (size_t i = 0; i < points.size(); i++)
        {
            int a = vertices.Add(points[i]), b = vertices.Add(points[(i + 1) % points.size()]);
            // Two consecutive equal corners produce no side.
            if (a == b)
                continue;
            std::vector<int> chain = {a};
            for (int v : vertices.Between(a, b))
                chain.push_back(v);
            chain.push_back(b);
            for (size_t k = 0; k + 1 < chain.size(); k++)
            {
                // The same directed stretch appearing twice means two outlines claim the same side
                // of one edge. Stretches running the other way are the ones that pair up below.
                if (stretchAt.count({chain[k], chain[k + 1]}) != 0)
                    throw std::runtime_error("outlines overlap from " + Describe(vertices.points[chain[k]]) + " to " +
                                             Describe(vertices.points[chain[k + 1]]));
                stretchAt[{chain[k], chain[k + 1]}] = static_cast<int>(stretches.size());
                stretches.push_back({chain[k], chain[k + 1], outline.first});
            }
        }
    }

    // Stretches running both ways make two-sided lines; the others are walls.
    std::vector<BuiltLine> lines;
    std::vector<bool> taken(stretches.size(), false);
    // Each stretch not yet taken becomes a line, with its own sector on the first side. Its
    // reverse, if present, supplies the second side and is marked taken so it is skipped later.
    for (size_t i = 0; i < stretches.size(); i++)
    {
        if (taken[i])
            continue;
        taken[i] = true;
        BuiltLine line;
        line.start = stretches[i].from;
        line.end = stretches[i].to;
        line.side1 = stretches[i].sector;
        auto back = stretchAt.find({stretches[i].to, stretches[i].from});
        if (back != stretchAt.end())
        {
            taken[static_cast<size_t>(back->second)] = true;
            line.side2 = stretches[static_cast<size_t>(back->second)].sector;
            // A sector meeting itself across a line is refused.
            if (line.side2 == line.side1)
                throw std::runtime_error("a sector on both sides at " + Describe(vertices.points[line.start]));
        }
        lines.push_back(line);
    }

    for (BuiltLine &line : lines)
    {
        // Unpaired stretches become walls: impassable, with the sector's wall texture as the
        // middle texture.
        if (line.side2 < 0)
        {
            const SectorStyle &s = plan.sectors[static_cast<size_t>(line.side1)];
            line.flags = Impassible;
            line.first.sector = line.side1;
            line.first.normal = s.wall;
            if (s.kind == SectorKind::Door)
                line.flags |= LowerUnpegged;  // door tracks stay put while the door moves
            continue;
        }
        // A door's or lift's lines have their first side outside it, as the editor's
        // own door and lift constructions leave them.
        auto kindOf = [&](int sector) { return plan.sectors[static_cast<size_t>(sector)].kind; };
        // This swap puts the plain room on the first side whenever the line has a door or lift
        // first and a room second.
        if (kindOf(line.side1) != SectorKind::Room && kindOf(line.side2) == SectorKind::Room)
        {
            std::swap(line.start, line.end);
            std::swap(line.side1, line.side2);
        }
        const SectorStyle &outer = plan.sectors[static_cast<size_t>(line.side1)];
        const SectorStyle &inner = plan.sectors[static_cast<size_t>(line.side2)];
        line.flags = TwoSided;
        if (inner.kind == SectorKind::Door)
            line.type = DoorType;
        else if (inner.kind == SectorKind::Lift)
        {
            line.tag = inner.tag;
            line.type = LiftType;
            // The lift floor is not above its neighbour's, so the neighbour is the high side. In
            // Hangar, the lift at 128 against the hall's 0 keeps LiftType with the hall first;
            // against the ledge's 128 it becomes LiftFromAboveType and is flipped so the lift is
            // first. outer and inner still name the sectors as they were before this swap.
            if (inner.floor <= outer.floor)
            {
                // From the high side the lift is ridden down: that line faces the lift.
                line.type = LiftFromAboveType;
                std::swap(line.start, line.end);
                std::swap(line.side1, line.side2);
            }
        }
        // Each side shows the other sector's upper texture where its own ceiling is higher, unless
        // both ceilings are sky. It shows the other sector's lower texture where its own floor is
        // lower. So a hall at floor 0 next to a step at 16 shows the step's lower texture on the
        // hall's side.
        for (int side = 0; side < 2; side++)
        {
            int own = side == 0 ? line.side1 : line.side2;
            int other = side == 0 ? line.side2 : line.side1;
            const SectorStyle &s = plan.sectors[static_cast<size_t>(own)];
            const SectorStyle &o = plan.sectors[static_cast<size_t>(other)];
            BuiltSide &built = side == 0 ? line.first : line.second;
            built.sector = own;
            bool bothSky = s.ceilingFlat == SkyFlat && o.ceilingFlat == SkyFlat;
            if (s.ceiling > o.ceiling && !bothSky)
                built.upper = o.upper;
            if (s.floor < o.floor)
                built.lower = o.lower;
        }
    }

    // A mark must name both ends of one finished line, in either order. If its ends are not the
    // two ends of a single line, for example when they span two cut stretches, it throws.
    for (const LineMark &mark : plan.marks)
    {
        auto a = vertices.numbers.find({mark.a.x, mark.a.y});
        auto b = vertices.numbers.find({mark.b.x, mark.b.y});
        BuiltLine *found = nullptr;
        if (a != vertices.numbers.end() && b != vertices.numbers.end())
            for (BuiltLine &line : lines)
                if ((line.start == a->second && line.end == b->second) ||
                    (line.start == b->second && line.end == a->second))
                    found = &line;
        if (found == nullptr)
            throw std::runtime_error("no LineDef from " + Describe(mark.a) + " to " + Describe(mark.b));
        found->type = mark.type;
        found->tag = mark.tag;
        found->flags |= mark.extraFlags;
        // wall replaces only the first side's middle texture. middle is applied after it and
        // replaces both sides', so middle wins over wall.
        if (!mark.wall.empty())
            found->first.normal = mark.wall;
        if (!mark.middle.empty())
        {
            found->first.normal = mark.middle;
            if (found->side2 >= 0)
                found->second.normal = mark.middle;
        }
    }

    // Vertices in the order the lines first use them; sectors as planned.
    std::vector<int> newNumber(vertices.points.size(), -1);
    std::vector<MapPoint> usedPoints;
    auto renumber = [&](int v) {
        if (newNumber[static_cast<size_t>(v)] < 0)
        {
            newNumber[static_cast<size_t>(v)] = static_cast<int>(usedPoints.size());
            usedPoints.push_back(vertices.points[static_cast<size_t>(v)]);
        }
        return newNumber[static_cast<size_t>(v)];
    };
    std::vector<bool> sectorUsed(plan.sectors.size(), false);

    std::vector<uint8_t> linedefs, sidedefs;
    int sideCount = 0;
    // SideDefs are numbered in write order: each line's first side, then its second. Their offsets
    // are written as 0.
    auto writeSide = [&](const BuiltSide &side) {
        PutInt16(sidedefs, 0);
        PutInt16(sidedefs, 0);
        PutName8(sidedefs, side.upper);
        PutName8(sidedefs, side.lower);
        PutName8(sidedefs, side.normal);
        PutInt16(sidedefs, side.sector);
        // Recording which sectors got a side lets the check below throw for a sector that no line
        // reached.
        sectorUsed[static_cast<size_t>(side.sector)] = true;
        return sideCount++;
    };
    for (const BuiltLine &line : lines)
    {
        PutInt16(linedefs, renumber(line.start));
        PutInt16(linedefs, renumber(line.end));
        PutInt16(linedefs, line.flags);
        PutInt16(linedefs, line.type);
        PutInt16(linedefs, line.tag);
        PutInt16(linedefs, writeSide(line.first));
        PutInt16(linedefs, line.side2 >= 0 ? writeSide(line.second) : -1);
    }
    // This check comes after writing; any count above 32767 would not fit the signed 16-bit index
    // fields.
    if (lines.size() > 32767 || sideCount > 32767)
        throw std::runtime_error("level too large");
    for (size_t s = 0; s < plan.sectors.size(); s++)
        if (!sectorUsed[s])
            throw std::runtime_error("sector " + std::to_string(s) + " has no sides");

    std::vector<uint8_t> things, vertexes, sectors;
    for (const PlanThing &t : plan.things)
        for (int field : {t.x, t.y, t.angle, t.type, t.flags})
            PutInt16(things, field);
    for (MapPoint p : usedPoints)
    {
        PutInt16(vertexes, p.x);
        PutInt16(vertexes, p.y);
    }
    for (const SectorStyle &s : plan.sectors)
    {
        PutInt16(sectors, s.floor);
        PutInt16(sectors, s.ceiling);
        PutName8(sectors, s.floorFlat);
        PutName8(sectors, s.ceilingFlat);
        PutInt16(sectors, s.light);
        PutInt16(sectors, s.special);
        PutInt16(sectors, s.tag);
    }
    // SEGS, SSECTORS, NODES, REJECT and BLOCKMAP are left empty here, for BuildLevelData to
    // rebuild.
    return {{"THINGS", things},   {"LINEDEFS", linedefs}, {"SIDEDEFS", sidedefs}, {"VERTEXES", vertexes},
            {"SEGS", {}},         {"SSECTORS", {}},       {"NODES", {}},          {"SECTORS", sectors},
            {"REJECT", {}},       {"BLOCKMAP", {}}};
}
