// Generated levels for the node builder's benchmark and tests: grids of sectors, rooms
// joined by openings, random polygons, random crossing walls and degenerate input. Only
// the geometry matters to the builder: vertices and LineDefs with the sides they have.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "../random/seeded_random.h"
#include "level/level.h"
#include "level/load.h"

struct GenLine
{
    int16_t start, end;
    bool front = true;
    bool back = false;
};

struct GenLevel
{
    std::vector<std::pair<int16_t, int16_t>> vertices;
    std::vector<GenLine> lines;

    int16_t AddVertex(int x, int y)
    {
        vertices.push_back({static_cast<int16_t>(std::clamp(x, -32768, 32767)),
                            static_cast<int16_t>(std::clamp(y, -32768, 32767))});
        return static_cast<int16_t>(vertices.size() - 1);
    }
    void AddLine(int16_t a, int16_t b, bool front = true, bool back = false) { lines.push_back({a, b, front, back}); }
};

// The generators spread the seed over the whole state first, so that neighbouring seeds
// give unrelated levels.
struct GenRandom : SeededRandom
{
    explicit GenRandom(uint32_t seed) : SeededRandom(seed * 2654435761u + 0x9E3779B9u) {}
};

// An array of zeroed records held as the editor holds its arrays: malloc'ed, nullptr when empty.
template <typename Record>
inline Record *ZeroedRecords(size_t count)
{
    return count == 0 ? nullptr : static_cast<Record *>(calloc(count, sizeof(Record)));
}

// Replaces the level arrays by a generated level: its vertices, its LineDefs with a SideDef
// for each side they have, and the one Sector every SideDef faces. Empty arrays stay nullptr,
// as the editor holds them.
inline void SetLevelArrays(const GenLevel &level)
{
    FreeLevel();
    VertexCount = static_cast<int16_t>(level.vertices.size());
    Vertexes = ZeroedRecords<Vertex>(level.vertices.size());
    for (size_t n = 0; n < level.vertices.size(); n++)
        Vertexes[n] = {level.vertices[n].first, level.vertices[n].second};
    size_t sides = 0;
    for (const GenLine &line : level.lines)
        sides += line.front + line.back;
    SideDefs = ZeroedRecords<SideDef>(sides);
    SideDefCount = static_cast<int16_t>(sides);
    LineDefCount = static_cast<int16_t>(level.lines.size());
    LineDefs = ZeroedRecords<LineDef>(level.lines.size());
    int16_t side = 0;
    for (size_t n = 0; n < level.lines.size(); n++)
    {
        const GenLine &line = level.lines[n];
        LineDefs[n] = {line.start, line.end, 1, 0, 0, -1, -1};
        if (line.front)
            LineDefs[n].sideDef1 = side++;
        if (line.back)
            LineDefs[n].sideDef2 = side++;
    }
    Sectors = ZeroedRecords<Sector>(1);
    SectorCount = 1;
}

// A grid of square sectors whose corners are moved by up to `jitter` units: the inner
// lines are two-sided, the border one-sided. About 2 * columns * rows LineDefs.
inline GenLevel GridOfSectors(uint32_t seed, int columns, int rows, int cell, int jitter)
{
    GenRandom random(seed);
    GenLevel level;
    auto corner = [&](int c, int r) { return static_cast<int16_t>(r * (columns + 1) + c); };
    for (int r = 0; r <= rows; r++)
        for (int c = 0; c <= columns; c++)
            level.AddVertex(c * cell + random.Range(-jitter, jitter), r * cell + random.Range(-jitter, jitter));
    for (int r = 0; r <= rows; r++)
        for (int c = 0; c < columns; c++)  // horizontal lines, running west to east
            level.AddLine(corner(c, r), corner(c + 1, r), r > 0, r < rows);
    for (int c = 0; c <= columns; c++)
        for (int r = 0; r < rows; r++)  // vertical lines, running south to north
            level.AddLine(corner(c, r), corner(c, r + 1), c < columns, c > 0);
    return level;
}

// Rooms on a grid, each with some corners cut diagonally and pillars, joined to their
// east and north neighbours by short two-sided openings. About 14 LineDefs per room.
inline GenLevel RoomsAndOpenings(uint32_t seed, int columns, int rows)
{
    GenRandom random(seed);
    GenLevel level;
    const int cell = 512, wall = 32, gap = 96;
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < columns; c++)
        {
            int x0 = c * cell, y0 = r * cell, x1 = x0 + cell - wall, y1 = y0 + cell - wall;
            int cut = random.Chance(50) ? random.Range(16, 96) : 0;
            int mid = (x0 + x1) / 2, midY = (y0 + y1) / 2;
            // The outline, clockwise, with openings in the east and north walls.
            std::vector<std::pair<int, int>> outline = {{x0, y0 + cut}, {x0, y1}};
            bool north = r + 1 < rows, east = c + 1 < columns;
            if (north)
                outline.insert(outline.end(), {{mid - gap / 2, y1}, {mid + gap / 2, y1}});
            outline.insert(outline.end(), {{x1 - cut, y1}, {x1, y1 - cut}});
            if (east)
                outline.insert(outline.end(), {{x1, midY + gap / 2}, {x1, midY - gap / 2}});
            outline.insert(outline.end(), {{x1, y0}, {x0 + cut, y0}});
            int first = static_cast<int>(level.vertices.size());
            for (auto [x, y] : outline)
                level.AddVertex(x, y);
            int n = static_cast<int>(outline.size());
            for (int k = 0; k < n; k++)
            {
                int16_t a = static_cast<int16_t>(first + k), b = static_cast<int16_t>(first + (k + 1) % n);
                bool opening = (north && k == 2) || (east && k == (north ? 6 : 4));
                if (!opening && (outline[k] != outline[(k + 1) % n]))
                    level.AddLine(a, b);
            }
            // The openings are short corridors to the neighbours: two-sided lines across them.
            if (north)
            {
                int16_t a = level.AddVertex(mid - gap / 2, y1), b = level.AddVertex(mid + gap / 2, y1);
                int16_t c2 = level.AddVertex(mid - gap / 2, y1 + wall), d = level.AddVertex(mid + gap / 2, y1 + wall);
                level.AddLine(a, b, true, true);
                level.AddLine(a, c2);
                level.AddLine(d, b);
            }
            if (east)
            {
                int16_t a = level.AddVertex(x1, midY + gap / 2), b = level.AddVertex(x1, midY - gap / 2);
                int16_t c2 = level.AddVertex(x1 + wall, midY + gap / 2), d = level.AddVertex(x1 + wall, midY - gap / 2);
                level.AddLine(a, b, true, true);
                level.AddLine(a, c2);
                level.AddLine(d, b);
            }
            if (random.Chance(40))  // a pillar, counter-clockwise
            {
                int px = mid + random.Range(-100, 100), py = midY + random.Range(-100, 100), s = random.Range(8, 40);
                int16_t p0 = level.AddVertex(px - s, py - s), p1 = level.AddVertex(px + s, py - s);
                int16_t p2 = level.AddVertex(px + s, py + s), p3 = level.AddVertex(px - s, py + s);
                level.AddLine(p0, p1);
                level.AddLine(p1, p2);
                level.AddLine(p2, p3);
                level.AddLine(p3, p0);
            }
        }
    return level;
}

// Star-shaped polygons of random size at random places (they may overlap), some of their
// sides two-sided.
inline GenLevel RandomPolygons(uint32_t seed, int count, int spread)
{
    GenRandom random(seed);
    GenLevel level;
    for (int p = 0; p < count; p++)
    {
        int cx = random.Range(-spread, spread), cy = random.Range(-spread, spread);
        int sides = random.Range(3, 12);
        int first = static_cast<int>(level.vertices.size());
        for (int k = 0; k < sides; k++)
        {
            // Angles in order around the centre, radii at random: a star-shaped outline.
            static const int cosTable[12] = {1000, 866, 500, 0, -500, -866, -1000, -866, -500, 0, 500, 866};
            int slot = k * 12 / sides;
            int radius = random.Range(20, 400);
            level.AddVertex(cx + cosTable[slot] * radius / 1000, cy + cosTable[(slot + 9) % 12] * radius / 1000);
        }
        for (int k = 0; k < sides; k++)
            level.AddLine(static_cast<int16_t>(first + k), static_cast<int16_t>(first + (k + 1) % sides), true,
                          random.Chance(20));
    }
    return level;
}

// Walls anywhere in a square of the given half size, crossing each other freely.
inline GenLevel RandomWalls(uint32_t seed, int count, int spread)
{
    GenRandom random(seed);
    GenLevel level;
    for (int n = 0; n < count; n++)
    {
        int16_t a = level.AddVertex(random.Range(-spread, spread), random.Range(-spread, spread));
        int16_t b = level.AddVertex(random.Range(-spread, spread), random.Range(-spread, spread));
        bool back = random.Chance(40);
        level.AddLine(a, b, !back || random.Chance(50), back);
    }
    return level;
}

// Walls along a few shared lines (rows, columns and one diagonal), both ways round, with
// short walls crossing those lines close to the ends of the walls on them: the candidates
// of one line then differ only in which crossings they refuse.
inline GenLevel CollinearRows(uint32_t seed, int count)
{
    GenRandom random(seed);
    GenLevel level;
    for (int n = 0; n < count; n++)
    {
        int row = random.Range(-2, 2) * 64, from = random.Range(-40, 40) * 8, length = random.Range(2, 12) * 8;
        int kind = random.Range(0, 2);
        auto place = [&](int along, int across) {
            if (kind == 0)
                return level.AddVertex(along, row + across);  // a row y = row
            if (kind == 1)
                return level.AddVertex(row + across, along);  // a column x = row
            return level.AddVertex(along + across, along - across + row);  // a diagonal
        };
        int16_t a = place(from, 0), b = place(from + length, 0);
        if (random.Chance(50))
            std::swap(a, b);
        level.AddLine(a, b, true, random.Chance(30));
        // A short wall across the line near one end of this wall.
        int at = (random.Chance(50) ? from : from + length) + random.Range(-10, 10);
        level.AddLine(place(at, -random.Range(9, 30)), place(at + random.Range(-3, 3), random.Range(9, 30)),
                      true, random.Chance(30));
    }
    return level;
}

// Input no editor should make but a level may hold: zero-length lines, lines repeated
// and reversed over the same vertices, overlapping collinear lines, vertices at both ends
// of the 16-bit range, and vertices that share a position.
inline GenLevel DegenerateLevel(uint32_t seed, int count)
{
    GenRandom random(seed);
    GenLevel level;
    const int extremes[] = {-32768, -32767, -32760, 0, 32760, 32767};
    for (int n = 0; n < count; n++)
    {
        int kind = random.Range(0, 5);
        auto point = [&]() {
            if (random.Chance(30))
                return level.AddVertex(extremes[random.Range(0, 5)], extremes[random.Range(0, 5)]);
            if (!level.vertices.empty() && random.Chance(30))  // an existing vertex again
                return static_cast<int16_t>(random.Range(0, static_cast<int>(level.vertices.size()) - 1));
            return level.AddVertex(random.Range(-300, 300) * 8, random.Range(-300, 300) * 8);
        };
        int16_t a = point(), b = point();
        switch (kind)
        {
        case 0:  // zero length
            level.AddLine(a, a, true, random.Chance(50));
            break;
        case 1:  // the same line twice, the second time reversed
            level.AddLine(a, b, true, random.Chance(50));
            level.AddLine(b, a, true, random.Chance(50));
            break;
        case 2:  // a collinear line overlapping the first
        {
            auto [ax, ay] = level.vertices[a];
            auto [bx, by] = level.vertices[b];
            int16_t c = level.AddVertex((ax + bx) / 2, (ay + by) / 2);
            level.AddLine(a, b);
            level.AddLine(c, b, random.Chance(50), true);
            break;
        }
        case 3:  // two vertices at one place
        {
            auto [ax, ay] = level.vertices[a];
            int16_t c = level.AddVertex(ax, ay);
            level.AddLine(a, c);
            level.AddLine(c, b, true, random.Chance(50));
            break;
        }
        default:
            level.AddLine(a, b, random.Chance(80), random.Chance(40));
            break;
        }
    }
    return level;
}
