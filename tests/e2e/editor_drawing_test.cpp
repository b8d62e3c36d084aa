// Drawing with the pointer end to end: the real zem binary, headless, drawing on small
// levels with the script's mouse lines. Every run then runs the closed-Sector and the
// cross-reference checks (whose findings the debug log would list) and saves; the saved
// level must pass the BSP validator and keep the plan's rules: no LineDef of no length,
// no two LineDefs joining the same vertices, no LineDefs that cross or touch away from
// their ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "e2e/editor_run.h"
#include "level/memory_level.h"
#include "makedemo/demo_archive.h"
#include "wadwrite.h"

namespace
{
// No object is current after a change of mode; the checks write what they find to ZEM.LOG.
const std::string Options = "reminder1 = no\nzoom = 1\nselect0 = no\ndebug = yes\n";

const std::string NewLevel = "c 1 1\nq\n";
const std::string EditLevel = "e 1 1\nq\n";

// The two checks from the check menu, then Q: there is no player 1 start (saved all the
// same), the proposed file E1M1.WAD, and the rebuild of the nodes.
const std::string CheckAndSave = "key F10\nkey 2\nkey F10\nkey 3\nkey Q\nkey y\nkey Enter\nkey y\n";

// The screen at scale 1 with the map point (cx, cy) at its centre pixel (319, 239).
struct View
{
    int cx = 0, cy = 0;

    std::string Pixel(int x, int y) const
    {
        return std::to_string(319 + x - cx) + " " + std::to_string(239 - y + cy);
    }
    // The pointer moved onto a map point.
    std::string At(int x, int y) const
    {
        return "mouse " + Pixel(x, y) + "\nwait 1\n";
    }
    // A left click at a map point.
    std::string Click(int x, int y) const
    {
        return At(x, y) + "mouse " + Pixel(x, y) + " 1\nmouse " + Pixel(x, y) + " 0\n";
    }
    // "A", a click at each corner, and Esc.
    std::string Drawing(const std::vector<Vertex> &corners) const
    {
        std::string script = At(cx, cy) + "key a\n";
        for (Vertex c : corners)
            script += Click(c.x, c.y);
        return script + "key Esc\n";
    }
};

// A square room from (-128, -128) to (128, 128), Sector 0 (floor 0, ceiling 128, light
// 160), its walls clockwise: 0 west, 1 north, 2 east, 3 south, each facing the room.
MemoryLevel SquareRoom()
{
    MemoryLevel level;
    AddRoom(&level, {{-128, -128}, {-128, 128}, {128, 128}, {128, -128}}, 0);
    return level;
}

// Where a map point lies from a LineDef: > 0 on its left, < 0 on its right.
int64_t SideOf(const LevelRecords &r, const LineDef &l, int x, int y)
{
    const Vertex &a = r.vertexes[static_cast<size_t>(l.start)], &b = r.vertexes[static_cast<size_t>(l.end)];
    return int64_t{b.x - a.x} * (y - a.y) - int64_t{b.y - a.y} * (x - a.x);
}

int16_t SectorOf(const LevelRecords &r, int16_t sideDef)
{
    return sideDef < 0 ? -1 : r.sideDefs[static_cast<size_t>(sideDef)].sector;
}

std::string Name(const char field[8])
{
    return std::string(field, strnlen(field, 8));
}

// The LineDef between two map points, either way, or -1.
int LineDefBetween(const LevelRecords &r, Vertex p, Vertex q)
{
    for (size_t i = 0; i < r.lineDefs.size(); i++)
    {
        const Vertex &a = r.vertexes[static_cast<size_t>(r.lineDefs[i].start)];
        const Vertex &b = r.vertexes[static_cast<size_t>(r.lineDefs[i].end)];
        if ((a.x == p.x && a.y == p.y && b.x == q.x && b.y == q.y) ||
            (a.x == q.x && a.y == q.y && b.x == p.x && b.y == p.y))
            return static_cast<int>(i);
    }
    return -1;
}

// The plan's rules, one line for each breach.
std::vector<std::string> PlanFaults(const LevelRecords &r)
{
    std::vector<std::string> faults;
    std::set<std::pair<int16_t, int16_t>> pairs;
    auto point = [&](int16_t v) { return r.vertexes[static_cast<size_t>(v)]; };
    auto orientation = [](Vertex a, Vertex b, Vertex c) {
        int64_t o = int64_t{b.x - a.x} * (c.y - a.y) - int64_t{b.y - a.y} * (c.x - a.x);
        return (o > 0) - (o < 0);
    };
    auto inside = [&](Vertex a, Vertex b, Vertex p) {
        return orientation(a, b, p) == 0 && std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) &&
               std::min(a.y, b.y) <= p.y && p.y <= std::max(a.y, b.y) && !(p.x == a.x && p.y == a.y) &&
               !(p.x == b.x && p.y == b.y);
    };
    for (size_t i = 0; i < r.lineDefs.size(); i++)
    {
        const LineDef &l = r.lineDefs[i];
        Vertex a = point(l.start), b = point(l.end);
        if (a.x == b.x && a.y == b.y)
            faults.push_back("LineDef " + std::to_string(i) + " has no length");
        if (!pairs.insert({std::min(l.start, l.end), std::max(l.start, l.end)}).second)
            faults.push_back("LineDef " + std::to_string(i) + " joins the vertices of another");
        for (size_t j = i + 1; j < r.lineDefs.size(); j++)
        {
            Vertex c = point(r.lineDefs[j].start), d = point(r.lineDefs[j].end);
            bool cross = orientation(a, b, c) * orientation(a, b, d) < 0 &&
                         orientation(c, d, a) * orientation(c, d, b) < 0;
            if (cross || inside(a, b, c) || inside(a, b, d) || inside(c, d, a) || inside(c, d, b))
                faults.push_back("LineDefs " + std::to_string(i) + " and " + std::to_string(j) + " meet between ends");
        }
    }
    return faults;
}

// Whether the debug log shows both checks run and neither finding anything.
::testing::AssertionResult ChecksFoundNothing(const std::string &log)
{
    const std::string quiet = "Verifying Sectors...\n\nVerifying cross-references...\n";
    size_t at = log.rfind("Verifying Sectors...\n");
    if (at == std::string::npos)
        return ::testing::AssertionFailure() << "the checks did not run:\n" << log;
    if (log.compare(at, quiet.size(), quiet) != 0 || (at + quiet.size() < log.size() && log[at + quiet.size()] == '\t'))
        return ::testing::AssertionFailure() << "the checks found:\n" << log.substr(at, 600);
    return ::testing::AssertionSuccess();
}

class EditorDrawing : public EditorRun
{
protected:
    void SetUp() override
    {
        EditorRun::SetUp();
        folder.Write("ZEM.INI", Options);
    }

    // The demo archive with its E1M1 replaced by a level of the test.
    void UseLevel(const MemoryLevel &level)
    {
        int marker = FindDemoEntry("E1M1");
        std::vector<Lump> lumps;
        for (size_t i = 0; i < DemoEntries().size(); i++)
        {
            auto k = static_cast<int>(i);
            if (k == marker)
                for (const Lump &lump : MemoryLevelLumps("E1M1", level))
                    lumps.push_back(lump);
            else if (k < marker || k > marker + 10)
                lumps.push_back({DemoEntries()[i].name, DemoEntries()[i].data});
        }
        folder.Write("VARN.WAD", BuildWadImage("IWAD", lumps));
    }

    // Runs a script that ends with CheckAndSave and gives the level saved in E1M1.WAD,
    // which must pass the validator, the checks and the plan's rules.
    LevelRecords SavedAfter(const std::string &shell, const std::string &script)
    {
        for (const char *name : {"E1M1.WAD", "E1M1.BAK", "ZEM.LOG"})
            std::remove((folder.Path() + "/" + name).c_str());
        ZemRun run = Run(shell, script + CheckAndSave);
        EXPECT_TRUE(EndedNormally(run));
        SavedLevelArchive saved = Saved("E1M1.WAD");
        EXPECT_TRUE(saved.exists);
        EXPECT_EQ(saved.faults, std::vector<std::string>{});
        std::vector<uint8_t> log = folder.Read("ZEM.LOG");
        EXPECT_TRUE(ChecksFoundNothing(std::string(log.begin(), log.end())));
        EXPECT_EQ(PlanFaults(saved.records), std::vector<std::string>{});
        return saved.records;
    }
};
}  // namespace

// A square in empty space: a new Sector with the preferences' heights and flats, four
// one-sided walls (flags 1) whose first sides face inwards with the default wall texture.
TEST_F(EditorDrawing, SquareInEmptySpaceIsANewSector)
{
    View view;
    for (bool clockwise : {false, true})
    {
        SCOPED_TRACE(clockwise ? "clockwise" : "counter-clockwise");
        std::vector<Vertex> square = {{0, 0}, {128, 0}, {128, 128}, {0, 128}, {0, 0}};
        if (clockwise)
            std::reverse(square.begin(), square.end());
        LevelRecords level = SavedAfter(NewLevel, view.Drawing(square));
        ASSERT_EQ(level.vertexes.size(), 4u);
        ASSERT_EQ(level.lineDefs.size(), 4u);
        ASSERT_EQ(level.sectors.size(), 1u);
        EXPECT_EQ(level.sectors[0].floorHeight, 0);
        EXPECT_EQ(level.sectors[0].ceilingHeight, 128);
        EXPECT_EQ(Name(level.sectors[0].floorTexture), "FLOOR0_3");
        EXPECT_EQ(level.sectors[0].light, 255);
        for (const LineDef &l : level.lineDefs)
        {
            EXPECT_EQ(l.flags, 1);
            EXPECT_EQ(l.sideDef2, -1);
            EXPECT_EQ(SectorOf(level, l.sideDef1), 0);
            EXPECT_LT(SideOf(level, l, 64, 64), 0) << "the first side faces the middle";
            EXPECT_EQ(Name(level.sideDefs[static_cast<size_t>(l.sideDef1)].normalTexture), "GRAY4");
        }
    }
}

// With the grid on (Shift+G: 8 units) the corners go on the nearest grid point.
TEST_F(EditorDrawing, CornersGoOnTheGridWhenItIsOn)
{
    View view;
    LevelRecords level =
        SavedAfter(NewLevel, "key Shift+G\n" + view.Drawing({{3, -2}, {130, 1}, {126, 131}, {-2, 125}, {1, 1}}));
    ASSERT_EQ(level.vertexes.size(), 4u);
    for (const Vertex &v : level.vertexes)
        EXPECT_TRUE((v.x == 0 || v.x == 128) && (v.y == 0 || v.y == 128)) << v.x << ", " << v.y;
    EXPECT_EQ(level.sectors.size(), 1u);
}

// "+" and the wheel zoom about the pointer in the middle of a drawing: after a step, at
// scale 2, the corner at map (64, 0) lies 128 pixels right of the pointer's place at (0, 0).
TEST_F(EditorDrawing, ZoomInTheMiddleOfADrawing)
{
    View view;
    auto click = [](int px, int py) {
        std::string at = std::to_string(px) + " " + std::to_string(py);
        return "mouse " + at + "\nwait 1\nmouse " + at + " 1\nmouse " + at + " 0\n";
    };
    for (const char *zoom : {"key +\n", "wheel up\n"})
    {
        SCOPED_TRACE(zoom);
        std::string script = view.At(0, 0) + "key a\n" + view.Click(0, 0) + zoom + click(319 + 128, 239) +
                             click(319 + 128, 239 - 128) + click(319, 239 - 128) + click(319, 239) + "key Esc\n";
        LevelRecords level = SavedAfter(NewLevel, script);
        ASSERT_EQ(level.vertexes.size(), 4u);
        for (const Vertex &v : level.vertexes)
            EXPECT_TRUE((v.x == 0 || v.x == 64) && (v.y == 0 || v.y == 64)) << v.x << ", " << v.y;
    }
}

// A square inside a room: a new Sector copying the room's heights, flats and light; the
// walls two-sided (flags 4), first sides facing the new Sector, second sides the room,
// no middle textures.
TEST_F(EditorDrawing, SquareInsideARoomIsANewSectorInIt)
{
    UseLevel(SquareRoom());
    View view;
    LevelRecords level = SavedAfter(EditLevel, view.Drawing({{-64, -64}, {-64, 64}, {64, 64}, {64, -64}, {-64, -64}}));
    ASSERT_EQ(level.lineDefs.size(), 8u);
    ASSERT_EQ(level.sectors.size(), 2u);
    EXPECT_EQ(level.sectors[1].ceilingHeight, 128);
    EXPECT_EQ(level.sectors[1].light, 160);
    EXPECT_EQ(Name(level.sectors[1].ceilingTexture), "FLAT18");
    for (size_t i = 4; i < 8; i++)
    {
        const LineDef &l = level.lineDefs[i];
        EXPECT_EQ(l.flags, 4);
        EXPECT_EQ(SectorOf(level, l.sideDef1), 1);
        EXPECT_EQ(SectorOf(level, l.sideDef2), 0);
        EXPECT_LT(SideOf(level, l, 0, 0), 0);
        EXPECT_EQ(Name(level.sideDefs[static_cast<size_t>(l.sideDef1)].normalTexture), "-");
        EXPECT_EQ(Name(level.sideDefs[static_cast<size_t>(l.sideDef2)].normalTexture), "-");
    }
}

// A path from the south wall to the north wall divides the room: the part on the left of
// the path (west) becomes a new Sector, the walls split where the path meets them.
TEST_F(EditorDrawing, PathAcrossARoomDividesIt)
{
    UseLevel(SquareRoom());
    View view;
    std::string path = view.At(0, 0) + "key a\n" + view.Click(0, -128) + view.Click(0, 128) + "key Esc\n";
    LevelRecords level = SavedAfter(EditLevel, path);
    ASSERT_EQ(level.sectors.size(), 2u);
    ASSERT_EQ(level.vertexes.size(), 6u);
    int divider = LineDefBetween(level, {0, -128}, {0, 128});
    ASSERT_GE(divider, 0);
    const LineDef &l = level.lineDefs[static_cast<size_t>(divider)];
    EXPECT_EQ(l.flags, 4);
    EXPECT_EQ(level.vertexes[static_cast<size_t>(l.start)].y, -128) << "the divider runs the way of the path";
    EXPECT_EQ(SectorOf(level, l.sideDef1), 0);
    EXPECT_EQ(SectorOf(level, l.sideDef2), 1);
    int west = LineDefBetween(level, {-128, -128}, {-128, 128});
    int east = LineDefBetween(level, {128, 128}, {128, -128});
    ASSERT_GE(west, 0);
    ASSERT_GE(east, 0);
    EXPECT_EQ(SectorOf(level, level.lineDefs[static_cast<size_t>(west)].sideDef1), 1);
    EXPECT_EQ(SectorOf(level, level.lineDefs[static_cast<size_t>(east)].sideDef1), 0);
}

// A room drawn against the east wall, from its corner round to its other corner: the new
// Sector takes the wall as a side; the wall becomes two-sided without middle textures,
// and the new room's higher ceiling (preference 200) gets the default wall texture above.
TEST_F(EditorDrawing, RoomDrawnAgainstAWallTakesTheWall)
{
    UseLevel(SquareRoom());
    folder.Write("ZEM.INI", Options + "ceilheight = 200\n");
    View view;
    LevelRecords level = SavedAfter(EditLevel, view.Drawing({{128, -128}, {256, -128}, {256, 128}, {128, 128}}));
    ASSERT_EQ(level.sectors.size(), 2u);
    EXPECT_EQ(level.sectors[1].ceilingHeight, 200);
    ASSERT_EQ(level.lineDefs.size(), 7u);
    const LineDef &wall = level.lineDefs[2];
    EXPECT_EQ(wall.flags, 4);
    EXPECT_EQ(SectorOf(level, wall.sideDef1), 0);
    EXPECT_EQ(SectorOf(level, wall.sideDef2), 1);
    const SideDef &room = level.sideDefs[static_cast<size_t>(wall.sideDef1)];
    const SideDef &added = level.sideDefs[static_cast<size_t>(wall.sideDef2)];
    EXPECT_EQ(Name(room.normalTexture), "-");
    EXPECT_EQ(Name(added.normalTexture), "-");
    EXPECT_EQ(Name(added.upperTexture), "GRAY4");
    EXPECT_EQ(Name(room.upperTexture), "-");
    EXPECT_EQ(Name(added.lowerTexture), "-");
    for (size_t i = 4; i < 7; i++)
    {
        EXPECT_EQ(level.lineDefs[i].flags, 1);
        EXPECT_EQ(SectorOf(level, level.lineDefs[i].sideDef1), 1);
        EXPECT_LT(SideOf(level, level.lineDefs[i], 192, 0), 0);
    }
}

// Clicks within 4 pixels of a vertex land on it; within 4 pixels of a LineDef they land
// on it and split it there. The path from wall to wall closes on the LineDef.
TEST_F(EditorDrawing, CornersSnapOntoVertexesAndLineDefs)
{
    UseLevel(SquareRoom());
    View view;
    std::string path = view.At(0, 0) + "key a\n" + view.Click(130, -126) + view.Click(256, -128) +
                       view.Click(256, 0) + view.Click(131, 1) + "key Esc\n";
    LevelRecords level = SavedAfter(EditLevel, path);
    ASSERT_EQ(level.vertexes.size(), 7u) << "4 of the room, 2 drawn, 1 splitting the wall";
    EXPECT_EQ(level.vertexes[6].x, 128);
    EXPECT_EQ(level.vertexes[6].y, 1);
    int lower = LineDefBetween(level, {128, 1}, {128, -128});
    int upper = LineDefBetween(level, {128, 128}, {128, 1});
    ASSERT_GE(lower, 0);
    ASSERT_GE(upper, 0);
    EXPECT_EQ(level.lineDefs[static_cast<size_t>(lower)].flags, 4);
    EXPECT_EQ(SectorOf(level, level.lineDefs[static_cast<size_t>(lower)].sideDef2), 1);
    EXPECT_EQ(level.lineDefs[static_cast<size_t>(upper)].flags, 1);
    EXPECT_EQ(level.lineDefs[static_cast<size_t>(upper)].sideDef2, -1);
    EXPECT_GE(LineDefBetween(level, {128, -128}, {256, -128}), 0) << "the first corner is the room's vertex";
}

// A square across the east wall: its sides and the wall split where they cross. The part
// inside the room is a copy of the room's Sector, the part outside a new Sector, the
// piece of wall between them two-sided.
TEST_F(EditorDrawing, CrossingSplitsBothLineDefs)
{
    UseLevel(SquareRoom());
    View view;
    LevelRecords level = SavedAfter(EditLevel, view.Drawing({{64, -64}, {192, -64}, {192, 64}, {64, 64}, {64, -64}}));
    ASSERT_EQ(level.sectors.size(), 3u);
    int between = LineDefBetween(level, {128, 64}, {128, -64});
    ASSERT_GE(between, 0);
    const LineDef &wall = level.lineDefs[static_cast<size_t>(between)];
    EXPECT_EQ(wall.flags, 4);
    EXPECT_EQ(SectorOf(level, wall.sideDef1), 1) << "the part inside the room";
    EXPECT_EQ(SectorOf(level, wall.sideDef2), 2) << "the part outside";
    EXPECT_EQ(level.sectors[1].light, 160);
    EXPECT_EQ(level.sectors[2].light, 255);
    EXPECT_GE(LineDefBetween(level, {64, -64}, {128, -64}), 0);
    EXPECT_GE(LineDefBetween(level, {128, -64}, {192, -64}), 0);
}

// Backspace takes back the last corner; Esc, Enter or the right button ends the drawing,
// dropping the open path and keeping the square finished before it.
TEST_F(EditorDrawing, BackspaceAndTheEndInTheMiddleOfAPath)
{
    View view;
    const std::string rightButton = "mouse " + view.Pixel(-100, 100) + " 2\nmouse " + view.Pixel(-100, 100) + " 0\n";
    for (const std::string &end : {std::string("key Esc\n"), std::string("key Enter\n"), rightButton})
    {
        SCOPED_TRACE(end);
        std::string script = view.At(0, 0) + "key a\n" + view.Click(0, 0) + view.Click(128, 0) +
                             view.Click(200, 200) + "key Backspace\n" + view.Click(128, 128) + view.Click(0, 128) +
                             view.Click(0, 0) + view.Click(-200, 0) + view.Click(-200, 100) + "key Backspace\n" +
                             view.Click(-100, 100) + end;
        LevelRecords level = SavedAfter(NewLevel, script);
        ASSERT_EQ(level.vertexes.size(), 4u);
        EXPECT_EQ(level.lineDefs.size(), 4u);
        EXPECT_EQ(level.sectors.size(), 1u);
        for (const Vertex &v : level.vertexes)
            EXPECT_TRUE((v.x == 0 || v.x == 128) && (v.y == 0 || v.y == 128));
    }
}

// A click whose map point lies beyond the map's edge beeps and puts no corner; the square
// finished afterwards keeps within the map.
TEST_F(EditorDrawing, ClickBeyondTheMapsEdgePutsNoCorner)
{
    MemoryLevel level;
    AddRoom(&level, {{32500, -100}, {32500, 100}, {32700, 100}, {32700, -100}}, 0);
    UseLevel(level);
    View view = {32600, 0};
    auto square = [&](const std::string &beyond) {
        return view.At(32300, 0) + "key a\n" + view.Click(32300, -50) + beyond + view.Click(32400, -50) +
               view.Click(32400, 50) + view.Click(32300, 50) + view.Click(32300, -50) + "key Esc\n";
    };
    LevelRecords plain = SavedAfter(EditLevel, square(""));
    int beeps = Sounds("beep");
    LevelRecords saved = SavedAfter(EditLevel, square(view.Click(32850, -50)));
    EXPECT_EQ(Sounds("beep"), beeps + 1);
    ASSERT_EQ(saved.vertexes.size(), 8u);
    ASSERT_EQ(plain.vertexes.size(), 8u);
    for (size_t i = 0; i < 8; i++)
    {
        EXPECT_EQ(saved.vertexes[i].x, plain.vertexes[i].x);
        EXPECT_EQ(saved.vertexes[i].y, plain.vertexes[i].y);
    }
}

// A drawing is one step of the undo history, however many shapes it closed: undoing the
// second drawing (two squares) leaves the first; redoing it brings both squares back.
TEST_F(EditorDrawing, UndoAndRedoTakeAWholeDrawing)
{
    View view;
    const std::string first = view.Drawing({{0, 0}, {64, 0}, {64, 64}, {0, 64}, {0, 0}});
    const std::string second = view.At(0, 0) + "key a\n" + view.Click(100, 0) + view.Click(164, 0) +
                               view.Click(164, 64) + view.Click(100, 0) + view.Click(-100, 0) +
                               view.Click(-164, 0) + view.Click(-164, 64) + view.Click(-100, 0) + "key Esc\n";
    LevelRecords undone = SavedAfter(NewLevel, first + second + "key Ctrl+Z\nwait 2\n");
    EXPECT_EQ(undone.lineDefs.size(), 4u);
    EXPECT_EQ(undone.sectors.size(), 1u);
    LevelRecords redone = SavedAfter(NewLevel, first + second + "key Ctrl+Z\nwait 2\nkey Ctrl+Y\nwait 2\n");
    EXPECT_EQ(redone.lineDefs.size(), 10u);
    EXPECT_EQ(redone.sectors.size(), 3u);
}

// After a drawing the mode is LineDefs with the new LineDefs selected: the misc menu's
// "Flip LineDef" turns the four new ones round (each side still facing its Sector) and
// leaves the room's walls alone.
TEST_F(EditorDrawing, NewLineDefsAreSelectedAfterADrawing)
{
    UseLevel(SquareRoom());
    View view;
    LevelRecords level = SavedAfter(EditLevel, view.Drawing({{-64, -64}, {-64, 64}, {64, 64}, {64, -64}, {-64, -64}}) +
                                                   view.At(300, 200) + "key F8\nkey 6\nwait 2\n");
    ASSERT_EQ(level.lineDefs.size(), 8u);
    for (size_t i = 0; i < 4; i++)
        EXPECT_EQ(level.lineDefs[i].sideDef2, -1);
    for (size_t i = 4; i < 8; i++)
    {
        const LineDef &l = level.lineDefs[i];
        EXPECT_GT(SideOf(level, l, 0, 0), 0) << "turned round";
        EXPECT_EQ(SectorOf(level, l.sideDef1), 0);
        EXPECT_EQ(SectorOf(level, l.sideDef2), 1);
    }
}

// An inserted rectangle across the room's east wall is joined as a drawn shape: the wall
// and the rectangle split where they cross.
TEST_F(EditorDrawing, InsertedShapeAcrossAWallIsJoined)
{
    UseLevel(SquareRoom());
    View view;
    // F9, Rectangle, width 256 and height 128 (the proposed ones) about (128, 0).
    LevelRecords level = SavedAfter(EditLevel, view.At(128, 0) + "key F9\nkey 1\nkey Enter\nkey Enter\nwait 2\n");
    EXPECT_EQ(level.sectors.size(), 3u);
    EXPECT_GE(LineDefBetween(level, {128, 64}, {128, -64}), 0);
}
