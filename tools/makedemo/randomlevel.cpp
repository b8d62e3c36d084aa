// Generated levels: a grid of rooms joined by corridors (some with doors, some with
// stairs), rooms furnished with pillars, platforms, pits, stepped daises, lifts and
// pools of light, and things placed where there is room for them. The same seed always
// gives the same level.
#include <algorithm>
#include <cstdlib>

#include "levelplan.h"

namespace
{

// Each room is laid out inside its own 512-unit square of the grid.
constexpr int CellSize = 512;
// Room features keep this far from the room's walls, leaving a ring free for things,
// corner pillars and the passages in and out.
constexpr int FeatureInset = 96;
// Every floor height chosen here is a multiple of this, so stairs divide a rise exactly.
constexpr int StepHeight = 16;

struct Theme
{
    std::vector<std::string> walls, floors, ceilings, liquids;
    std::string corridorWall, step, stepFlat;
    // The percentage chance that a room gets a sky ceiling.
    int skyPercent;
};

const Theme Themes[3] = {
    {{"GRAY4", "GRAY1", "TECH1", "METAL1", "PANEL1", "COMPUTE1", "GRAY5", "TECHLITE"},
     {"FLOOR0_3", "FLOOR4_8", "FLOOR0_1", "FLAT14", "FLOOR5_1"},
     {"FLAT18", "CEIL1_1", "CEIL5_1", "TLITE6_4"},
     {"NUKAGE1", "NUKAGE2", "NUKAGE3"},
     "GRAY2", "STEP2", "STEP2", 10},
    {{"BRICK1", "BRICK2", "ICKWALL2", "STONE1", "WOOD1", "WOOD3", "BRICKLIT", "ICKWALL3"},
     {"FLOOR0_1", "FLOOR1_1", "CARPET1", "CARPET2", "WOODFL1", "FLAT5"},
     {"CEIL3_5", "FLAT18", "CEIL1_1"},
     {"WATER1", "NUKAGE1"},
     "BRICK2", "STEP1", "STEP1", 30},
    {{"ROCK1", "ROCK2", "CAVE1", "SKIN1", "MARBLE1", "MARBLE2", "STONE2", "PIPES1"},
     {"DIRT1", "ROCKS1", "GRASS2", "MRBLFL1", "HEXTILE1", "FLAT20"},
     {"FLAT1", "CEIL5_1", "ROCKS1"},
     {"LAVA1", "BLOOD1"},
     "ROCK2", "STEP1", "STEP1", 40},
};

// Damage specials of the liquids.
int LiquidSpecial(const std::string &flat)
{
    // rfind with position 0 tests for a prefix, so all three NUKAGE flats return 7.
    if (flat.rfind("NUKAGE", 0) == 0)
        return 7;
    if (flat == "LAVA1")
        return 16;
    if (flat == "BLOOD1")
        return 5;
    return 0;
}

struct Cell
{
    int x1, y1, x2, y2;
    int sector;
    SectorStyle style;
    // A room's rectangle, its sector index, its style and the spots where things can go.
    std::vector<MapPoint> spots;  // free places for things
};

struct Generator
{
    LevelPlan plan;
    DemoRandom rng;
    const Theme &theme;
    int columns, rows;
    std::vector<Cell> cells;
    // The next tag to hand out. Tags start at 1 and each lift takes a new one.
    int nextTag = 1;

    // The theme number wraps, so theme 3 uses the first theme again.
    Generator(uint32_t seed, int c, int r, int t) : rng(seed), theme(Themes[t % 3]), columns(c), rows(r) {}

    template <typename T>
    const T &Pick(const std::vector<T> &list)
    {
        // Each call draws from the shared generator, so adding or removing any Pick shifts every
        // later choice for that seed.
        return list[static_cast<size_t>(rng.Range(0, static_cast<int>(list.size()) - 1))];
    }

    void MakeRooms()
    {
        // The grid is centred on the origin; for example, 3 columns give ox = -768.
        int ox = -columns * CellSize / 2, oy = -rows * CellSize / 2;
        for (int row = 0; row < rows; row++)
            for (int col = 0; col < columns; col++)
            {
                Cell cell;
                int cx = ox + col * CellSize, cy = oy + row * CellSize;
                // Each wall is inset 48 to 144 units in steps of 16, so a room is 224 to 416 units
                // across. Neighbouring rooms sit 96 to 288 apart, and a passage fills the gap.
                cell.x1 = cx + rng.Range(3, 9) * 16;
                cell.x2 = cx + CellSize - rng.Range(3, 9) * 16;
                cell.y1 = cy + rng.Range(3, 9) * 16;
                cell.y2 = cy + CellSize - rng.Range(3, 9) * 16;
                SectorStyle &s = cell.style;
                // Floors run from -16 to 48, and ceilings sit 128 to 256 above the floor.
                s.floor = rng.Range(-1, 3) * StepHeight;
                s.ceiling = s.floor + rng.Range(8, 16) * 16;
                s.floorFlat = Pick(theme.floors);
                s.ceilingFlat = Pick(theme.ceilings);
                if (rng.Chance(theme.skyPercent))
                {
                    s.ceilingFlat = "F_SKY1";
                    s.ceiling = s.floor + 256;
                }
                s.light = rng.Range(8, 15) * 16;
                s.wall = s.upper = s.lower = Pick(theme.walls);
                cells.push_back(cell);
            }
    }

    // A spanning tree of the grid by a random walk, plus a few extra passages for loops.
    std::vector<std::pair<int, int>> Connections()
    {
        std::vector<std::pair<int, int>> joined;
        std::vector<bool> visited(cells.size(), false);
        // A depth-first walk from room 0 reaches every room once, so the tree joins all rooms with
        // one fewer passage than there are rooms.
        std::vector<int> stack = {0};
        visited[0] = true;
        while (!stack.empty())
        {
            int here = stack.back();
            int col = here % columns, row = here / columns;
            std::vector<int> next;
            if (col > 0 && !visited[static_cast<size_t>(here - 1)])
                next.push_back(here - 1);
            if (col + 1 < columns && !visited[static_cast<size_t>(here + 1)])
                next.push_back(here + 1);
            if (row > 0 && !visited[static_cast<size_t>(here - columns)])
                next.push_back(here - columns);
            if (row + 1 < rows && !visited[static_cast<size_t>(here + columns)])
                next.push_back(here + columns);
            if (next.empty())
            {
                stack.pop_back();
                continue;
            }
            int there = Pick(next);
            visited[static_cast<size_t>(there)] = true;
            // Pairs are stored with the lower index first. The duplicate check below and Connect's
            // choice of from and to both depend on this.
            joined.push_back({std::min(here, there), std::max(here, there)});
            stack.push_back(there);
        }
        for (int i = 0; i < static_cast<int>(cells.size()); i++)
            for (int j : {i + 1, i + columns})
            {
                // i + 1 is a neighbour only when i is not in the last column, and i + columns only
                // when that room exists.
                bool neighbour = (j == i + 1 && (i + 1) % columns != 0) || (j == i + columns && j < static_cast<int>(cells.size()));
                if (neighbour && std::find(joined.begin(), joined.end(), std::make_pair(i, j)) == joined.end() &&
                    rng.Chance(15))
                    joined.push_back({i, j});
            }
        return joined;
    }

    // A rectangle along a passage: `along` runs from room a towards room b.
    void PassageRect(int sector, bool eastward, int t1, int t2, int c1, int c2)
    {
        if (eastward)
            plan.Room(sector, t1, c1, t2, c2);
        else
            plan.Room(sector, c1, t1, c2, t2);
    }

    void Connect(int ia, int ib)
    {
        const Cell &a = cells[static_cast<size_t>(ia)];
        const Cell &b = cells[static_cast<size_t>(ib)];
        bool eastward = ib == ia + 1;
        // The passage runs from the far wall of a to the near wall of b.
        int from = eastward ? a.x2 : a.y2, to = eastward ? b.x1 : b.y1;
        // lo to hi is where the two rooms' sides overlap across the passage. The passage is 64 to
        // 128 wide, narrowed to leave at least 16 on each side, and placed on a 16-unit grid.
        int lo = eastward ? std::max(a.y1, b.y1) : std::max(a.x1, b.x1);
        int hi = eastward ? std::min(a.y2, b.y2) : std::min(a.x2, b.x2);
        int width = std::min(rng.Range(4, 8) * 16, hi - lo - 32);
        int c1 = lo + 16 + rng.Range(0, (hi - lo - 32 - width) / 16) * 16, c2 = c1 + width;

        SectorStyle base;
        base.floor = a.style.floor;
        // The ceiling sits 112 above the higher of the two floors.
        base.ceiling = std::max(a.style.floor, b.style.floor) + 112;
        base.floorFlat = Pick(theme.floors);
        base.ceilingFlat = Pick(theme.ceilings);
        base.light = std::min(a.style.light, b.style.light);
        base.wall = base.upper = base.lower = theme.corridorWall;

        int rise = b.style.floor - a.style.floor;
        if (rise != 0)
        {
            // One step sector per 16 units of rise. Step p stands at a's floor plus (p + 1) steps,
            // so the last one meets b's floor.
            int steps = std::abs(rise) / StepHeight;
            for (int p = 0; p < steps; p++)
            {
                SectorStyle step = base;
                step.floor = a.style.floor + (rise > 0 ? 1 : -1) * StepHeight * (p + 1);
                step.floorFlat = theme.stepFlat;
                step.lower = theme.step;
                // Each step takes an equal share of the gap, rounded down to 8, and the last runs
                // to the far wall so no sliver is left. For example, from 300 to 500 in two steps
                // gives 300 to 396 and 396 to 500.
                int t1 = from + (to - from) * p / steps / 8 * 8;
                int t2 = p + 1 == steps ? to : from + (to - from) * (p + 1) / steps / 8 * 8;
                PassageRect(plan.AddSector(step), eastward, t1, t2, c1, c2);
            }
            return;
        }
        if (rng.Chance(40))
        {
            // A door 16 thick near the middle of the gap. For example, from 300 to 396 gives (96 -
            // 16) / 2 = 40, so the door runs from 340 to 356.
            int door1 = from + (to - from - 16) / 2 / 8 * 8, door2 = door1 + 16;
            SectorStyle door = base;
            // A ceiling equal to its floor makes the door start closed.
            door.ceiling = door.floor;
            door.wall = "DOORTRAK";
            door.upper = rng.Chance(50) ? "BIGDOOR2" : "BIGDOOR3";
            door.kind = SectorKind::Door;
            // The passage is split into three sectors: the approach, the door, and the far side.
            PassageRect(plan.AddSector(base), eastward, from, door1, c1, c2);
            PassageRect(plan.AddSector(door), eastward, door1, door2, c1, c2);
            PassageRect(plan.AddSector(base), eastward, door2, to, c1, c2);
            return;
        }
        PassageRect(plan.AddSector(base), eastward, from, to, c1, c2);
    }

    SectorStyle Inner(const Cell &cell)
    {
        SectorStyle s = cell.style;
        s.floorFlat = Pick(theme.floors);
        return s;
    }

    // Furnishes a room; returns whether its centre is still free for a thing.
    bool Furnish(Cell &cell, bool exitRoom)
    {
        // The centre is rounded to a multiple of 8 by truncation, so negative centres round
        // towards zero; for example, -100 becomes -96.
        int cx = (cell.x1 + cell.x2) / 2 / 8 * 8, cy = (cell.y1 + cell.y2) / 2 / 8 * 8;
        if (exitRoom)
        {
            // The exit room gets a 32-unit square pillar, and the mark names its west edge as the
            // line carrying the switch.
            plan.Hole(cell.sector, cx - 16, cy - 16, cx + 16, cy + 16);
            plan.Mark({{cx - 16, cy + 16}, {cx - 16, cy - 16}, 11, 0, 0, "SW1GRAY", ""});
            return false;
        }
        int ix1 = cell.x1 + FeatureInset, ix2 = cell.x2 - FeatureInset;
        int iy1 = cell.y1 + FeatureInset, iy2 = cell.y2 - FeatureInset;
        // Too small for features inside the ring, so the room stays plain and its centre stays
        // free.
        if (ix2 - ix1 < 64 || iy2 - iy1 < 64)
            return true;
        if (rng.Chance(40))
            for (int corner = 0; corner < 4; corner++)
            {
                if (!rng.Chance(70))
                    continue;
                // Corner pillars of 32 or 48 units sit 24 in from the walls, inside the ring that
                // FeatureInset keeps free.
                int size = rng.Chance(50) ? 32 : 48;
                int px = corner % 2 ? cell.x2 - 24 - size : cell.x1 + 24;
                int py = corner / 2 ? cell.y2 - 24 - size : cell.y1 + 24;
                plan.Hole(cell.sector, px, py, px + size, py + size);
            }
        int room = cell.sector;
        int height = cell.style.ceiling - cell.style.floor;
        // A roll of 0, or the lift case when it does not fit, falls through to default and leaves
        // the room plain.
        switch (rng.Range(0, 6))
        {
        case 1:  // a platform, perhaps around a column
        {
            SectorStyle s = Inner(cell);
            // The platform stands 16 or 24 above the room floor.
            s.floor += rng.Chance(50) ? 16 : 24;
            int platform = plan.AddSector(s);
            plan.Hole(room, ix1, iy1, ix2, iy2);
            plan.Room(platform, ix1, iy1, ix2, iy2);
            // Only an inner area of at least 160 by 160 gets an octagonal column of radius 32;
            // otherwise a thing stands at the centre.
            if (ix2 - ix1 >= 160 && iy2 - iy1 >= 160)
            {
                plan.PolygonHole(platform, cx, cy, 32, 8);
                return false;
            }
            plan.Thing(cx, cy, 0, Pick(std::vector<int>{2012, 2018, 2046, 2048}));
            return false;
        }
        case 2:  // a pit of liquid
        {
            SectorStyle s = cell.style;
            // The pit is 16 or 32 below the room floor, with the liquid's damage special.
            s.floor -= rng.Chance(50) ? 16 : 32;
            s.floorFlat = Pick(theme.liquids);
            s.special = LiquidSpecial(s.floorFlat);
            int pit = plan.AddSector(s);
            plan.Hole(room, ix1, iy1, ix2, iy2);
            plan.Room(pit, ix1, iy1, ix2, iy2);
            return false;
        }
        case 3:  // a stepped dais
        {
            int outer = room, inset = 0, level = 0;
            // Up to three nested steps, each 16 higher and 24 smaller on every side, each cut from
            // the step outside it. For example, a 200 by 160 inner area gives steps of 200 by 160,
            // 152 by 112 and 104 by 64.
            while (ix2 - ix1 - 2 * inset >= 48 && iy2 - iy1 - 2 * inset >= 48 && level < 3)
            {
                SectorStyle s = cell.style;
                s.floor += StepHeight * (level + 1);
                s.floorFlat = theme.stepFlat;
                s.lower = theme.step;
                int step = plan.AddSector(s);
                plan.Hole(outer, ix1 + inset, iy1 + inset, ix2 - inset, iy2 - inset);
                plan.Room(step, ix1 + inset, iy1 + inset, ix2 - inset, iy2 - inset);
                outer = step;
                inset += 24;
                level++;
            }
            plan.Thing(cx, cy, 90, Pick(std::vector<int>{2013, 2019, 2022, 2024, 2006}));
            return false;
        }
        case 4:  // a high platform reached by a lift
        {
            // The rise is the room's height less 64, rounded down to 16 and capped at 96. For
            // example, a height of 160 gives 96, while a height of 96 gives 32 and so no lift.
            int raise = std::min(96, (height - 64) / 16 * 16);
            if (raise < 48 || iy2 - iy1 < 112)
                break;
            SectorStyle high = Inner(cell);
            high.floor += raise;
            high.wall = high.upper = high.lower = "SUPPORT1";
            // The lift copies the high platform, so it starts level with it. It runs as a 48-deep
            // strip along the iy1 side of the inner area.
            SectorStyle lift = high;
            lift.kind = SectorKind::Lift;
            lift.tag = nextTag++;
            lift.lower = "SHAWN2";
            lift.floorFlat = "FLOOR4_8";
            plan.Hole(room, ix1, iy1, ix2, iy2);
            plan.Room(plan.AddSector(lift), ix1, iy1, ix2, iy1 + 48);
            plan.Room(plan.AddSector(high), ix1, iy1 + 48, ix2, iy2);
            // The thing stands at the middle of the raised part beyond the lift.
            plan.Thing(cx, (iy1 + 48 + iy2) / 2, 270, Pick(std::vector<int>{2013, 2019, 2003, 2004}));
            return false;
        }
        case 5:  // a column
            // The radius is half the smallest of the inner width, the inner depth and 128, so at
            // most 64.
            plan.PolygonHole(room, cx, cy, std::min({ix2 - ix1, iy2 - iy1, 128}) / 2, 8);
            return false;
        case 6:  // a pool of light
        {
            SectorStyle s = cell.style;
            // The pool is 48 brighter, capped at 255. A sky ceiling is kept as it is.
            s.light = std::min(255, s.light + 48);
            s.special = Pick(std::vector<int>{1, 2, 3, 8, 12, 13});
            if (s.ceilingFlat != "F_SKY1")
                s.ceilingFlat = "TLITE6_1";
            int pool = plan.AddSector(s);
            plan.Hole(room, ix1, iy1, ix2, iy2);
            plan.Room(pool, ix1, iy1, ix2, iy2);
            // The pool only changes light and floor style, so its centre stays free for a thing.
            return true;
        }
        default:
            break;
        }
        return true;
    }

    void PlaceThings()
    {
        // Players in the first room, facing its middle.
        const std::vector<int> startAngles = {90, 270, 0, 180};
        Cell &first = cells[0];
        for (int p = 0; p < 4; p++)
        {
            // Relies on Build having given room 0 its four wall spots first.
            MapPoint at = first.spots[static_cast<size_t>(p)];
            plan.Thing(at.x, at.y, startAngles[static_cast<size_t>(p)], p + 1);
        }
        first.spots.erase(first.spots.begin(), first.spots.begin() + 4);

        // Deathmatch starts spread over four other rooms (the grid has at least five).
        std::vector<int> order;
        for (int i = 1; i < static_cast<int>(cells.size()); i++)
            order.push_back(i);
        // A Fisher-Yates shuffle of rooms 1 and up, so the four deathmatch starts land in four
        // different rooms.
        for (size_t i = order.size(); i > 1; i--)
            std::swap(order[i - 1], order[static_cast<size_t>(rng.Range(0, static_cast<int>(i) - 1))]);
        for (int d = 0; d < 4 && d < static_cast<int>(order.size()); d++)
        {
            Cell &c = cells[static_cast<size_t>(order[static_cast<size_t>(d)])];
            // Takes the room's last spot: the centre when it is free, otherwise the spot near its
            // x2 wall.
            MapPoint at = c.spots.back();
            c.spots.pop_back();
            plan.Thing(at.x, at.y, 45 * rng.Range(0, 7), 11);
        }

        const std::vector<int> monsters = {3004, 3004, 3001, 3001, 9, 3002, 3006, 3005, 58, 3003};
        const std::vector<int> items = {2011, 2012, 2014, 2015, 2007, 2008, 2048, 2049, 2010, 2047,
                                        2001, 2002, 2035, 2035, 2028, 34, 44, 45, 46, 48, 5, 6, 13};
        for (size_t i = 1; i < cells.size(); i++)
            for (MapPoint at : cells[i].spots)
            {
                // A roll below 35 places a monster, below 75 an item, and otherwise the spot stays
                // empty.
                int roll = rng.Range(0, 99);
                // The angle is drawn even for items and empty spots, so the number of random draws
                // per spot is the same whatever the roll.
                int angle = 45 * rng.Range(0, 7);
                if (roll < 35)
                    plan.Thing(at.x, at.y, angle, Pick(monsters), AllSkills | (rng.Chance(20) ? Deaf : 0));
                else if (roll < 75)
                    plan.Thing(at.x, at.y, 0, Pick(items), AllSkills | (rng.Chance(15) ? MultiPlayerOnly : 0));
            }
    }

    LevelPlan Build()
    {
        // The order matters. Room sectors come first so that Furnish can cut holes in them, then
        // passages, then features and spots, and PlaceThings last because it uses the spots.
        MakeRooms();
        for (Cell &cell : cells)
        {
            cell.sector = plan.AddSector(cell.style);
            plan.Room(cell.sector, cell.x1, cell.y1, cell.x2, cell.y2);
        }
        for (const auto &pair : Connections())
            Connect(pair.first, pair.second);
        int exitCell = static_cast<int>(cells.size()) - 1;
        for (int i = 0; i < static_cast<int>(cells.size()); i++)
        {
            Cell &cell = cells[static_cast<size_t>(i)];
            int cx = (cell.x1 + cell.x2) / 2 / 8 * 8, cy = (cell.y1 + cell.y2) / 2 / 8 * 8;
            // The exit goes in the last room, unless the grid has only one room.
            bool centreFree = Furnish(cell, i == exitCell && i != 0);
            // Four spots 48 in from the middle of each wall, inside the ring kept free of
            // features.
            cell.spots = {{cx, cell.y1 + 48}, {cx, cell.y2 - 48}, {cell.x1 + 48, cy}, {cell.x2 - 48, cy}};
            if (centreFree)
                cell.spots.push_back({cx, cy});
        }
        PlaceThings();
        return plan;
    }
};

}  // namespace

LevelPlan RandomLevel(uint32_t seed, int columns, int rows, int theme)
{
    // The seed, grid size and theme fully decide the level.
    Generator generator(seed, columns, rows, theme);
    return generator.Build();
}
