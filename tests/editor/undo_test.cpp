// Undo and redo: every kind of command taken back and given again through the loop's keys,
// exact to the byte; the change flags around saves; the depth of the history; and a long
// random sequence undone to the start and redone to the end.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "editor/loop_fixture.h"
#include "editor/undo.h"
#include "level/level.h"
#include "level/save.h"
#include "objects/level_fixture.h"
#include "objects/objects.h"
#include "objects/operations.h"
#include "startup/options.h"
#include "support/scratch.h"
#include "ui/dialogs_support.h"

namespace
{
// The level as undo must give it back: the records, the bounds and both change flags.
struct LevelSnapshot
{
    LevelRecords records;
    int16_t minX, maxX, minY, maxY;
    int16_t levelChanged, geometryChanged;
};

LevelSnapshot Snapshot()
{
    return {CopyOfLevel(), LevelMinX, LevelMaxX, LevelMinY, LevelMaxY, LevelChanged, GeometryChanged};
}

// Where the level differs from a snapshot, or "" when it is the same.
std::string DifferenceFrom(const LevelSnapshot &s)
{
    std::string records = FirstDifference(s.records, CopyOfLevel());
    if (!records.empty())
        return records;
    if (s.minX != LevelMinX || s.maxX != LevelMaxX || s.minY != LevelMinY || s.maxY != LevelMaxY)
        return "the level bounds";
    if (s.levelChanged != LevelChanged || s.geometryChanged != GeometryChanged)
        return "flags " + std::to_string(LevelChanged) + "/" + std::to_string(GeometryChanged) + ", expected " +
               std::to_string(s.levelChanged) + "/" + std::to_string(s.geometryChanged);
    return "";
}

// The mouse on a map point (scale 1, map (0, 0) at the centre), and a poll to take it.
std::string At(int x, int y)
{
    return "mouse " + std::to_string(319 + x) + " " + std::to_string(239 - y) + "\nwait 2\n";
}

// Somewhere with nothing under the pointer.
const std::string Away = At(300, -200);

std::string TwoNumbers(int first, int second)
{
    return "text " + std::to_string(first) + "\nkey Enter\ntext " + std::to_string(second) + "\nkey Enter\n";
}

// Two rooms side by side (AddTwoRooms(64)), a loose LineDef 6 from v6 (200,0) to v7
// (200,64), and two Things at (-100,-100) and (-50,-100). Every side has offsets 9.
void RoomsPostAndThings()
{
    AddTwoRooms(64);
    AddLineDef(AddVertex(200, 0), AddVertex(200, 64));
    AddThing(-100, -100);
    AddThing(-50, -100, 3001, 90);
    for (int16_t i = 0; i < SideDefCount; i++)
        SideDefs[i].xOffset = SideDefs[i].yOffset = 9;
}

// The west room of two rooms, its north wall split by v6 (32,64) and its south wall by v7
// (32,0).
void SplitRooms()
{
    AddTwoRooms(64);
    SplitLineDef(1, AddVertex(32, 64));
    SplitLineDef(3, AddVertex(32, 0));
}

// Three rooms in a row with floors 0, 40 and 100 and ceilings 128, 160 and 200.
void ThreeRoomsOfHeights()
{
    AddThreeRooms();
    const int16_t floors[] = {0, 40, 100}, ceilings[] = {128, 160, 200};
    for (int16_t s = 0; s < 3; s++)
    {
        Sectors[s].floorHeight = floors[s];
        Sectors[s].ceilingHeight = ceilings[s];
    }
}

// Two rooms whose wall between them is drawn twice: the cross-reference check offers to
// delete the copy, and finds nothing else to repair.
void RoomsWithACopiedWall()
{
    AddTwoRooms(64);
    AddLineDef(3, 2, AddSideDef(1));
    for (int16_t i = 0; i < LineDefCount; i++)
        LineDefs[i].flags = LineDefs[i].sideDef2 < 0 ? 1 : 4;  // impassable, or two-sided
}

class UndoTest : public EditorLoopTest
{
protected:
    void SetUp() override
    {
        EditorLoopTest::SetUp();
        Expert = 1;  // no questions before deleting, swapping and merging
    }
    void TearDown() override
    {
        UndoMemoryLimit = size_t{256} << 20;
        EditorLoopTest::TearDown();
    }

    // Builds a level, clears its flags and starts the loop on it in a mode, with a
    // selection (head first) and a current object. The bounds are the vertices' extremes,
    // as loading sets them, widened only to be centred on (0, 0) so that the map's (0, 0)
    // is the screen's centre: a command that puts a vertex past them moves them, and undo
    // must put them back.
    void StartOn(const std::function<void()> &level, int16_t mode, const std::vector<int16_t> &selection = {},
                 int16_t current = -1)
    {
        EmptyLevel();
        level();
        ComputeLevelBounds();
        int16_t halfWidth = std::max<int16_t>(static_cast<int16_t>(-LevelMinX), LevelMaxX);
        int16_t halfHeight = std::max<int16_t>(static_cast<int16_t>(-LevelMinY), LevelMaxY);
        LevelMinX = static_cast<int16_t>(-halfWidth);
        LevelMaxX = halfWidth;
        LevelMinY = static_cast<int16_t>(-halfHeight);
        LevelMaxY = halfHeight;
        LevelChanged = 0;
        GeometryChanged = 0;
        Start();
        loop.EditMode = mode;
        loop.Selection = ListOf(selection);
        loop.CurrentObject = current;
    }
};
}  // namespace

// Each kind of command, done, undone and redone through the loop: undo gives back the
// level before byte for byte with its flags, redo the level after; both forget the
// selection and the current object.
TEST_F(UndoTest, EveryKindOfCommandIsUndoneAndRedoneExactly)
{
    struct Case
    {
        const char *what;
        std::function<void()> level;
        int16_t mode;
        std::vector<int16_t> selection;
        int16_t current;
        std::string script;
    };
    const Case cases[] = {
        {"Ins: a Thing", RoomsPostAndThings, ObjThings, {}, -1, At(100, 100) + "key Ins"},
        {"Ins: a vertex past the level's bounds", RoomsPostAndThings, ObjVertexes, {}, -1, At(260, -100) + "key Ins"},
        {"Ins: a LineDef joining two vertices", RoomsPostAndThings, ObjVertexes, {4, 0}, -1, Away + "key Ins"},
        {"Ins: a Sector on the selected LineDefs", RoomsPostAndThings, ObjLineDefs, {3, 1, 0}, -1,
         Away + "key Ins"},
        {"Del: a vertex with its LineDefs and SideDefs", RoomsPostAndThings, ObjVertexes, {}, -1,
         At(64, 64) + "key Del"},
        {"Del: a Sector", RoomsPostAndThings, ObjSectors, {1}, 1, Away + "key Del"},
        {"Del: two Things", RoomsPostAndThings, ObjThings, {1, 0}, 0, Away + "key Del"},
        {"a drag merging a vertex into another", RoomsPostAndThings, ObjVertexes, {}, -1,
         At(200, 64) + "key d\n" + At(128, 64) + "key d"},
        {"a drag of two Things", RoomsPostAndThings, ObjThings, {1, 0}, -1,
         At(-100, -100) + "key d\n" + At(-40, -150) + "key d"},
        {"a copy of a Thing and its drag", RoomsPostAndThings, ObjThings, {}, -1,
         At(-100, -100) + "key o\n" + At(-200, 150) + "key d"},
        {"rotating and scaling Things", RoomsPostAndThings, ObjThings, {1, 0}, -1,
         Away + "key F8\nkey 2\n" + TwoNumbers(90, 200)},
        {"deleting a vertex and joining its LineDefs", SplitRooms, ObjVertexes, {6}, -1, Away + "key F8\nkey 3"},
        {"merging vertices", SplitRooms, ObjVertexes, {6, 7}, -1, Away + "key F8\nkey 4"},
        {"a LineDef splitting a Sector", SplitRooms, ObjVertexes, {7, 6}, -1, Away + "key F8\nkey 5"},
        {"splitting a LineDef", RoomsPostAndThings, ObjLineDefs, {1}, -1, Away + "key F8\nkey 3"},
        {"splitting two LineDefs and the Sector", RoomsPostAndThings, ObjLineDefs, {6, 4}, -1,
         Away + "key F8\nkey 4"},
        {"deleting a LineDef and joining Sectors", RoomsPostAndThings, ObjLineDefs, {2}, -1, Away + "key F8\nkey 5"},
        {"flipping a LineDef", RoomsPostAndThings, ObjLineDefs, {2}, -1, Away + "key F8\nkey 6"},
        {"swapping SideDefs", RoomsPostAndThings, ObjLineDefs, {2}, -1, Away + "key F8\nkey 7"},
        {"aligning Y offsets", RoomsPostAndThings, ObjLineDefs, {4, 1}, -1, Away + "key F8\nkey 8"},
        {"aligning X offsets", RoomsPostAndThings, ObjLineDefs, {4, 1}, -1, Away + "key F8\nkey 9\nkey 1"},
        {"a door", ThreeRoomsOfHeights, ObjSectors, {1}, -1, Away + "key F8\nkey 3"},
        {"a lift", ThreeRoomsOfHeights, ObjSectors, {1}, -1, Away + "key F8\nkey 4"},
        {"spreading floor heights", ThreeRoomsOfHeights, ObjSectors, {2, 0, 1}, -1, Away + "key F8\nkey 5"},
        {"spreading ceiling heights", ThreeRoomsOfHeights, ObjSectors, {2, 0, 1}, -1, Away + "key F8\nkey 6"},
        {"a Sector's floor height", ThreeRoomsOfHeights, ObjSectors, {1, 0}, 0,
         Away + "key Enter\nkey 1\ntext -16\nkey Enter"},
        {"a Thing's X position", RoomsPostAndThings, ObjThings, {}, -1,
         At(-100, -100) + "key Enter\nkey 4\ntext 200\nkey Enter"},
        {"a repair of the checks: a copied wall deleted", RoomsWithACopiedWall, ObjLineDefs, {}, -1,
         Away + "key F10\nkey 3\nkey y"},
        {"a rectangle of F9", RoomsPostAndThings, ObjThings, {}, -1, At(-300, 100) + "key F9\nkey 1\n" +
                                                                         TwoNumbers(128, 64)},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        StartOn(c.level, c.mode, c.selection, c.current);
        LevelSnapshot before = Snapshot();
        Run(c.script);
        int beeps = BeepsHeard();  // the checks beep before their question
        LevelSnapshot after = Snapshot();
        ASSERT_NE(DifferenceFrom(before), "") << "the command changed nothing";
        ASSERT_EQ(UndoStepsAvailable(), 1);

        Run(Away + "key Ctrl+Z");
        EXPECT_EQ(DifferenceFrom(before), "");
        EXPECT_EQ(loop.Selection, nullptr);
        EXPECT_EQ(loop.CurrentObject, -1);

        Run("key Ctrl+Y");
        EXPECT_EQ(DifferenceFrom(after), "");
        Run("key Ctrl+Z\nkey Ctrl+Shift+Z");
        EXPECT_EQ(DifferenceFrom(after), "") << "Ctrl+Shift+Z redoes as Ctrl+Y does";
        EXPECT_EQ(BeepsHeard(), beeps);
        FinishEditorLoop(&loop);
    }
}

// Commands that change nothing make no step; with nothing to undo or redo the keys beep.
TEST_F(UndoTest, CommandsThatChangeNothingMakeNoStep)
{
    const std::string scripts[] = {
        Away + "key F8\nkey 1\nkey Enter",  // the first free tag, shown
        At(64, 32) + "key Enter\nkey Esc",  // a property menu left at once
        Away + "key g\nkey +\nkey Tab",     // the grid, the zoom, the mode
        Away + "key F8\nkey Esc",
    };
    StartOn(RoomsPostAndThings, ObjLineDefs, {2}, 2);
    for (const std::string &script : scripts)
    {
        Run(script);
        EXPECT_EQ(UndoStepsAvailable(), 0) << script;
        ASSERT_EQ(loop.leave, 0) << script;
    }
    int beeps = BeepsHeard();
    Run("key Ctrl+Z");
    EXPECT_EQ(BeepsHeard(), beeps + 1);
    Run("key Ctrl+Y");
    EXPECT_EQ(BeepsHeard(), beeps + 2);
}

// Each repair of one run of the checks is a step of its own.
TEST_F(UndoTest, EachRepairOfTheChecksIsOneStep)
{
    Expert = 0;
    StartOn(
        [] {
            RoomsWithACopiedWall();
            AddVertex(-300, -300);
        },
        ObjThings);
    LevelSnapshot before = Snapshot();
    Run(Away + "key F10\nkey 3\nkey y\nkey y");
    ASSERT_EQ(VertexCount, 6);
    ASSERT_EQ(LineDefCount, 7);
    ASSERT_EQ(UndoStepsAvailable(), 2);
    Run("key Ctrl+Z");
    EXPECT_EQ(VertexCount, 7) << "the unused vertex is back";
    EXPECT_EQ(LineDefCount, 7) << "the copied wall stays deleted";
    Run("key Ctrl+Z");
    EXPECT_EQ(DifferenceFrom(before), "");
}

// A drag still going on when Ctrl+Z is pressed ends there, as "D" would end it, and is
// the step undone.
TEST_F(UndoTest, UndoDuringADragTakesTheDragBack)
{
    StartOn(RoomsPostAndThings, ObjThings);
    LevelSnapshot before = Snapshot();
    Run(At(-100, -100) + "key d\n" + At(0, -150));
    ASSERT_EQ(loop.DragMode, 1);
    ASSERT_EQ(Things[0].x, 0);
    Run("key Ctrl+Z");
    EXPECT_EQ(loop.DragMode, 0);
    EXPECT_EQ(DifferenceFrom(before), "");
    Run("key Ctrl+Y");
    EXPECT_EQ(Things[0].x, 0);
    EXPECT_EQ(Things[0].y, -150);
}

// A new change after an undo drops the steps that could be redone.
TEST_F(UndoTest, ANewChangeDropsTheRedoSteps)
{
    StartOn(RoomsPostAndThings, ObjThings);
    Run(At(100, 100) + "key Ins\n" + At(150, 100) + "key Ins");
    ASSERT_EQ(ThingCount, 4);
    Run("key Ctrl+Z\n" + At(100, 150) + "key Ins");
    EXPECT_EQ(ThingCount, 4);
    EXPECT_EQ(Things[3].x, 100);
    EXPECT_EQ(Things[3].y, 150);
    int beeps = BeepsHeard();
    Run("key Ctrl+Y");
    EXPECT_EQ(BeepsHeard(), beeps + 1);
    EXPECT_EQ(UndoStepsAvailable(), 2);
}

// The flags follow the file: undoing past a save marks the level changed (and its
// geometry when a step undone changed it); redoing up to the saved state marks it unchanged.
TEST_F(UndoTest, FlagsFollowTheSavedState)
{
    StartOn(RoomsPostAndThings, ObjThings);
    Run(At(-100, -100) + "key d\n" + At(-100, 0) + "key d");  // a Thing: no geometry
    ASSERT_EQ(LevelChanged, 1);
    ASSERT_EQ(GeometryChanged, 0);
    loop.EditMode = ObjVertexes;
    Run(At(200, 0) + "key d\n" + At(250, 0) + "key d");  // a vertex: geometry
    ASSERT_EQ(GeometryChanged, 1);
    Run("key Ctrl+Z");
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 0) << "as it was after the first command";
    Run("key Ctrl+Y");

    struct Step
    {
        const char *key;
        int16_t levelChanged, geometryChanged;
    };
    // A save with the rebuild, as SaveLevel leaves the flags, seen after its command.
    LevelChanged = 0;
    GeometryChanged = 0;
    RecordUndoStep();
    const Step afterSave[] = {{"key Ctrl+Z", 1, 1}, {"key Ctrl+Z", 1, 1}, {"key Ctrl+Y", 1, 1}, {"key Ctrl+Y", 0, 0}};
    for (const Step &s : afterSave)
    {
        Run(s.key);
        EXPECT_EQ(LevelChanged, s.levelChanged) << s.key;
        EXPECT_EQ(GeometryChanged, s.geometryChanged) << s.key;
    }

    // Saved again one step back, at the Thing's move: only the vertex step differs in
    // geometry from the file.
    Run("key Ctrl+Z");
    LevelChanged = 0;
    GeometryChanged = 0;
    RecordUndoStep();
    const Step afterSecondSave[] = {{"key Ctrl+Y", 1, 1}, {"key Ctrl+Z", 0, 0}, {"key Ctrl+Z", 1, 0}};
    for (const Step &s : afterSecondSave)
    {
        Run(s.key);
        EXPECT_EQ(LevelChanged, s.levelChanged) << s.key;
        EXPECT_EQ(GeometryChanged, s.geometryChanged) << s.key;
    }

    // A save without the rebuild leaves the geometry changed for every state.
    LevelChanged = 0;
    GeometryChanged = 1;
    RecordUndoStep();
    Run("key Ctrl+Y");
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
    Run("key Ctrl+Z");
    EXPECT_EQ(LevelChanged, 0);
    EXPECT_EQ(GeometryChanged, 1);
}

// At least 200 steps are kept however little memory the history may take; beyond its
// share the oldest steps go, and the rest still undo exactly.
TEST_F(UndoTest, TheOldestStepsGoFirst)
{
    StartOn(RoomsPostAndThings, ObjThings);
    UndoMemoryLimit = 1;
    std::vector<LevelSnapshot> states = {Snapshot()};
    for (int16_t i = 0; i < 230; i++)
    {
        Things[0].x = static_cast<int16_t>(i + 1000);
        LevelChanged = 1;
        RecordUndoStep();
        states.push_back(Snapshot());
    }
    EXPECT_EQ(UndoStepsAvailable(), UndoMinimumSteps);
    for (int i = 0; i < UndoMinimumSteps; i++)
        ASSERT_EQ(UndoLevelChange(), 1);
    EXPECT_EQ(DifferenceFrom(states[states.size() - 1 - UndoMinimumSteps]), "");
    EXPECT_EQ(UndoLevelChange(), 0);
    for (int i = 0; i < UndoMinimumSteps; i++)
        ASSERT_EQ(RedoLevelChange(), 1);
    EXPECT_EQ(DifferenceFrom(states.back()), "");

    UndoMemoryLimit = size_t{256} << 20;
    for (int16_t i = 0; i < 100; i++)
    {
        Things[1].y = i;
        RecordUndoStep();
    }
    EXPECT_EQ(UndoStepsAvailable(), UndoMinimumSteps + 100) << "with room, the history grows past the minimum";
}

namespace
{
// A generated level: a row of rooms 96 wide, each a Sector, with a Thing in each.
void RowOfRooms()
{
    for (int16_t i = 0; i < 4; i++)
    {
        int16_t x = static_cast<int16_t>(-240 + 120 * i);
        AddRoom(x, -48, static_cast<int16_t>(x + 96), 48, AddSector());
        Sectors[i].floorHeight = static_cast<int16_t>(8 * i);
        Sectors[i].ceilingHeight = 128;
        AddThing(static_cast<int16_t>(x + 48), 0);
    }
}

// One random command as keys, chosen so that every dialog it opens gets its keys:
// inserting, deleting, dragging and copying in a random mode, rotating Things, flipping a
// LineDef, merging two vertices, a Sector's floor height, or a rectangle of F9. The objects
// are chosen with "N" from a cleared selection, and marked with "M".
std::string RandomCommand(std::mt19937 &random)
{
    auto point = [&random] {
        std::uniform_int_distribution<int> x(-280, 280), y(-200, 200);
        return At(x(random), y(random));
    };
    const char *const modes[] = {"key t\n", "key v\n", "key l\n", "key s\n"};
    std::string mode = std::string(modes[random() % 4]) + "key c\n";
    switch (random() % 9)
    {
    case 0:
        return std::string(random() % 2 ? "key t\n" : "key v\n") + "key c\n" + point() + "key Ins\n";
    case 1:
        return mode + "key n\nkey Del\n";
    case 2:
        return mode + point() + "key n\nkey d\n" + point() + "key d\n";
    case 3:
        if (ThingCount < 2)
            return "";
        return "key t\nkey c\nkey n\nkey m\nkey n\nkey m\nkey F8\nkey 2\n" + TwoNumbers(45, 80);
    case 4:
        return "key l\nkey c\nkey n\nkey m\nkey F8\nkey 6\n";
    case 5:
        if (SectorCount < 1)
            return "";
        return "key s\nkey c\nkey n\nkey Enter\nkey 1\ntext " + std::to_string(random() % 200) + "\nkey Enter\n";
    case 6:
        return point() + "key F9\nkey 1\n" + TwoNumbers(64, 32);
    case 7:
        return mode + "key n\nkey o\n" + point() + "key d\n";
    default:
        if (VertexCount < 2)
            return "";
        return "key v\nkey c\nkey n\nkey m\nkey n\nkey m\nkey F8\nkey 4\n";
    }
}

std::vector<uint8_t> FileBytes(const std::string &name)
{
    std::ifstream in(name, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

// A long random sequence undone to the start gives back the loaded level, redone to the
// end the final level, and the save after the detour is the save without it.
TEST_F(UndoTest, ARandomSequenceIsUndoneToTheStartAndRedoneToTheEnd)
{
    constexpr int Commands = 200;
    auto runSequence = [&](unsigned seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < Commands && !HasFatalFailure(); i++)
        {
            std::string command = RandomCommand(random);
            SCOPED_TRACE(command);
            LevelRecords before = CopyOfLevel();
            int steps = UndoStepsAvailable();
            Run(command + Away);
            ASSERT_EQ(loop.leave, 0);
            bool changed = !FirstDifference(before, CopyOfLevel()).empty();
            EXPECT_EQ(UndoStepsAvailable(), steps + (changed ? 1 : 0)) << "one step for each command that changed";
        }
    };

    StartOn(RowOfRooms, ObjThings);
    LevelSnapshot loaded = Snapshot();
    runSequence(7);
    ASSERT_FALSE(HasFailure());
    LevelSnapshot final = Snapshot();
    int steps = UndoStepsAvailable();
    ASSERT_GT(steps, Commands / 3) << "most commands change the level";

    std::string undoAll, redoAll;
    for (int i = 0; i < steps; i++)
    {
        undoAll += "key Ctrl+Z\n";
        redoAll += "key Ctrl+Y\n";
    }
    int beeps = BeepsHeard();
    Run(undoAll);
    EXPECT_EQ(DifferenceFrom(loaded), "");
    Run(redoAll);
    EXPECT_EQ(DifferenceFrom(final), "");
    EXPECT_EQ(BeepsHeard(), beeps);

    ScratchFolder folder;
    std::string detour = folder.Path() + "/DETOUR.WAD", straight = folder.Path() + "/STRAIGHT.WAD";
    ASSERT_NE(WriteLevelArchive(detour.c_str(), 1, nullptr), 0);
    FinishEditorLoop(&loop);

    StartOn(RowOfRooms, ObjThings);
    runSequence(7);
    EXPECT_EQ(DifferenceFrom(final), "") << "the same keys give the same level";
    ASSERT_NE(WriteLevelArchive(straight.c_str(), 1, nullptr), 0);
    std::vector<uint8_t> a = FileBytes(detour), b = FileBytes(straight);
    EXPECT_GT(a.size(), 12u);
    EXPECT_TRUE(a == b) << "the saves differ";
}

// Random commands with undo and redo mixed in, against a model of the history: after every
// key the level is the state the model says, records, bounds and flags alike.
TEST_F(UndoTest, UndoAndRedoMixedWithCommandsFollowTheModel)
{
    StartOn(RowOfRooms, ObjThings);
    std::vector<LevelSnapshot> states = {Snapshot()};
    size_t current = 0;
    std::mt19937 random(11);
    for (int i = 0; i < 300 && !HasFailure(); i++)
    {
        unsigned action = random() % 10;
        if (action < 2)
        {
            Run("key Ctrl+Z\n");
            current = current > 0 ? current - 1 : 0;
        }
        else if (action < 4)
        {
            Run("key Ctrl+Y\n");
            current = std::min(current + 1, states.size() - 1);
        }
        else
        {
            std::string command = RandomCommand(random);
            LevelRecords before = CopyOfLevel();
            Run(command + Away);
            ASSERT_EQ(loop.leave, 0) << command;
            if (!FirstDifference(before, CopyOfLevel()).empty())
            {
                states.resize(current + 1);
                states.push_back(Snapshot());
                current++;
            }
        }
        ASSERT_EQ(DifferenceFrom(states[current]), "") << "action " << i;
        ASSERT_EQ(UndoStepsAvailable(), static_cast<int>(current)) << "action " << i;
    }
}
