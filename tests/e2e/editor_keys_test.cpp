// The editor's key table end to end: each row of the table, and each command of several
// steps, through the real zem binary on a new level (at scale 1, map (x, y) at pixel
// (319 + x, 239 - y)) or on the demo's E1M1, checked on the level it saves, on its
// screenshots and on its sound log. Every saved level passes the BSP validator.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "e2e/editor_run.h"
#include "editor/help.h"
#include "level/bsp_validator.h"
#include "level/memory_level.h"
#include "makedemo/demo_archive.h"
#include "wadwrite.h"
#include "ui/graphics.h"

namespace
{
// The mouse at a map point of a new level at scale 1, and a poll to take it.
std::string At(int x, int y)
{
    return "mouse " + std::to_string(319 + x) + " " + std::to_string(239 - y) + "\nwait 2\n";
}

// Quitting with a save on a new level: there is no player 1 start (saved all the same),
// the proposed file E1M1.WAD, and the rebuild that a new level always needs.
const std::string SaveNewLevel = "key Q\nkey y\nkey Enter\nkey y\n";
// The same for a level the game cannot load (a LineDef without a first SideDef, as a
// deleted Sector leaves its walls): the question before the save is answered "yes".
const std::string SaveNewUnloadableLevel = "key Q\nkey y\nkey y\nkey Enter\nkey y\n";
// The same with a player 1 start: the missing player 2 start is let pass.
const std::string SaveNewLevelWithPlayer = "key Q\nkey n\nkey Enter\nkey y\n";
// Saving E1M1 of the demo, which has all its starts: the file, and the rebuild question
// when the geometry changed.
const std::string SaveDemoLevel = "key Q\nkey Enter\n";
const std::string SaveDemoGeometry = "key Q\nkey Enter\nkey y\n";

const std::string NewLevel = "c 1 1\nq\n";

const std::string DemoLevel = "e 1 1\nq\n";

Thing NewThing(int16_t x, int16_t y)
{
    return {x, y, 0, 3004, 7};
}

// The editor's options of these tests: no object is current after a change of mode.
const std::string Options = "reminder1 = no\nzoom = 1\nselect0 = no\n";

class EditorKeys : public EditorRun
{
protected:
    void SetUp() override
    {
        EditorRun::SetUp();
        folder.Write("ZEM.INI", Options);
    }

    // Runs a script on a new level and gives what it saved in E1M1.WAD, which must pass
    // the validator.
    LevelRecords SavedAfter(const std::string &shell, const std::string &script)
    {
        for (const char *name : {"E1M1.WAD", "E1M1.BAK", "E1M2.WAD"})
            std::remove((folder.Path() + "/" + name).c_str());
        ZemRun run = Run(shell, script);
        EXPECT_TRUE(EndedNormally(run));
        SavedLevelArchive saved = Saved("E1M1.WAD");
        EXPECT_TRUE(saved.exists);
        EXPECT_EQ(saved.faults, std::vector<std::string>{});
        return saved.records;
    }
};
}  // namespace

// In scripts a capital letter is typed with Shift: the plain commands are given in lower
// case.

// The pointer and view keys, zoom and grid decide where Ins puts a Thing.
TEST_F(EditorKeys, PointerViewZoomAndGridKeysMoveWhereInsPutsAThing)
{
    struct Case
    {
        const char *what;
        std::string script;
        int16_t x, y;
    };
    const std::string right100 = At(100, 0);
    const std::string centre = At(0, 0);
    const Case cases[] = {
        {"Up", "key Up\n", 0, 20},
        {"Down", "key Down\n", 0, -20},
        {"Left", "key Left\n", -20, 0},
        {"Right", "key Right\n", 20, 0},
        {"Space makes the cursor keys move one pixel", "key Space\nkey Up\n", 0, 1},
        {"PgUp", "key PgUp\n", 0, 239},
        {"PgDn", "key PgDn\n", 0, -239},
        {"Home", "key Home\n", -319, 0},
        {"End", "key End\n", 319, 0},
        {"+ keeps the map point under the pointer", right100 + "key +\n" + centre, 50, 0},
        {"= as +", right100 + "key =\n" + centre, 50, 0},
        {"- keeps the map point under the pointer", right100 + "key -\n" + centre, -100, 0},
        {"_ as -", right100 + "key _\n" + centre, -100, 0},
        {"4 zooms to 1/4", right100 + "key 4\n" + centre, -300, 0},
        // 1/10 is a little more than a tenth in single precision: 100 pixels are 999.99 units.
        {"0 zooms to 1/10", right100 + "key 0\n" + centre, -899, 0},
        {"G: grid 256", "key g\n" + At(130, 0), 256, 0},
        {"Shift+G: grid 8", "key Shift+G\n" + At(13, -13), 16, -16},
        {"G seven times: no grid", "key g\nkey g\nkey g\nkey g\nkey g\nkey g\nkey g\n" + At(130, 0), 130, 0},
        {"Shift+G at 256: no grid", "key g\nkey Shift+G\n" + At(130, 0), 130, 0},
        {"Shift+H: no grid", "key g\nkey Shift+H\n" + At(130, 0), 130, 0},
        {"H hides the grid, which still snaps", "key g\nkey h\n" + At(130, 0), 256, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        LevelRecords level = SavedAfter(NewLevel, c.script + "key Ins\nwait 2\n" + SaveNewLevel);
        EXPECT_EQ(level.things, std::vector<Thing>{NewThing(c.x, c.y)});
    }
}

// A key that does not apply beeps and changes nothing.
TEST_F(EditorKeys, KeysThatDoNotApplyBeep)
{
    struct Case
    {
        const char *what;
        std::string script;
    };
    const Case cases[] = {
        {"Up at the top", At(0, 230) + "key Up\n"},
        {"Left at the left edge", At(-310, 0) + "key Left\n"},
        {"+ at scale 4", "key +\nkey +\nkey +\n"},
        {"- at 1/21", "key 0\nkey -\nkey -\nkey -\nkey -\nkey -\nkey -\nkey -\nkey -\nkey -\nkey -\nkey -\nkey -\n"},
        {"M without a current object", "key m\n"},
        {"Del without a current object", "key Del\n"},
        {"Enter without a current object", "key Enter\n"},
        {"O without a current object", "key O\n"},
        {"a key without a command", "key Z\n"},
        {"Shift+F4 before any search", "key Shift+F4\n"},
        {"an Alt key without a menu", "key Alt+X\n"},
        {"D with nothing to drag", "key D\nwait 2\n"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        ZemRun run = Run(NewLevel, c.script + "wait 2\nkey Esc\n");
        EXPECT_TRUE(EndedNormally(run));
        EXPECT_EQ(Sounds("beep"), 1);
        EXPECT_FALSE(folder.Exists("E1M1.WAD"));
    }
}

// "-" goes on while the scale is above 0.05: from 1/20 one more step reaches 1/21; the
// status line shows it.
TEST_F(EditorKeys, ZoomingOutStopsAtOneTwentyFirst)
{
    std::string script = "key 0\n";
    for (int i = 0; i < 11; i++)
        script += "key -\n";
    ZemRun run = Run(NewLevel, script + "wait 3\nsnap zoom.png\nkey Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_TRUE(PngShowsText(Snap("zoom.png"), 463, 471, "Scale: 1/21", BLACK, LIGHTGRAY));
}

namespace
{
// Three Things in a row at (-100, 0), (0, 0) and (100, 0); the last one is current.
const std::string ThreeThings = At(-100, 0) + "key Ins\nwait 2\n" + At(0, 0) + "key Ins\nwait 2\n" + At(100, 0) +
                                "key Ins\nwait 2\n";
// The pointer over empty space, where picking keeps the current object.
const std::string Away = At(0, 150);
}  // namespace

// Marking one by one, rectangles plain and additive, clearing, and stepping through the
// objects decide which Things Del removes.
TEST_F(EditorKeys, MarksRectanglesAndJumpsChooseWhatDelRemoves)
{
    struct Case
    {
        const char *what;
        std::string options;
        std::string script;
        std::vector<Thing> left;
    };
    const std::string box = At(-150, 50) + "key Shift+M\n" + At(50, -50) + "key m\nwait 2\n";
    const std::string mouseBox = "hold lshift on\nmouse 169 189 1\nwait 2\nhold lshift off\nmouse 369 289 1\nwait 2\n"
                                 "mouse 369 289\nwait 2\n";
    const Case cases[] = {
        {"M marks each", "", At(-100, 0) + "key m\n" + At(100, 0) + "key m\n", {NewThing(0, 0)}},
        {"M twice unmarks", "", At(-100, 0) + "key m\nkey m\n", {NewThing(0, 0), NewThing(100, 0)}},
        {"C forgets the marks", "", At(-100, 0) + "key m\nkey c\n" + At(100, 0), {NewThing(-100, 0), NewThing(0, 0)}},
        {"Shift+M and M: a rectangle", "", box, {NewThing(100, 0)}},
        {"a rectangle replaces the marks", "", At(100, 0) + "key m\n" + box, {NewThing(100, 0)}},
        {"addselbox: a rectangle adds to the marks", "addselbox = yes\n", At(100, 0) + "key m\n" + box, {}},
        {"Shift and the left button: a rectangle", "", mouseBox, {NewThing(100, 0)}},
        {"Esc ends the rectangle: M marks again", "", At(-150, 50) + "key Shift+M\nkey Esc\n" + At(-100, 0) + "key m\n",
         {NewThing(0, 0), NewThing(100, 0)}},
        {"N after the last is the first", "", Away + "key n\n", {NewThing(0, 0), NewThing(100, 0)}},
        {"> as N", "", Away + "key >\n", {NewThing(0, 0), NewThing(100, 0)}},
        {"P goes back", "", Away + "key p\n", {NewThing(-100, 0), NewThing(100, 0)}},
        {"P before the first is the last", "", Away + "key n\nkey <\n", {NewThing(-100, 0), NewThing(0, 0)}},
        {"J jumps to a number", "", Away + "key j\ntext 1\nkey Enter\n", {NewThing(-100, 0), NewThing(100, 0)}},
        {"# as J", "", Away + "key #\ntext 0\nkey Enter\n", {NewThing(0, 0), NewThing(100, 0)}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        folder.Write("ZEM.INI", Options + c.options);
        LevelRecords level = SavedAfter(NewLevel, ThreeThings + c.script + "key Del\nwait 2\n" + SaveNewLevel);
        EXPECT_EQ(level.things, c.left);
    }
}

namespace
{
// F9's rectangle of 256 x 128 around (0, 0): vertices (-128, -64), (128, -64), (128, 64)
// and (-128, 64), four LineDefs facing a new Sector; LineDefs mode with the four selected.
const std::string Rectangle = "key F9\nkey 1\nkey Enter\nkey Enter\nwait 2\n";
}  // namespace

// Tab and Shift+Tab carry the selection into the next mode; the letters forget it.
TEST_F(EditorKeys, ModeChangesCarryTheSelectionOver)
{
    struct Case
    {
        const char *what;
        std::string options;
        std::string script;
        size_t vertexes, lineDefs, sectors;
        bool gameCannotLoad = false;  // walls left without their SideDefs
    };
    // Del needs a current object: the pointer is put on one of the new mode first.
    const Case cases[] = {
        {"Tab: LineDefs to the Sectors they enclose", "", "key Tab\n" + At(0, 0) + "key Del\nkey y\n", 4, 4, 0, true},
        {"Shift+Tab: LineDefs to their vertices", "", "key Shift+Tab\n" + At(128, 64) + "key Del\nkey y\n", 0, 0, 1},
        {"Tab, Shift+Tab: Sectors to the LineDefs facing them", "",
         "key Tab\nkey Shift+Tab\n" + At(0, 64) + "key Del\nkey y\n", 4, 0, 1},
        {"Shift+Tab, Tab: vertices to the LineDefs between them", "",
         "key Shift+Tab\n" + At(-128, -64) + "key m\nkey Tab\n" + At(128, 0) + "key Del\nkey y\n", 4, 2, 1},
        {"Tab twice: nothing carried into Things", "", "key Tab\nkey Tab\nkey Del\n", 4, 4, 1},
        {"L forgets the selection", "", "key l\n" + At(0, 64) + "key Del\nkey y\n", 4, 3, 1},
        {"select0: object 0 is current in the new mode", "select0 = yes\n", "key v\nkey Del\nkey y\n", 3, 2, 1},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        folder.Write("ZEM.INI", Options + c.options);
        LevelRecords level = SavedAfter(NewLevel, Rectangle + Away + c.script + "wait 2\n" +
                                                      (c.gameCannotLoad ? SaveNewUnloadableLevel : SaveNewLevel));
        EXPECT_EQ(level.vertexes.size(), c.vertexes);
        EXPECT_EQ(level.lineDefs.size(), c.lineDefs);
        EXPECT_EQ(level.sectors.size(), c.sectors);
    }
}

// Dragging with "D" or the right button, copying with "O", and Esc in a drag.
TEST_F(EditorKeys, DraggingAndCopyingMoveThings)
{
    struct Case
    {
        const char *what;
        std::string script;
        std::vector<Thing> things;
    };
    const std::string one = At(0, 0) + "key Ins\nwait 2\n";
    const Case cases[] = {
        {"D starts and ends a drag", "key d\n" + At(50, 20) + "key d\n", {NewThing(50, 20)}},
        {"the right button drags", "mouse 319 239 2\nwait 2\nmouse 369 219 2\nwait 2\nmouse 369 219\nwait 2\n",
         {NewThing(50, 20)}},
        {"Esc ends a drag where the Thing is", "key d\n" + At(50, 20) + "key Esc\n" + At(-50, 0), {NewThing(50, 20)}},
        {"a drag snaps to the grid", "key g\nkey d\n" + At(100, 20) + "key d\n", {NewThing(0, 0)}},
        {"O copies and drags the copy", "key o\n" + At(50, 20) + "key d\n", {NewThing(0, 0), NewThing(50, 20)}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        LevelRecords level = SavedAfter(NewLevel, one + c.script + SaveNewLevel);
        EXPECT_EQ(level.things, c.things);
    }
}

// A vertex dragged onto a LineDef splits it, once the user agrees.
TEST_F(EditorKeys, DragEndResolvesOverlaps)
{
    const std::string dragged = Rectangle + "key v\n" + At(48, 24) + "key Ins\nwait 2\nkey d\n" + At(48, 64) + "key d\n";
    LevelRecords split = SavedAfter(NewLevel, dragged + "key y\nwait 2\n" + SaveNewLevel);
    EXPECT_EQ(split.vertexes.size(), 5u);
    EXPECT_EQ(split.lineDefs.size(), 5u);
    LevelRecords kept = SavedAfter(NewLevel, dragged + "key n\nwait 2\n" + SaveNewLevel);
    EXPECT_EQ(kept.vertexes.size(), 5u);
    EXPECT_EQ(kept.lineDefs.size(), 4u);
}

// Ins: joining marked vertices (closing the figure with Shift), a Sector on marked
// LineDefs (as first sides, then as second sides, then refused), and one new object.
TEST_F(EditorKeys, InsertJoinsVertexesBuildsSectorsOrAddsOneObject)
{
    // Each Ins of one vertex forgets the marks: the three are marked after they are made.
    const std::string threeVertexes = "key v\n" + At(0, 0) + "key Ins\nwait 2\n" + At(104, 0) + "key Ins\nwait 2\n" +
                                      At(104, 104) + "key Ins\nwait 2\n" + At(0, 0) + "key m\n" + At(104, 0) +
                                      "key m\n" + At(104, 104) + "key m\n";
    LevelRecords joined = SavedAfter(NewLevel, threeVertexes + "key Ins\nwait 2\n" + SaveNewUnloadableLevel);
    ASSERT_EQ(joined.lineDefs.size(), 2u);
    EXPECT_EQ(joined.lineDefs[0], (LineDef{1, 2, 1, 0, 0, -1, -1}));
    EXPECT_EQ(joined.lineDefs[1], (LineDef{0, 1, 1, 0, 0, -1, -1}));

    LevelRecords closed = SavedAfter(NewLevel, threeVertexes + "key Shift+Ins\nwait 2\n" + SaveNewUnloadableLevel);
    ASSERT_EQ(closed.lineDefs.size(), 3u);
    EXPECT_EQ(closed.lineDefs[2], (LineDef{2, 0, 1, 0, 0, -1, -1}));

    // The closed triangle gets a Sector on its first sides, then a second Sector on its
    // second sides (two-sided, "-" in the middle), then a third is refused.
    LevelRecords sectors =
        SavedAfter(NewLevel, threeVertexes + "key Shift+Ins\nwait 2\nkey Ins\nwait 2\nkey Shift+Tab\nkey Ins\nwait 2\n"
                             "key Shift+Tab\nkey Ins\nwait 2\nkey Enter\n" + SaveNewLevel);
    ASSERT_EQ(sectors.sectors.size(), 2u);
    ASSERT_EQ(sectors.sideDefs.size(), 6u);
    for (const LineDef &lineDef : sectors.lineDefs)
    {
        EXPECT_EQ(lineDef.flags, 4);
        EXPECT_EQ(sectors.sideDefs[static_cast<size_t>(lineDef.sideDef1)].sector, 0);
        EXPECT_EQ(sectors.sideDefs[static_cast<size_t>(lineDef.sideDef2)].sector, 1);
        EXPECT_EQ(sectors.sideDefs[static_cast<size_t>(lineDef.sideDef1)].normalTexture[0], '-');
    }
    EXPECT_EQ(sectors.sectors[1].floorHeight, sectors.sectors[0].floorHeight);
    EXPECT_EQ(Sounds("beep"), 2) << "the refused Sector, and saving without a player start";

    // In LineDefs mode Ins asks for the two vertices; Esc takes the new LineDef back.
    LevelRecords asked = SavedAfter(NewLevel, Rectangle + "key l\n" + Away + "key Ins\nkey Enter\nkey Enter\n" +
                                                  "key Ins\nkey Esc\nwait 2\n" + SaveNewUnloadableLevel);
    ASSERT_EQ(asked.lineDefs.size(), 5u);
    EXPECT_EQ(asked.lineDefs[4].start, 0);
    EXPECT_EQ(asked.lineDefs[4].end, 3);

    // A new Thing copies the current one; a new Sector too.
    LevelRecords copied = SavedAfter(NewLevel, At(0, 0) + "key Ins\nwait 2\nkey Enter\nkey 1\nkey 1\nkey 1\n" +
                                                   At(40, 0) + "key Ins\nwait 2\n" + SaveNewLevelWithPlayer);
    EXPECT_EQ(copied.things, (std::vector<Thing>{{0, 0, 0, 1, 7}, {40, 0, 0, 1, 7}}));
}

namespace
{
// The centred question box's first line, as AskConfirmation draws it on 640x480 (its
// second line "" for a box of one line).
bool QuestionInPng(const DecodedPng &png, const std::string &line1, const std::string &line2)
{
    size_t longest = std::max<size_t>({line1.size(), line2.size(), 46});
    int width = 8 * static_cast<int>(longest) + 22;
    int left = (639 - width) / 2, top = (479 - (line2.empty() ? 43 : 53)) / 2;
    return PngShowsText(png, left + 10, top + 8, line1, WHITE, LIGHTGRAY);
}
}  // namespace

// Leaving the editor: Esc and Q, with and without changes, the questions on the way, and
// saves that leave (Q) or stay (F2).
TEST_F(EditorKeys, QuittingAsksAboutUnsavedChangesAndSavesWithQ)
{
    // Unchanged: Esc leaves at once (a question would find the script at its end).
    EXPECT_TRUE(EndedNormally(Run(NewLevel, "key Esc\n")));

    // Changed: Esc asks; "no" stays, "yes" leaves without saving.
    ZemRun run = Run(NewLevel, At(0, 0) + "key Ins\nwait 2\nkey Esc\nwait 2\nsnap ask.png\nkey n\nkey Esc\nkey y\n");
    EXPECT_TRUE(EndedNormally(run));
    EXPECT_TRUE(QuestionInPng(Snap("ask.png"), "You have unsaved changes.  Do you really want to quit?", ""));
    EXPECT_FALSE(folder.Exists("E1M1.WAD"));

    // Q on an unchanged level checks the starting points first: without a player 1 start
    // it asks, and "no" keeps the editor open.
    run = Run(NewLevel, "key Q\nwait 2\nsnap start.png\nkey n\nkey Esc\n");
    EXPECT_TRUE(EndedNormally(run));
    EXPECT_TRUE(QuestionInPng(Snap("start.png"), "Warning: there is no player 1 starting point!  VARN will crash if",
                              "you play with this level.  Do you really want to save it?"));
    EXPECT_FALSE(folder.Exists("E1M1.WAD"));
    // On the demo's E1M1, which has every start, Q leaves at once.
    EXPECT_TRUE(EndedNormally(Run(DemoLevel, "key Q\n")));

    // Q whose file box is cancelled stays in the editor with the level still changed.
    run = Run(NewLevel, At(0, 0) + "key Ins\nwait 2\nkey Q\nkey y\nkey Esc\nwait 2\nkey Esc\nkey y\n");
    EXPECT_TRUE(EndedNormally(run));
    EXPECT_FALSE(folder.Exists("E1M1.WAD"));

    // F2 saves and stays; the saved level is left without a question.
    LevelRecords saved = SavedAfter(NewLevel, At(0, 0) + "key Ins\nwait 2\nkey F2\nkey y\nkey Enter\nkey y\nwait 2\n"
                                                          "key Esc\n");
    EXPECT_EQ(saved.things, std::vector<Thing>{NewThing(0, 0)});
}

// "C[reate]" replaces a level with an empty one: even when only Things are added, the save
// builds every lump from memory and keeps nothing of the old level.
TEST_F(EditorKeys, NewLevelIsSavedWithNothingOfTheOldOne)
{
    for (const char *name : {"E1M1.WAD"})
        std::remove((folder.Path() + "/" + name).c_str());
    ZemRun run = Run(NewLevel, At(0, 0) + "key Ins\nwait 2\nkey Q\nkey y\nkey Enter\nkey y\n");
    ASSERT_TRUE(EndedNormally(run));
    WrittenWad wad = ReadWrittenWad(folder.Path() + "/E1M1.WAD");
    ASSERT_EQ(wad.entries.size(), 11u);
    for (const char *lump : {"LINEDEFS", "SIDEDEFS", "VERTEXES", "SEGS", "SSECTORS", "NODES", "SECTORS", "REJECT"})
        EXPECT_EQ(wad.Data(lump).size(), 0u) << lump;
    EXPECT_EQ(wad.Data("THINGS").size(), 10u);
    EXPECT_EQ(ValidateWrittenLevel(wad), std::vector<std::string>{});
}

// F3 saves the level under another episode and mission, into the file proposed for that
// level; the level asked for takes the edited level's data.
TEST_F(EditorKeys, SaveAsWritesTheLevelUnderAnotherLevel)
{
    ZemRun run = Run(DemoLevel, "key F3\nwait 2\nsnap level.png\ntext E1M2\nkey Enter\nwait 2\nsnap file.png\n"
                                "key Enter\nwait 2\nkey Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_NE(run.output.find("[Updating level E1M2]"), std::string::npos) << run.output;
    EXPECT_FALSE(folder.Exists("E1M1.WAD"));
    SavedLevelArchive saved = Saved("E1M2.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.marker, "E1M2");
    EXPECT_EQ(saved.faults, std::vector<std::string>{});
    LevelRecords demo = DemoLevelRecords("E1M1");
    EXPECT_EQ(saved.records.things, demo.things);
    EXPECT_EQ(saved.records.lineDefs, demo.lineDefs);
    // The file box proposes the file of the level asked for.
    DecodedPng file = Snap("file.png");
    int width = 8 * 25 + 26, left = (639 - width) / 2, top = (479 - 50) / 2;
    EXPECT_TRUE(PngShowsText(file, left + 13, top + 31, "E1M2.WAD", WHITE, BLACK));
}

// A level without its ten lumps in order cannot take over another's entries: the save
// goes to the level being edited, after a notice.
TEST_F(EditorKeys, SaveAsRefusesALevelWithoutItsTenLumps)
{
    std::vector<Lump> lumps;
    int at = FindDemoEntry("E1M2");
    for (size_t i = 0; i < DemoEntries().size(); i++)
    {
        const DemoEntry &entry = DemoEntries()[i];
        bool bspOfE1M2 = static_cast<int>(i) > at + 4 && static_cast<int>(i) <= at + 10 && entry.name != "SECTORS";
        if (!bspOfE1M2)
            lumps.push_back({entry.name, entry.data});
    }
    folder.Write("VARN.WAD", BuildWadImage("IWAD", lumps));
    ZemRun run = Run(DemoLevel, "key F3\ntext E1M2\nkey Enter\nwait 2\nkey Enter\nkey Enter\nwait 2\nkey Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_EQ(Sounds("beep"), 1);
    EXPECT_FALSE(folder.Exists("E1M2.WAD"));
    SavedLevelArchive saved = Saved("E1M1.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.marker, "E1M1");
}

// "E" without numbers asks for the level among the markers, sorted, E1M1 proposed; Esc
// in that box returns to the shell; an archive without levels beeps.
TEST_F(EditorKeys, EditWithoutNumbersAsksForTheLevel)
{
    // A main archive whose levels run backwards, E3M9 first: in the sorted list, Down from
    // the proposed E1M1 is E1M2.
    std::vector<Lump> others;
    std::vector<std::vector<Lump>> levels;
    for (size_t i = 0; i < DemoEntries().size(); i++)
    {
        const DemoEntry &entry = DemoEntries()[i];
        bool marker = entry.name.size() == 4 && entry.name[0] == 'E' && entry.name[2] == 'M';
        if (marker)
            levels.emplace_back();
        if (marker || (!levels.empty() && levels.back().size() < 11))
            levels.back().push_back({entry.name, entry.data});
        else
            others.push_back({entry.name, entry.data});
    }
    std::vector<Lump> backwards = others;
    for (auto level = levels.rbegin(); level != levels.rend(); ++level)
        backwards.insert(backwards.end(), level->begin(), level->end());
    folder.Write("VARN.WAD", BuildWadImage("IWAD", backwards));
    ZemRun run = Run("e\nq\n", "key Down\nkey Enter\nwait 3\nsnap level.png\nkey Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_TRUE(PngShowsText(Snap("level.png"), 5, 471, "Editing Things on E1M2", BLACK, LIGHTGRAY));

    run = Run("e\nw\nq\n", "key Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_NE(run.output.find("VARN.WAD              IWAD  (Main wad file)\n"), std::string::npos);

    folder.Write("VARN.WAD", BuildWadImage("IWAD", {{"PLAYPAL", DemoEntries()[0].data}}));
    run = Run("e\nq\n", "");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_EQ(Sounds("beep"), 1);
}

// The function keys: help, preferences, misc operations and checks, with the info bar
// and the ruler on the screen.
TEST_F(EditorKeys, FunctionKeysOpenTheirBoxes)
{
    ZemRun run = Run(NewLevel, "key F1\nwait 2\nsnap help.png\n" + CloseHelpKeys() + "key i\nwait 3\nsnap noinfo.png\nkey r\n"
                               "wait 3\nsnap ruler.png\nkey Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_TRUE(PngShowsText(Snap("help.png"), 237, 70, "Zemtool", LIGHTCYAN, LIGHTGRAY));
    EXPECT_FALSE(PngShowsText(Snap("noinfo.png"), 5, 471, "Editing", BLACK, LIGHTGRAY)) << "I hides the info bar";
    DecodedPng ruler = Snap("ruler.png");
    EXPECT_EQ(ruler.indices[239 * ruler.width + 319 + 30], ColourIndex(MAGENTA)) << "R draws the ruler";

    // F5: the default floor height of new Sectors.
    LevelRecords level = SavedAfter(NewLevel, "key F5\nkey 6\ntext 16\nkey Enter\n" + Rectangle + SaveNewLevel);
    ASSERT_EQ(level.sectors.size(), 1u);
    EXPECT_EQ(level.sectors[0].floorHeight, 16);

    // F8 on the current LineDef alone: "Flip LineDef" turns it round.
    LevelRecords plain = SavedAfter(NewLevel, Rectangle + SaveNewLevel);
    LevelRecords flipped = SavedAfter(NewLevel, Rectangle + "key l\n" + At(0, 64) + "key F8\nkey 6\nwait 2\n" +
                                                    SaveNewUnloadableLevel);
    ASSERT_EQ(flipped.lineDefs.size(), 4u);
    EXPECT_EQ(flipped.lineDefs[0].start, plain.lineDefs[0].end);
    EXPECT_EQ(flipped.lineDefs[0].end, plain.lineDefs[0].start);
    EXPECT_EQ(flipped.lineDefs[1], plain.lineDefs[1]);
}

// The checks may delete or renumber objects: afterwards nothing is current or marked, so
// Del away from every object deletes nothing and beeps (once more than the same run
// without it).
TEST_F(EditorKeys, ChecksForgetTheCurrentAndMarkedObjects)
{
    for (const char *keys : {"key F10\nkey Esc\n", "key Alt+C\nkey Esc\n"})
    {
        SCOPED_TRACE(keys);
        const std::string marked = At(0, 0) + "key Ins\nwait 2\nkey m\n" + Away + keys;
        SavedAfter(NewLevel, marked + SaveNewLevel);
        int beeps = Sounds("beep");
        LevelRecords level = SavedAfter(NewLevel, marked + "key Del\nwait 2\n" + SaveNewLevel);
        EXPECT_EQ(level.things, std::vector<Thing>{NewThing(0, 0)});
        EXPECT_EQ(Sounds("beep"), beeps + 1);
    }
}

// The pull-down menus give the keys of their lines; greyed lines say so; the Misc,
// Objects and Check titles run their commands at once.
TEST_F(EditorKeys, MenuBarKeysOpenTheMenus)
{
    struct Case
    {
        const char *what;
        std::string script;
        size_t things, vertexes;
    };
    const std::string one = At(0, 0) + "key Ins\nwait 2\n";
    const Case cases[] = {
        {"File, Save", one + "key Alt+F\nkey s\nkey y\nkey Enter\nkey y\nwait 2\nkey Esc\n", 1, 0},
        {"File, Quit", one + "key Alt+F\nkey q\nkey y\nkey Enter\nkey y\n", 1, 0},
        {"Edit, Copy", one + "key Alt+E\nkey c\n" + At(40, 0) + "key d\n" + SaveNewLevel, 2, 0},
        {"Edit, Add", "key Alt+E\nkey a\nwait 2\n" + SaveNewLevel, 1, 0},
        {"Edit, Delete", one + "key Alt+E\nkey d\nwait 2\n" + SaveNewLevel, 0, 0},
        {"Search, Jump", ThreeThings + Away + "key Alt+S\nkey j\ntext 1\nkey Enter\nkey Del\nwait 2\n" + SaveNewLevel, 2,
         0},
        {"Modes, Vertexes", "key Alt+M\nkey v\n" + At(0, 0) + "key Ins\nwait 2\n" + SaveNewLevel, 0, 1},
        {"a click on Modes and on Vertexes", "mouse 200 5 1\nwait 5\nmouse 200 48 1\nwait 5\nmouse 200 48\nwait 5\n" +
                                                 At(0, 0) + "key Ins\nwait 2\n" + SaveNewLevel,
         0, 1},
        {"Objects from the bar: the shape at the centre", "mouse 100 10\nwait 2\nkey Alt+O\nkey 1\nkey Enter\nkey Enter\n"
                                                           "wait 2\n" + SaveNewLevel,
         0, 4},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        LevelRecords level = SavedAfter(NewLevel, c.script);
        EXPECT_EQ(level.things.size(), c.things);
        EXPECT_EQ(level.vertexes.size(), c.vertexes);
        if (c.vertexes == 4)
        {
            EXPECT_EQ(level.vertexes[0].x, -128);
            EXPECT_EQ(level.vertexes[0].y, -64);
        }
    }

    // Lines that refuse, and a missing line.
    struct Refusal
    {
        const char *what;
        std::string script;
        int beeps;
    };
    const Refusal refusals[] = {
        {"File, Print of an empty level", "key Alt+F\nkey p\nwait 2\nsnap print.png\nkey Space\n", 1},
        {"Search, Repeat last find before any search", "key Alt+S\nkey r\n", 1},
        {"Edit in Vertexes mode has no Preferences", "key v\nkey Alt+E\nkey p\nkey Esc\n", 1},
    };
    for (const Refusal &r : refusals)
    {
        SCOPED_TRACE(r.what);
        ZemRun run = Run(NewLevel, r.script + "wait 2\nkey Esc\n");
        EXPECT_TRUE(EndedNormally(run));
        EXPECT_EQ(Sounds("beep"), r.beeps);
    }
    EXPECT_TRUE(PngShowsText(Snap("print.png"), 134, 226, "The level is empty: there is nothing to print.", WHITE,
                             LIGHTGRAY));

    ZemRun run = Run(NewLevel, "key Alt+M\nkey End\nkey Enter\nwait 3\nsnap 3d.png\nkey Space\nkey Alt+H\nkey k\nwait 2\n"
                               "snap help.png\n" + CloseHelpKeys() + "key Alt+H\nkey i\nwait 3\nsnap noinfo.png\nkey Alt+I\nkey 1\n"
                               "key Space\nkey Alt+C\nkey Esc\nkey Esc\n");
    ASSERT_TRUE(EndedNormally(run));
    EXPECT_TRUE(PngShowsText(Snap("3d.png"), 190, 226, "The pointer is outside the level", WHITE, LIGHTGRAY))
        << "3D Preview opens the 3D view, which finds no Sector on a new level";
    EXPECT_TRUE(PngShowsText(Snap("help.png"), 237, 70, "Zemtool", LIGHTCYAN, LIGHTGRAY));
    EXPECT_FALSE(PngShowsText(Snap("noinfo.png"), 5, 471, "Editing", BLACK, LIGHTGRAY));
    EXPECT_EQ(Sounds("beep"), 1) << "the notice outside the level";
}

// Del asks before deleting anything but Things, in the singular or the plural, unless in
// expert mode; Enter and the middle button (the left one with "swapbuttons") edit.
TEST_F(EditorKeys, DeleteAsksAndEditChangesTheObject)
{
    const std::string corner = Rectangle + "key v\n" + At(128, 64);
    EXPECT_EQ(SavedAfter(NewLevel, corner + "key Del\nkey n\nwait 2\n" + SaveNewLevel).vertexes.size(), 4u);
    EXPECT_EQ(SavedAfter(NewLevel, corner + "key Del\nkey y\nwait 2\n" + SaveNewLevel).vertexes.size(), 3u);
    LevelRecords all = SavedAfter(NewLevel, Rectangle + "key Shift+Tab\n" + At(128, 64) +
                                                "key Del\nwait 2\nsnap plural.png\nkey y\nwait 2\n" + SaveNewLevel);
    EXPECT_EQ(all.vertexes.size(), 0u);
    EXPECT_TRUE(QuestionInPng(Snap("plural.png"), "Do you really want to delete these objects?",
                              "This will also delete the objects bound to them."));

    folder.Write("ZEM.INI", Options + "expert = yes\n");
    EXPECT_EQ(SavedAfter(NewLevel, corner + "key Del\nwait 2\nkey Q\nkey y\nkey Enter\n").vertexes.size(), 3u);

    const std::string toPlayer = "key 1\nkey 1\nkey 1\nwait 2\n";
    for (const char *options : {"", "swapbuttons = yes\n"})
    {
        SCOPED_TRACE(options);
        folder.Write("ZEM.INI", Options + options);
        std::string button = *options != '\0' ? "1" : "4";
        // A click: the menu opens on the press and its first read sees the button let go.
        LevelRecords level = SavedAfter(NewLevel, At(0, 0) + "key Ins\nwait 2\nmouse 319 239 " + button +
                                                      "\nmouse 319 239\nwait 3\n" + toPlayer + SaveNewLevelWithPlayer);
        EXPECT_EQ(level.things, (std::vector<Thing>{{0, 0, 0, 1, 7}}));
    }
}
