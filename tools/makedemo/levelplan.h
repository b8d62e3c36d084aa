// Levels are designed as closed outlines of sectors; the plan turns them into the level's
// records. Every outline is given with its sector on its right-hand side (rooms run
// clockwise, holes in them counter-clockwise), so wherever two outlines run along the
// same stretch in opposite directions a two-sided LineDef joins their sectors, and every
// other stretch becomes a one-sided wall facing into its sector.
#pragma once

#include <string>
#include <vector>

#include "demo.h"

struct MapPoint
{
    int x, y;
    bool operator==(const MapPoint &) const = default;
};

enum class SectorKind
{
    Room,
    Door,  // starts closed; its two-sided lines open it, its one-sided walls are tracks
    Lift,  // lowers to its lowest neighbour; its sides carry its tag
};

struct SectorStyle
{
    int floor = 0;
    int ceiling = 128;
    std::string floorFlat = "FLOOR0_3";
    std::string ceilingFlat = "FLAT18";
    int light = 192;
    int special = 0;
    int tag = 0;
    std::string wall = "GRAY4";   // its one-sided walls
    std::string upper = "GRAY4";  // seen from a neighbour whose ceiling is higher
    std::string lower = "GRAY4";  // seen from a neighbour whose floor is lower
    SectorKind kind = SectorKind::Room;
};

// A special for the LineDef between two points (its ends, either way round).
struct LineMark
{
    MapPoint a, b;
    int type = 0;
    int tag = 0;
    int extraFlags = 0;
    std::string wall;    // replaces the first side's normal texture
    std::string middle;  // a see-through texture on both sides of a two-sided line
};

struct PlanThing
{
    int x, y, angle, type, flags;
};

// Thing flags: present at every skill level; only in multi-player games; deaf.
constexpr int AllSkills = 7;
constexpr int MultiPlayerOnly = 16;
constexpr int Deaf = 8;

struct LevelPlan
{
    std::vector<SectorStyle> sectors;
    std::vector<std::pair<int, std::vector<MapPoint>>> outlines;
    std::vector<LineMark> marks;
    std::vector<PlanThing> things;

    int AddSector(const SectorStyle &style);
    // An outline with the sector on its right.
    void Outline(int sector, const std::vector<MapPoint> &points);
    // A rectangle the sector fills (x1 < x2, y1 < y2).
    void Room(int sector, int x1, int y1, int x2, int y2);
    // A rectangular hole in the sector: a pillar, or where an inner sector sits.
    void Hole(int sector, int x1, int y1, int x2, int y2);
    // A regular polygon, filled by the sector or cut out of it.
    void PolygonRoom(int sector, int cx, int cy, int radius, int sides);
    void PolygonHole(int sector, int cx, int cy, int radius, int sides);
    void Mark(const LineMark &mark);
    void Thing(int x, int y, int angle, int type, int flags = AllSkills);
};

// Lays the plan out as the ten entries of a level. The node, sub-sector, segment,
// reject and block map entries are left empty. A plan whose outlines overlap, or whose
// marks name no LineDef, is a design fault and throws.
std::vector<Lump> WriteLevel(const LevelPlan &plan);

// The levels.
LevelPlan HandmadeLevel(int mission);
LevelPlan RandomLevel(uint32_t seed, int columns, int rows, int theme);
