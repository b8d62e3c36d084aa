// The demo archive's levels are sound: every reference in range, every sector closed
// and on the side its SideDefs say, the textures and flats they name present, and the
// starts a game needs in place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "makedemo/demo_archive.h"
#include "support/bytes.h"

namespace
{

// One 10-byte THINGS record, which ReadLevel splits into five 16-bit fields.
struct Thing
{
    int x, y, angle, type, flags;
};
// One 14-byte LINEDEFS record: vertex indices, flags, type, tag and two SideDef indices, where a
// second index of -1 means one-sided.
struct LineDef
{
    int start, end, flags, type, tag, sideDef1, sideDef2;
};
struct SideDef
{
    // One 30-byte SIDEDEFS record: two offsets, three 8-byte texture names and the index of the
    // sector it faces.
    int xOffset, yOffset;
    std::string upper, lower, normal;
    int sector;
};
struct Vertex
{
    int x, y;
};
struct Sector
{
    // One 26-byte SECTORS record: floor and ceiling heights, two 8-byte flat names, light, special
    // and tag.
    int floor, ceiling;
    std::string floorFlat, ceilingFlat;
    int light, special, tag;
};

struct Level
{
    // The records of one level as decoded; while found is false, every list is empty.
    std::string name;
    bool found;  // its marker is in the archive, with ten entries after it
    std::vector<Thing> things;
    std::vector<LineDef> lineDefs;
    std::vector<SideDef> sideDefs;
    std::vector<Vertex> vertexes;
    std::vector<Sector> sectors;
};

// Bit masks tested in LineDef flags by FlagsMatchTheSides.
constexpr int Impassible = 1;
constexpr int TwoSided = 4;
// Largest allowed ceiling minus floor in one sector.
constexpr int MaxSectorHeight = 1023;

// Returns the entry k places after the marker: 1 is THINGS, 2 LINEDEFS, 3 SIDEDEFS, 4 VERTEXES and
// 8 SECTORS.
const std::vector<uint8_t> &LumpAfter(int marker, int k)
{
    return DemoEntries()[static_cast<size_t>(marker + k)].data;
}

Level ReadLevel(const std::string &name)
{
    Level level{name, false, {}, {}, {}, {}, {}};
    int at = FindDemoEntry(name);
    // The marker and all ten of its lumps must fit in the directory; otherwise the level stays not
    // found.
    if (at < 0 || static_cast<size_t>(at) + 10 >= DemoEntries().size())
        return level;
    level.found = true;
    const std::vector<uint8_t> &things = LumpAfter(at, 1), &lines = LumpAfter(at, 2), &sides = LumpAfter(at, 3),
                               &vertexes = LumpAfter(at, 4), &sectors = LumpAfter(at, 8);
    // Each loop reads whole records only, so trailing bytes short of a record are ignored: a
    // 25-byte THINGS entry yields two Things.
    for (size_t p = 0; p + 10 <= things.size(); p += 10)
        level.things.push_back({Int16At(things, p), Int16At(things, p + 2), Int16At(things, p + 4),
                                Int16At(things, p + 6), Int16At(things, p + 8)});
    for (size_t p = 0; p + 14 <= lines.size(); p += 14)
        level.lineDefs.push_back({Int16At(lines, p), Int16At(lines, p + 2), Int16At(lines, p + 4), Int16At(lines, p + 6),
                                  Int16At(lines, p + 8), Int16At(lines, p + 10), Int16At(lines, p + 12)});
    for (size_t p = 0; p + 30 <= sides.size(); p += 30)
        level.sideDefs.push_back({Int16At(sides, p), Int16At(sides, p + 2), Name8At(sides, p + 4),
                                  Name8At(sides, p + 12), Name8At(sides, p + 20), Int16At(sides, p + 28)});
    for (size_t p = 0; p + 4 <= vertexes.size(); p += 4)
        level.vertexes.push_back({Int16At(vertexes, p), Int16At(vertexes, p + 2)});
    for (size_t p = 0; p + 26 <= sectors.size(); p += 26)
        level.sectors.push_back({Int16At(sectors, p), Int16At(sectors, p + 2), Name8At(sectors, p + 4),
                                 Name8At(sectors, p + 12), Int16At(sectors, p + 20), Int16At(sectors, p + 22),
                                 Int16At(sectors, p + 24)});
    return level;
}

const std::vector<Level> &AllLevels()
{
    // Built once, in order E1M1 to E3M9; missing levels stay in the list with found false so that
    // Checkable reports them.
    static const std::vector<Level> levels = [] {
        std::vector<Level> result;
        for (int episode = 1; episode <= 3; episode++)
            for (int mission = 1; mission <= 9; mission++)
                result.push_back(ReadLevel("E" + std::to_string(episode) + "M" + std::to_string(mission)));
        return result;
    }();
    return levels;
}

// Whether a level can be checked: it is in the archive with LineDefs, and every reference
// is in range, so that the checks can index freely. Every test asks for itself, so that no
// test passes by leaving a level out.
testing::AssertionResult Checkable(const Level &level)
{
    if (!level.found || level.lineDefs.empty())
        return testing::AssertionFailure() << level.name << " is missing or has no LineDefs";
    // A second SideDef of -1 is allowed; every other reference must be a valid index.
    auto inRange = [](int n, size_t count) { return n >= 0 && static_cast<size_t>(n) < count; };
    for (size_t i = 0; i < level.lineDefs.size(); i++)
    {
        const LineDef &l = level.lineDefs[i];
        if (!inRange(l.start, level.vertexes.size()) || !inRange(l.end, level.vertexes.size()) ||
            !inRange(l.sideDef1, level.sideDefs.size()) ||
            (l.sideDef2 != -1 && !inRange(l.sideDef2, level.sideDefs.size())))
            return testing::AssertionFailure() << level.name << ": LineDef " << i << " refers to a missing record";
    }
    for (size_t i = 0; i < level.sideDefs.size(); i++)
        if (!inRange(level.sideDefs[i].sector, level.sectors.size()))
            return testing::AssertionFailure() << level.name << ": SideDef " << i << " refers to a missing Sector";
    return testing::AssertionSuccess();
}

// The LineDefs bounding each sector: those with exactly one side facing it.
std::vector<std::vector<int>> BoundariesBySector(const Level &level)
{
    // One list per sector, indexed like level.sectors.
    std::vector<std::vector<int>> result(level.sectors.size());
    for (size_t i = 0; i < level.lineDefs.size(); i++)
    {
        const LineDef &l = level.lineDefs[i];
        int s1 = level.sideDefs[static_cast<size_t>(l.sideDef1)].sector;
        int s2 = l.sideDef2 >= 0 ? level.sideDefs[static_cast<size_t>(l.sideDef2)].sector : -1;
        // A line with the same sector on both sides lies inside it and bounds nothing; a one-sided
        // line bounds only its first sector, and a line between sectors 0 and 3 goes into both
        // lists.
        if (s1 != s2)
        {
            result[static_cast<size_t>(s1)].push_back(static_cast<int>(i));
            if (s2 >= 0)
                result[static_cast<size_t>(s2)].push_back(static_cast<int>(i));
        }
    }
    return result;
}

// Even-odd test: a ray from the point towards +x crosses the sector's boundary an odd
// number of times when the point lies inside.
bool InsideSector(const Level &level, const std::vector<int> &boundary, double px, double py)
{
    // Toggles once per crossing to the right of the point; only the given sector's boundary lines
    // are tested.
    bool inside = false;
    for (int i : boundary)
    {
        const LineDef &l = level.lineDefs[static_cast<size_t>(i)];
        const Vertex &a = level.vertexes[static_cast<size_t>(l.start)], &b = level.vertexes[static_cast<size_t>(l.end)];
        // Counts an edge only when it straddles the ray's height, taking its lower end as below; a
        // vertex exactly at py counts once and horizontal edges are skipped, so the division never
        // has a zero divisor.
        if ((a.y > py) != (b.y > py))
        {
            // Where the edge crosses height py: from (5, -1) to (5, 1) at py 0 this gives x = 5, a
            // crossing for any point left of it.
            double x = a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x > px)
                inside = !inside;
        }
    }
    return inside;
}

std::set<std::string> WallTextureNames()
{
    // In the levels "-" marks a wall part without a texture, as NoWallPartIsLeftWithoutATexture
    // treats it, so it is accepted as a name here.
    std::set<std::string> names = {"-"};
    for (const char *list : {"TEXTURE1", "TEXTURE2"})
    {
        const std::vector<uint8_t> &data = DemoEntries()[static_cast<size_t>(FindDemoEntry(list))].data;
        // Only each record's name is read, at the offset the record table gives.
        for (int32_t i = 0; i < Int32At(data, 0); i++)
            names.insert(Name8At(data, static_cast<size_t>(Int32At(data, 4 + 4 * static_cast<size_t>(i)))));
    }
    return names;
}

std::set<std::string> FlatNameSet()
{
    std::set<std::string> names;
    // Flats between the F1 and F2 inner markers; names outside those blocks are left out.
    for (auto [first, last] : {std::pair{"F1_START", "F1_END"}, std::pair{"F2_START", "F2_END"}})
        for (int i = FindDemoEntry(first) + 1; i < FindDemoEntry(last); i++)
            names.insert(DemoEntries()[static_cast<size_t>(i)].name);
    return names;
}

}  // namespace

TEST(DemoLevels, ReferencesAreInRangeAndEveryObjectIsUsed)
{
    for (const Level &level : AllLevels())
    {
        // Each test stops at the first level that fails this, since the indexing that follows
        // relies on every reference being in range.
        ASSERT_TRUE(Checkable(level));
        // Marks which vertices, SideDefs and sectors some LineDef reaches.
        std::vector<bool> vertexUsed(level.vertexes.size()), sideUsed(level.sideDefs.size()),
            sectorUsed(level.sectors.size());
        for (const LineDef &l : level.lineDefs)
        {
            EXPECT_NE(l.start, l.end) << level.name;
            EXPECT_NE(l.sideDef1, l.sideDef2) << level.name;
            vertexUsed[static_cast<size_t>(l.start)] = vertexUsed[static_cast<size_t>(l.end)] = true;
            for (int side : {l.sideDef1, l.sideDef2})
                if (side >= 0)
                {
                    // A SideDef may serve only one side of one LineDef.
                    EXPECT_FALSE(sideUsed[static_cast<size_t>(side)]) << level.name << ": SideDef " << side << " shared";
                    sideUsed[static_cast<size_t>(side)] = true;
                    sectorUsed[static_cast<size_t>(level.sideDefs[static_cast<size_t>(side)].sector)] = true;
                }
        }
        // The LineDefs' vertices come first; the node builder's split vertices follow them.
        auto lineVertices = std::count(vertexUsed.begin(), vertexUsed.end(), true);
        // Used vertices must form a prefix: with 10 vertices of which 7 are used, indices 0 to 6
        // must all be among them.
        EXPECT_EQ(std::count(vertexUsed.begin(), vertexUsed.begin() + lineVertices, false), 0) << level.name;
        EXPECT_EQ(std::count(sideUsed.begin(), sideUsed.end(), false), 0) << level.name;
        EXPECT_EQ(std::count(sectorUsed.begin(), sectorUsed.end(), false), 0) << level.name;
    }
}

TEST(DemoLevels, NoTwoLineDefsJoinTheSameVertices)
{
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        std::set<std::pair<int, int>> joined;
        // The pair is ordered smallest first, so a LineDef from 7 to 3 clashes with one from 3 to
        // 7.
        for (const LineDef &l : level.lineDefs)
            EXPECT_TRUE(joined.insert({std::min(l.start, l.end), std::max(l.start, l.end)}).second)
                << level.name << ": vertices " << l.start << " and " << l.end;
    }
}

TEST(DemoLevels, FlagsMatchTheSides)
{
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        for (size_t i = 0; i < level.lineDefs.size(); i++)
        {
            const LineDef &l = level.lineDefs[i];
            bool oneSided = l.sideDef2 < 0;
            // The two-sided bit is set exactly when a second side exists, and every one-sided line
            // must carry the impassible bit.
            EXPECT_EQ((l.flags & TwoSided) != 0, !oneSided) << level.name << " LineDef " << i;
            EXPECT_TRUE(!oneSided || (l.flags & Impassible)) << level.name << " LineDef " << i;
        }
    }
}

// Around each sector, as many sides leave every vertex as arrive at it.
TEST(DemoLevels, SectorsAreClosed)
{
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        std::map<std::pair<int, int>, int> balance;  // (sector, vertex) -> leaving - arriving
        for (const LineDef &l : level.lineDefs)
        {
            int s1 = level.sideDefs[static_cast<size_t>(l.sideDef1)].sector;
            // A first side walks its sector's boundary from start to end, a second side from end
            // to start; in a closed square 0→1→2→3→0 every vertex gets one +1 and one -1.
            balance[{s1, l.start}]++;
            balance[{s1, l.end}]--;
            if (l.sideDef2 >= 0)
            {
                int s2 = level.sideDefs[static_cast<size_t>(l.sideDef2)].sector;
                balance[{s2, l.end}]++;
                balance[{s2, l.start}]--;
            }
        }
        // A nonzero balance means the sector's boundary has a dangling end, or a side running the
        // wrong way, at that vertex.
        for (const auto &[key, value] : balance)
            EXPECT_EQ(value, 0) << level.name << ": sector " << key.first << " at vertex " << key.second;
    }
}

// A point just off the middle of a LineDef, on a side, lies inside the sector that side
// names: first sides to the right of start-to-end, second sides to the left.
TEST(DemoLevels, EverySideFacesItsSector)
{
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        // Computed once per level and shared by every probe below.
        std::vector<std::vector<int>> boundaries = BoundariesBySector(level);
        int wrong = 0;
        for (size_t i = 0; i < level.lineDefs.size(); i++)
        {
            const LineDef &l = level.lineDefs[i];
            const Vertex &a = level.vertexes[static_cast<size_t>(l.start)], &b = level.vertexes[static_cast<size_t>(l.end)];
            double length = std::hypot(b.x - a.x, b.y - a.y);
            // (dy, -dx) over the length is the unit normal to the right of start-to-end with y
            // pointing up: a line from (0,0) to (0,10) gives (1, 0).
            double nx = (b.y - a.y) / length, ny = -(b.x - a.x) / length;  // to the right
            // The small uneven nudges keep the probe off exact vertex heights, where the crossing
            // test could miscount.
            double mx = (a.x + b.x) / 2.0 + 0.00123, my = (a.y + b.y) / 2.0 + 0.00231;
            for (int side : {l.sideDef1, l.sideDef2})
            {
                if (side >= 0)
                {
                    int sector = level.sideDefs[static_cast<size_t>(side)].sector;
                    // The probe stands 0.25 units off the nudged midpoint, on the side's own face.
                    if (!InsideSector(level, boundaries[static_cast<size_t>(sector)], mx + 0.25 * nx, my + 0.25 * ny))
                    {
                        ADD_FAILURE() << level.name << ": LineDef " << i << " side " << side << " does not face sector "
                                      << sector;
                        if (++wrong > 5)
                            break;
                    }
                }
                // Flips the normal so that the second side is probed to the left.
                nx = -nx;
                ny = -ny;
            }
        }
    }
}

TEST(DemoLevels, NamedTexturesAndFlatsExist)
{
    // Both name sets are built once and shared by every level.
    std::set<std::string> walls = WallTextureNames(), flats = FlatNameSet();
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        for (size_t i = 0; i < level.sideDefs.size(); i++)
        {
            const SideDef &s = level.sideDefs[i];
            // All three texture names of a side must exist, "-" included.
            for (const std::string *name : {&s.upper, &s.lower, &s.normal})
                EXPECT_EQ(walls.count(*name), 1u) << level.name << " SideDef " << i << ": " << *name;
        }
        for (size_t i = 0; i < level.sectors.size(); i++)
        {
            EXPECT_EQ(flats.count(level.sectors[i].floorFlat), 1u) << level.name << " Sector " << i;
            EXPECT_EQ(flats.count(level.sectors[i].ceilingFlat), 1u) << level.name << " Sector " << i;
        }
    }
}

// Walls show a texture wherever the game draws one: every one-sided wall, and the upper
// and lower parts a height difference between two sectors exposes (no upper part is
// needed between two sky ceilings).
TEST(DemoLevels, NoWallPartIsLeftWithoutATexture)
{
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        for (size_t i = 0; i < level.lineDefs.size(); i++)
        {
            const LineDef &l = level.lineDefs[i];
            const SideDef &first = level.sideDefs[static_cast<size_t>(l.sideDef1)];
            if (l.sideDef2 < 0)
            {
                EXPECT_NE(first.normal, "-") << level.name << " LineDef " << i;
                continue;
            }
            const SideDef &second = level.sideDefs[static_cast<size_t>(l.sideDef2)];
            const Sector &s1 = level.sectors[static_cast<size_t>(first.sector)];
            const Sector &s2 = level.sectors[static_cast<size_t>(second.sector)];
            bool bothSky = s1.ceilingFlat == "F_SKY1" && s2.ceilingFlat == "F_SKY1";
            // A side shows an upper part where the opposite ceiling is lower and a lower part
            // where its own floor is lower: with floors 0 and 24, the first side's lower part must
            // have a texture.
            bool firstUpper = s2.ceiling < s1.ceiling && !bothSky, firstLower = s1.floor < s2.floor;
            bool secondUpper = s1.ceiling < s2.ceiling && !bothSky, secondLower = s2.floor < s1.floor;
            EXPECT_FALSE(firstUpper && first.upper == "-") << level.name << " LineDef " << i;
            EXPECT_FALSE(firstLower && first.lower == "-") << level.name << " LineDef " << i;
            EXPECT_FALSE(secondUpper && second.upper == "-") << level.name << " LineDef " << i;
            EXPECT_FALSE(secondLower && second.lower == "-") << level.name << " LineDef " << i;
        }
    }
}

TEST(DemoLevels, SectorHeightsAreSound)
{
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        for (size_t i = 0; i < level.sectors.size(); i++)
        {
            const Sector &s = level.sectors[i];
            // Ceiling may not be below floor, and the gap is at most 1023: a floor of 0 allows
            // ceilings 0 to 1023.
            EXPECT_GE(s.ceiling, s.floor) << level.name << " Sector " << i;
            EXPECT_LE(s.ceiling - s.floor, MaxSectorHeight) << level.name << " Sector " << i;
        }
    }
}

TEST(DemoLevels, EveryLevelHasFourPlayersAndFourDeathmatchStarts)
{
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        // Thing types 1 to 4 must each appear exactly once per level, and type 11 at least four
        // times.
        for (int player = 1; player <= 4; player++)
            EXPECT_EQ(std::count_if(level.things.begin(), level.things.end(),
                                    [&](const Thing &t) { return t.type == player; }),
                      1)
                << level.name << " player " << player;
        EXPECT_GE(std::count_if(level.things.begin(), level.things.end(), [](const Thing &t) { return t.type == 11; }), 4)
            << level.name;
    }
}

TEST(DemoLevels, EveryThingStandsInASector)
{
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        std::vector<std::vector<int>> boundaries = BoundariesBySector(level);
        for (size_t i = 0; i < level.things.size(); i++)
        {
            const Thing &t = level.things[i];
            bool inside = false;
            // Tries the sectors' boundaries in turn until one contains the nudged position; the
            // nudge keeps integer coordinates off vertex heights.
            for (size_t s = 0; s < boundaries.size() && !inside; s++)
                inside = InsideSector(level, boundaries[s], t.x + 0.00123, t.y + 0.00231);
            EXPECT_TRUE(inside) << level.name << " Thing " << i << " at " << t.x << ", " << t.y;
            // Angles must be multiples of 45, such as 0, 90 or 315.
            EXPECT_EQ(t.angle % 45, 0) << level.name << " Thing " << i;
        }
    }
}

// Doors start closed with their first sides outside; lifts carry their sector's tag.
TEST(DemoLevels, DoorsAndLiftsAreBuiltAsTheEditorBuildsThem)
{
    int doors = 0, lifts = 0;
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        for (size_t i = 0; i < level.lineDefs.size(); i++)
        {
            const LineDef &l = level.lineDefs[i];
            // Type 1 LineDefs are checked as doors: the second side's sector must have equal floor
            // and ceiling, and the first side's upper texture must begin with BIGDOOR.
            if (l.type == 1)
            {
                doors++;
                ASSERT_GE(l.sideDef2, 0) << level.name << " LineDef " << i;
                const Sector &door = level.sectors[static_cast<size_t>(level.sideDefs[static_cast<size_t>(l.sideDef2)].sector)];
                EXPECT_EQ(door.ceiling, door.floor) << level.name << " LineDef " << i;
                EXPECT_EQ(level.sideDefs[static_cast<size_t>(l.sideDef1)].upper.substr(0, 7), "BIGDOOR")
                    << level.name << " LineDef " << i;
            }
            if (l.type == 62 || l.type == 88)
            {
                lifts++;
                // Type 62 takes its lift sector from the second side, type 88 from the first;
                // either way the line's nonzero tag must equal that sector's tag.
                int liftSide = l.type == 62 ? l.sideDef2 : l.sideDef1;
                ASSERT_GE(liftSide, 0) << level.name << " LineDef " << i;
                const Sector &lift = level.sectors[static_cast<size_t>(level.sideDefs[static_cast<size_t>(liftSide)].sector)];
                EXPECT_NE(l.tag, 0) << level.name << " LineDef " << i;
                EXPECT_EQ(lift.tag, l.tag) << level.name << " LineDef " << i;
            }
        }
    }
    // Across all levels at least one door and one lift must occur.
    EXPECT_GT(doors, 0);
    EXPECT_GT(lifts, 0);
}

TEST(DemoLevels, OneLevelIsLargeEnoughForBenchmarks)
{
    size_t most = 0;
    for (const Level &level : AllLevels())
    {
        ASSERT_TRUE(Checkable(level));
        most = std::max(most, level.lineDefs.size());
    }
    EXPECT_GE(most, 7500u);
    // The largest LineDef count must fall between 7500 and 32767, the largest signed 16-bit value.
    EXPECT_LE(most, 32767u);
}
