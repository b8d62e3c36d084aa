// Rotating and scaling a selection about its centre. Every new position is computed in 32
// bits and checked before anything is stored: a point that would land beyond the map's
// edge, or a LineDef whose two ends would meet, refuses the whole operation, so the level
// is either transformed as a whole or not at all.
#include <cstdio>
#include <vector>

#include "level/level.h"
#include "objects/operations.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
struct Point
{
    int32_t x, y;
};

bool OnTheMap(Point p)
{
    return p.x >= -32768 && p.x <= 32767 && p.y >= -32768 && p.y <= 32767;
}

// The vertices that the listed objects of a kind move, each once, in a fixed order.
std::vector<int16_t> VertexesOf(int16_t kind, SelectionList list)
{
    std::vector<char> taken(static_cast<size_t>(VertexCount), 0);
    std::vector<int16_t> vertexes;
    auto take = [&](int16_t vertex) {
        if (!taken[static_cast<size_t>(vertex)])
        {
            taken[static_cast<size_t>(vertex)] = 1;
            vertexes.push_back(vertex);
        }
    };
    if (kind == ObjVertexes)
        for (SelectionNode *node = list; node != nullptr; node = node->next)
            take(node->objNum);
    else if (kind == ObjLineDefs)
        for (SelectionNode *node = list; node != nullptr; node = node->next)
        {
            take(LineDefs[node->objNum].start);
            take(LineDefs[node->objNum].end);
        }
    else if (kind == ObjSectors)
    {
        std::vector<char> listed(static_cast<size_t>(SectorCount), 0);
        for (SelectionNode *node = list; node != nullptr; node = node->next)
            listed[static_cast<size_t>(node->objNum)] = 1;
        auto facesListed = [&](int16_t sideDef) {
            return sideDef >= 0 && SideDefs[sideDef].sector >= 0 &&
                   listed[static_cast<size_t>(SideDefs[sideDef].sector)];
        };
        for (int16_t i = 0; i < LineDefCount; i++)
            if (facesListed(LineDefs[i].sideDef1) || facesListed(LineDefs[i].sideDef2))
            {
                take(LineDefs[i].start);
                take(LineDefs[i].end);
            }
    }
    return vertexes;
}

// The centre of the points, rounded to the nearest unit.
Point CentreOf(const std::vector<Point> &points)
{
    int64_t n = static_cast<int64_t>(points.size()), sumX = 0, sumY = 0;
    for (Point p : points)
    {
        sumX += p.x;
        sumY += p.y;
    }
    return {static_cast<int32_t>((sumX + n / 2) / n), static_cast<int32_t>((sumY + n / 2) / n)};
}

// Turns and stretches each point about the centre; vertices then go to the nearest point of
// the 8-unit grid, halves upwards.
void Transform(std::vector<Point> &points, double angle, double scale, bool onGrid)
{
    Point centre = CentreOf(points);
    for (Point &p : points)
    {
        int32_t dx = p.x - centre.x, dy = p.y - centre.y;
        RotateAndScaleVector(&dx, &dy, angle, scale);
        p = {centre.x + dx, centre.y + dy};
        if (onGrid)
            p = {(p.x + 4) & -8, (p.y + 4) & -8};
    }
}

// Says why the selection cannot be rotated and scaled.
void Refuse(const char *reason)
{
    RefuseWithNotice("Cannot rotate and scale these objects", reason);
}

// Moves the vertices to their new places, unless one would leave the map or a LineDef
// would shrink to a point.
void PlaceVertexes(const std::vector<int16_t> &vertexes, const std::vector<Point> &points)
{
    std::vector<Point> after(static_cast<size_t>(VertexCount));
    for (int16_t v = 0; v < VertexCount; v++)
        after[static_cast<size_t>(v)] = {Vertexes[v].x, Vertexes[v].y};
    for (size_t i = 0; i < vertexes.size(); i++)
    {
        if (!OnTheMap(points[i]))
        {
            Refuse("Some would go beyond the map's edge (-32768 to 32767)");
            return;
        }
        after[static_cast<size_t>(vertexes[i])] = points[i];
    }
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const Vertex &start = Vertexes[LineDefs[i].start], &end = Vertexes[LineDefs[i].end];
        Point newStart = after[static_cast<size_t>(LineDefs[i].start)];
        Point newEnd = after[static_cast<size_t>(LineDefs[i].end)];
        bool wasPoint = start.x == end.x && start.y == end.y;
        if (!wasPoint && newStart.x == newEnd.x && newStart.y == newEnd.y)
        {
            char reason[80];
            snprintf(reason, sizeof reason, "LineDef #%d would shrink to a single point", i);
            Refuse(reason);
            return;
        }
    }
    for (size_t i = 0; i < vertexes.size(); i++)
    {
        Vertexes[vertexes[i]].x = static_cast<int16_t>(points[i].x);
        Vertexes[vertexes[i]].y = static_cast<int16_t>(points[i].y);
    }
    LevelChanged = 1;
    GeometryChanged = 1;
}
}  // namespace

// A scale of 0 would pile everything onto one point, so it is refused with a beep.
void TransformObjects(int16_t kind, SelectionList list, double angle, double scale)
{
    if (list == nullptr)
        return;
    if (kind != ObjThings && kind != ObjVertexes && kind != ObjLineDefs && kind != ObjSectors)
        return;
    if (scale == 0.0)
    {
        Beep();
        return;
    }
    if (kind == ObjThings)
    {
        std::vector<Point> points;
        for (SelectionNode *node = list; node != nullptr; node = node->next)
            points.push_back({Things[node->objNum].x, Things[node->objNum].y});
        Transform(points, angle, scale, false);
        for (Point p : points)
            if (!OnTheMap(p))
            {
                Refuse("Some would go beyond the map's edge (-32768 to 32767)");
                return;
            }
        size_t i = 0;
        for (SelectionNode *node = list; node != nullptr; node = node->next, i++)
        {
            Things[node->objNum].x = static_cast<int16_t>(points[i].x);
            Things[node->objNum].y = static_cast<int16_t>(points[i].y);
        }
        LevelChanged = 1;
        return;
    }
    std::vector<int16_t> vertexes = VertexesOf(kind, list);
    if (vertexes.empty())
        return;  // Sectors that no LineDef faces have nothing to move
    std::vector<Point> points;
    for (int16_t v : vertexes)
        points.push_back({Vertexes[v].x, Vertexes[v].y});
    Transform(points, angle, scale, true);
    PlaceVertexes(vertexes, points);
}
