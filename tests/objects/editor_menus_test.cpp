// The misc. operations menu, the pre-defined shapes and the preferences, driven by input
// scripts as a user drives them: the menu lines of each mode, the checks of the selection,
// the numbers asked for, and what each choice changes.
#include <gtest/gtest.h>

#include <cstring>

#include "level/level_archive.h"
#include "level/texture_names.h"
#include "objects/editor_menus.h"
#include "objects/objects.h"
#include "objects/operation_fixture.h"
#include "objects/operations.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "viewers/picture_lumps.h"

namespace
{
// The menus with a main archive whose "TEXTURE1" holds a few textures, among them
// "WALL128" 128 units wide.
class EditorMenuTest : public OperationTest
{
protected:
    ScratchFolder folder;

    // TEXTURE1 lists four textures with an empty PNAMES. The two flats of 4096 bytes sit between
    // the F_START/F1_START and F1_END/F_END markers, so the name loaders below have wall and flat
    // names to offer.
    void SetUp() override
    {
        OperationTest::SetUp();
        std::vector<TextureSpec> textures = {
            {"GRAY1", 64, 128, {}}, {"GRAY4", 64, 128, {}}, {"STARTAN", 128, 128, {}}, {"WALL128", 128, 64, {}}};
        OpenMainArchive({{"TEXTURE1", TextureLump(textures)},
                         {"PNAMES", PatchNamesLump({})},
                         {"F_START", {}},
                         {"F1_START", {}},
                         {"FLAT18", std::vector<uint8_t>(4096, 1)},
                         {"FLOOR0_3", std::vector<uint8_t>(4096, 2)},
                         {"F1_END", {}},
                         {"F_END", {}}});
        // Standard output is captured while the names load and then discarded, keeping the
        // loaders' messages out of the test output.
        testing::internal::CaptureStdout();
        LoadWallTextureNames();
        LoadFlatNames();
        testing::internal::GetCapturedStdout();
    }
    void TearDown() override
    {
        // The archives are closed before the base fixture tears the level down.
        CloseLevelArchives();
        OperationTest::TearDown();
    }

    // Whether the centred numbered menu with this title shows these lines (the first one
    // highlighted).
    static bool MenuShown(const std::string &title, const std::vector<std::string> &lines)
    {
        // The box width follows the longest text: the title counts 2 characters less than its
        // length. For the Sector mode, the longest line has 33 characters, giving a width of 8 *
        // 33 + 53 = 317. Its six lines give a height of 10 * 6 + 28 = 88. The box is then centred
        // on the screen.
        size_t w = title.size() - 2;
        for (const std::string &line : lines)
            w = std::max(w, line.size());
        int width = 8 * static_cast<int>(w) + 53, height = 10 * static_cast<int>(lines.size()) + 28;
        int left = (ScreenMaxX - width) / 2, top = (ScreenMaxY - height) / 2;
        // The title is drawn in yellow 10 across and 8 down from the box's corner. Each line sits
        // 10 pixels below the last, starting 24 down, prefixed with "- ", white for the
        // highlighted first line and black for the rest.
        if (TextAt(left + 10, top + 8, static_cast<int>(title.size()), YELLOW) != title)
            return false;
        for (size_t i = 0; i < lines.size(); i++)
        {
            std::string shown = TextAt(left + 26, top + 24 + 10 * static_cast<int>(i),
                                       static_cast<int>(lines[i].size()) + 2, i == 0 ? WHITE : BLACK);
            if (shown != "- " + lines[i])
            {
                // Reports which line differs and what was drawn there, so a failure shows more
                // than a bare false.
                ADD_FAILURE() << "line " << i + 1 << ": \"" << shown << "\"";
                return false;
            }
        }
        return true;
    }
};

// The keys that give the two numbers of AskTwoIntegers.
std::string TwoNumbers(int first, int second)
{
    // Input script lines are commands separated by newlines: the first number is typed and
    // entered, then the second.
    return "text " + std::to_string(first) + "\nkey Enter\ntext " + std::to_string(second) + "\nkey Enter";
}
}  // namespace

TEST_F(EditorMenuTest, EachModeHasItsLines)
{
    struct Case
    {
        int16_t mode;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {ObjThings, {"Find first free tag number", "Rotate and scale Things"}},
        {ObjVertexes,
         {"Find first free tag number", "Rotate and scale Vertices", "Delete Vertex and join LineDefs",
          "Merge several Vertices into one", "Add a LineDef and split Sector"}},
        {ObjLineDefs,
         {"Find first free tag number", "Rotate and scale LineDefs & SideDefs", "Split LineDef (add new Vertex)",
          "Split LineDefs and Sector", "Delete LineDefs and join Sectors", "Flip LineDef", "Swap SideDefs",
          "Align textures (Y offset)", "Align textures (X offset)"}},
        {ObjSectors,
         {"Find first free tag number", "Rotate and scale Sectors", "Make door from Sector", "Make lift from Sector",
          "Distribute Sector floor heights", "Distribute Sector ceiling heights"}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.mode);
        SelectionList list = nullptr;
        // Esc closes the menu without a choice, so only its drawing is tested, and no beep is
        // allowed.
        Run("key Esc", [&] { MiscOperationsMenu(-1, -1, c.mode, &list); });
        EXPECT_TRUE(MenuShown("Misc. Operations", c.lines));
        EXPECT_EQ(BeepsHeard(), 0);
    }
}

TEST_F(EditorMenuTest, TheFreeTagNeedsNoSelection)
{
    // The room's Sector is made with AddSector(1), and the first free tag shown is 2. The choice
    // works in Things mode with no selection at all.
    AddRoom(0, 0, 64, 64, AddSector(1));
    SelectionList list = nullptr;
    Run("key 1\nkey Enter", [&] { MiscOperationsMenu(-1, -1, ObjThings, &list); });
    EXPECT_TRUE(NoticeShown("First free tag number: 2"));
    EXPECT_EQ(BeepsHeard(), 0);
}

TEST_F(EditorMenuTest, ASelectionThatDoesNotSuitIsRefused)
{
    struct Case
    {
        const char *what;
        int16_t mode;
        std::vector<int16_t> selection;
        const char *keys;
        std::string notice;
    };
    const Case cases[] = {
        {"nothing selected", ObjVertexes, {}, "key 3", "You must select at least one Vertex"},
        {"one Thing to rotate", ObjThings, {0}, "key 2", "You must select more than one Thing"},
        {"one vertex to rotate", ObjVertexes, {0}, "key 2", "You must select more than one Vertex"},
        {"one vertex to divide by", ObjVertexes, {0}, "key 5", "You must select exactly two Vertices"},
        {"three LineDefs to divide by", ObjLineDefs, {0, 1, 2}, "key 4", "You must select exactly two LineDefs"},
        {"two Sectors for a door", ObjSectors, {0, 1}, "key 3", "You must select exactly one Sector"},
        {"two Sectors for a lift", ObjSectors, {0, 1}, "key 4", "You must select exactly one Sector"},
        {"two Sectors to spread floors", ObjSectors, {0, 1}, "key 5", "You must select three or more Sectors"},
        {"two Sectors to spread ceilings", ObjSectors, {0, 1}, "key 6", "You must select three or more Sectors"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        // The level is rebuilt for each case, so every refusal starts from the same two rooms and
        // one Thing.
        EmptyLevel();
        AddTwoRooms(64);
        AddThing(10, 10);
        LevelChanged = 0;
        GeometryChanged = 0;
        SelectionList list = ListOf(c.selection);
        ExpectRefused([&] { MiscOperationsMenu(-1, -1, c.mode, &list); }, c.notice, "", c.keys);
        // A refused choice must leave the selection exactly as it was.
        EXPECT_EQ(NumbersOf(list), c.selection);
        ForgetSelection(&list);
    }
}

TEST_F(EditorMenuTest, RotatingAsksForTheAngleAndTheScale)
{
    AddThing(0, 0);
    AddThing(100, 0);
    SelectionList list = ListOf({0, 1});
    // Choice 2 asks for two numbers: the angle of 90, then 200. The expected positions show 200
    // doubling the distances from the centre.
    Run("key 2\n" + TwoNumbers(90, 200), [&] { MiscOperationsMenu(-1, -1, ObjThings, &list); });
    // About (50, 0), twice as far: (50, -100) and (50, 100), but the menu's 0.0174533 a
    // degree turns a little more than a quarter: -99.99... rounds to -99.
    EXPECT_EQ(Things[0].x, 50);
    EXPECT_EQ(Things[0].y, -99);
    EXPECT_EQ(Things[1].x, 50);
    EXPECT_EQ(Things[1].y, 100);
    ForgetSelection(&list);
}

TEST_F(EditorMenuTest, ASingleSectorMayBeRotated)
{
    AddTwoRooms(64);
    SelectionList list = ListOf({1});
    // Unlike Things, one selected Sector is enough to rotate. The east room turns 180 degrees
    // about its centre (96,32), so (64,64) goes to (128,0). Vertices 2 and 3 are shared with the
    // west room, so its walls now reach x = 128 too.
    Run("key 2\n" + TwoNumbers(180, 100), [&] { MiscOperationsMenu(-1, -1, ObjSectors, &list); });
    EXPECT_EQ(DescribeLevel(), "V 0,0 0,64 128,0 128,64 64,0 64,64 | L 0>1:0/- 1>2:1/- 3>2:2/3 3>0:4/- 2>4:5/-"
                               " 4>5:6/- 5>3:7/- | S 0 0 1 0 0 1 1 1 | Z 2");
    ForgetSelection(&list);
}

TEST_F(EditorMenuTest, EscapeInTheNumbersChangesNothing)
{
    AddThing(0, 0);
    AddThing(100, 0);
    LevelChanged = 0;
    SelectionList list = ListOf({0, 1});
    LevelRecords before = CopyOfLevel();
    // Esc at the first number cancels the whole operation. The level must be unchanged and
    // LevelChanged must stay 0.
    Run("key 2\nkey Esc", [&] { MiscOperationsMenu(-1, -1, ObjThings, &list); });
    EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 0);
    ForgetSelection(&list);
}

TEST_F(EditorMenuTest, VertexOperationsForgetTheSelection)
{
    struct Case
    {
        const char *what;
        std::vector<int16_t> selection;
        const char *keys;
        int16_t vertexes, lineDefs, sectors;
        bool forgotten;
    };
    // The west room of two rooms side by side, its north wall split by v6 (32,64), and v7
    // (32,0) on its south wall split likewise.
    const Case cases[] = {
        {"delete a vertex and join", {6}, "key 3", 7, 8, 2, true},
        {"merge two vertices", {6, 7}, "key 4", 7, 9, 2, true},
        {"add a LineDef and split the Sector", {7, 6}, "key 5", 8, 10, 3, true},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddTwoRooms(64);
        // LineDef 1 runs along the west room's north wall from (0,64) to (64,64). LineDef 3 runs
        // along its south wall from (64,0) to (0,0).
        SplitLineDef(1, AddVertex(32, 64));
        SplitLineDef(3, AddVertex(32, 0));
        SelectionList list = ListOf(c.selection);
        Run(c.keys, [&] { MiscOperationsMenu(-1, -1, ObjVertexes, &list); });
        // Two rooms start with 6 vertices and 7 LineDefs. The two splits raise these to 8 and 9.
        // Deleting v6 joins its two LineDefs, leaving 7 and 8. Adding a LineDef from v7 to v6
        // splits the west room into a third Sector.
        EXPECT_EQ(VertexCount, c.vertexes);
        EXPECT_EQ(LineDefCount, c.lineDefs);
        EXPECT_EQ(SectorCount, c.sectors);
        // Each of these vertex operations must leave the list null, so the caller holds no numbers
        // that may no longer exist.
        EXPECT_EQ(list == nullptr, c.forgotten);
        EXPECT_EQ(BeepsHeard(), 0);
        ForgetSelection(&list);
    }
}

TEST_F(EditorMenuTest, LineDefOperations)
{
    struct Case
    {
        const char *what;
        std::vector<int16_t> selection;
        const char *keys;
        const char *after;
    };
    // The level as AddTwoRooms(64) builds it, which the refused swap must leave untouched. Each L
    // entry is start>end:first side/second side. The S part gives each SideDef's Sector, and Z
    // gives the Sector count.
    const char *const twoRooms = "V 0,0 0,64 64,64 64,0 128,64 128,0 | L 0>1:0/- 1>2:1/- 3>2:2/3 3>0:4/- 2>4:5/-"
                                 " 4>5:6/- 5>3:7/- | S 0 0 1 0 0 1 1 1 | Z 2";
    // Splitting LineDef 1 adds vertex 6 at its midpoint (32,64) and a new LineDef 6>2 with a
    // SideDef in Sector 0. Splitting 6 and 4 puts vertices at (96,64) and (96,0) and joins them
    // with a two-sided LineDef, adding Sector 2. Deleting the shared wall leaves one Sector. A
    // flip turns 3>2 into 2>3 and swaps the sides, while a swap swaps the sides but keeps the
    // direction.
    const Case cases[] = {
        {"split a LineDef", {1}, "key 3",
         "V 0,0 0,64 64,64 64,0 128,64 128,0 32,64 | L 0>1:0/- 1>6:1/- 3>2:2/3 3>0:4/- 2>4:5/- 4>5:6/- 5>3:7/-"
         " 6>2:8/- | S 0 0 1 0 0 1 1 1 0 | Z 2"},
        {"split two LineDefs and the Sector", {6, 4}, "key 4",
         "V 0,0 0,64 64,64 64,0 128,64 128,0 96,64 96,0 | L 0>1:0/- 1>2:1/- 3>2:2/3 3>0:4/- 2>6:5/- 4>5:6/-"
         " 5>7:7/- 6>4:8/- 7>3:9/- 7>6:10/11 | S 0 0 2 0 0 2 1 1 1 2 1 2 | Z 3"},
        {"delete the wall between the rooms", {2}, "key 5",
         "V 0,0 0,64 64,64 64,0 128,64 128,0 | L 0>1:0/- 1>2:1/- 3>0:2/- 2>4:3/- 4>5:4/- 5>3:5/-"
         " | S 0 0 0 0 0 0 | Z 1"},
        {"flip", {2}, "key 6",
         "V 0,0 0,64 64,64 64,0 128,64 128,0 | L 0>1:0/- 1>2:1/- 2>3:3/2 3>0:4/- 2>4:5/- 4>5:6/- 5>3:7/-"
         " | S 0 0 1 0 0 1 1 1 | Z 2"},
        {"swap, confirmed", {2}, "key 7\nkey y",
         "V 0,0 0,64 64,64 64,0 128,64 128,0 | L 0>1:0/- 1>2:1/- 3>2:3/2 3>0:4/- 2>4:5/- 4>5:6/- 5>3:7/-"
         " | S 0 0 1 0 0 1 1 1 | Z 2"},
        {"swap, refused", {2}, "key 7\nkey n", twoRooms},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        AddTwoRooms(64);
        SelectionList list = ListOf(c.selection);
        Run(c.keys, [&] { MiscOperationsMenu(-1, -1, ObjLineDefs, &list); });
        EXPECT_EQ(DescribeLevel(), c.after);
        EXPECT_EQ(BeepsHeard(), 0);
        ForgetSelection(&list);
    }
}

TEST_F(EditorMenuTest, SwappingAsksNothingOfAnExpert)
{
    AddTwoRooms(64);
    // With Expert set, choice 7 swaps at once, with no confirming key needed. LineDef 2's first
    // side goes from 2 to 3.
    Expert = 1;
    SelectionList list = ListOf({2});
    Run("key 7", [&] { MiscOperationsMenu(-1, -1, ObjLineDefs, &list); });
    EXPECT_EQ(LineDefs[2].sideDef1, 3);
    ForgetSelection(&list);
}

TEST_F(EditorMenuTest, SectorOperations)
{
    AddTwoRooms(64);
    int16_t third = AddSector();
    Sectors[0].floorHeight = 0;
    Sectors[1].floorHeight = 7;
    Sectors[third].floorHeight = 100;
    // The list holds floors of 100, 7 and 0 in that order. The middle Sector is spaced evenly
    // between the first and last, 100 and 0, which gives it 50.
    SelectionList list = ListOf({third, 1, 0});
    Run("key 5", [&] { MiscOperationsMenu(-1, -1, ObjSectors, &list); });
    EXPECT_EQ(Sectors[1].floorHeight, 50);
    ForgetSelection(&list);

    // The east room, now at 50, becomes a lift lowering to the west room at 0: its wall
    // between the two is turned to face the lift with its second side.
    list = ListOf({1});
    Run("key 4", [&] { MiscOperationsMenu(-1, -1, ObjSectors, &list); });
    // Fields are start, end, flags, type, tag, first side and second side. The wall now runs 2>3
    // with its sides swapped to 3/2, and it carries tag 1, which the lift Sector gets as well.
    EXPECT_EQ(LineDefs[2], (LineDef{2, 3, 4, 62, 1, 3, 2}));
    EXPECT_EQ(Sectors[1].tag, 1);
    ForgetSelection(&list);
}

TEST_F(EditorMenuTest, AligningYOffsetsRunsOnlyTheYAlignment)
{
    AddTwoRooms(64);
    Sectors[0].ceilingHeight = 128;
    Sectors[1].ceilingHeight = 200;
    for (int16_t i = 0; i < SideDefCount; i++)
        SideDefs[i].xOffset = SideDefs[i].yOffset = 5;
    SelectionList list = ListOf({4, 1});  // LineDef 1 picked first
    Run("key 8", [&] { MiscOperationsMenu(-1, -1, ObjLineDefs, &list); });
    // SideDef 1 faces Sector 0 (ceiling 128) and SideDef 5 faces Sector 1 (ceiling 200). The first
    // gets offset 0 and the second gets 128 - 200 = -72. Every X offset stays at 5.
    EXPECT_EQ(SideDefs[1].yOffset, 0);
    EXPECT_EQ(SideDefs[5].yOffset, -72);
    for (int16_t i = 0; i < SideDefCount; i++)
        EXPECT_EQ(SideDefs[i].xOffset, 5);
    ForgetSelection(&list);
}

TEST_F(EditorMenuTest, AligningXOffsetsAlongAChain)
{
    // A chain of LineDefs 64, 100 and 50 long: (0,0) > (64,0) > (64,100) > (94,140), each
    // two-sided, every side "WALL128" (128 wide).
    int16_t s = AddSector();
    int16_t v[] = {AddVertex(0, 0), AddVertex(64, 0), AddVertex(64, 100), AddVertex(94, 140)};
    for (int i = 0; i < 3; i++)
    {
        int16_t right = AddSideDef(s);
        AddLineDef(v[i], v[i + 1], right, AddSideDef(s));
    }
    for (int16_t i = 0; i < SideDefCount; i++)
        SetName8(SideDefs[i].normalTexture, "WALL128");
    struct Case
    {
        const char *what;
        const char *keys;
        // SideDefs go right, left for each LineDef in turn, so the even entries are the first
        // sides.
        std::vector<int16_t> offsets;  // of the six SideDefs
        int16_t levelChanged;
    };
    // Along the chain, each offset grows by the previous LineDef's length, modulo the 128 width.
    // First sides from 0 give 0, 64, and (64 + 100) % 128 = 36. Second sides from 100 give 100,
    // 36, and (36 + 100) % 128 = 8. Starting from 10 gives 10, 74, 46. The sides not chosen keep
    // their 9.
    const Case cases[] = {
        {"first sides", "key 1", {0, 9, 64, 9, 36, 9}, 1},
        {"second sides, with an initial offset of 100", "key 6\ntext 100\nkey Enter", {9, 100, 9, 36, 9, 8}, 1},
        {"an arrow key in the offset box beeps", "key 2\nkey Up\ntext 10\nkey Enter", {10, 9, 74, 9, 46, 9}, 1},
        {"Esc in the menu", "key Esc", {9, 9, 9, 9, 9, 9}, 0},
        {"Esc in the offset box", "key 2\nkey Esc", {9, 9, 9, 9, 9, 9}, 0},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int16_t i = 0; i < SideDefCount; i++)
            SideDefs[i].xOffset = 9;
        LevelChanged = 0;
        SelectionList list = ListOf({2, 1, 0});  // picked in chain order
        // Choice 9 opens the X-alignment menu. The case's keys then pick which sides to align and
        // give the starting offset.
        Run(std::string("key 9\n") + c.keys, [&] { MiscOperationsMenu(-1, -1, ObjLineDefs, &list); });
        std::vector<int16_t> offsets;
        for (int16_t i = 0; i < SideDefCount; i++)
            offsets.push_back(SideDefs[i].xOffset);
        EXPECT_EQ(offsets, c.offsets);
        EXPECT_EQ(LevelChanged, c.levelChanged);
        EXPECT_EQ(NumbersOf(list), (std::vector<int16_t>{2, 1, 0}));  // the selection stays
        ForgetSelection(&list);
    }
}

TEST_F(EditorMenuTest, XAlignmentStopsAtTheFirstFault)
{
    // The same chain as above, one-sided.
    int16_t s = AddSector();
    int16_t v[] = {AddVertex(0, 0), AddVertex(64, 0), AddVertex(64, 100), AddVertex(94, 140)};
    for (int i = 0; i < 3; i++)
        AddLineDef(v[i], v[i + 1], AddSideDef(s));
    struct Case
    {
        const char *what;
        std::vector<int16_t> picked;  // in picking order
        std::vector<const char *> textures;
        std::string notice;
        std::vector<int16_t> offsets;
    };
    // Alignment goes in picking order and stops at the first SideDef it can't align. Earlier ones
    // keep their new offsets. A "-" texture counts as none, and a texture other than the first
    // one's is refused. LineDef 2 does not start where LineDef 0 ends, so it is refused as not
    // contiguous.
    const Case cases[] = {
        {"no texture on the first", {0, 1, 2}, {"-", "WALL128", "WALL128"}, "No texture for SideDef #0.", {9, 9, 9}},
        {"another texture on the second", {0, 1, 2}, {"WALL128", "GRAY1", "WALL128"}, "No texture for SideDef #1.",
         {0, 9, 9}},
        {"picked in the wrong order", {0, 2, 1}, {"WALL128", "WALL128", "WALL128"},
         "LineDef #2 is not contiguous with the previous LineDef, please reselect.", {0, 9, 9}},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        for (int16_t i = 0; i < 3; i++)
        {
            SideDefs[i].xOffset = 9;
            SetName8(SideDefs[i].normalTexture, c.textures[static_cast<size_t>(i)]);
        }
        SelectionList list = nullptr;
        for (int16_t n : c.picked)
            SelectObject(&list, n);
        // Enter accepts the offset box as it stands, which the second case's 0 shows starts from
        // 0.
        Run("key 9\nkey 1\nkey Enter", [&] { MiscOperationsMenu(-1, -1, ObjLineDefs, &list); });
        EXPECT_TRUE(NoticeShown(c.notice));
        EXPECT_EQ(BeepsHeard(), 1);
        std::vector<int16_t> offsets;
        for (int16_t i = 0; i < SideDefCount; i++)
            offsets.push_back(SideDefs[i].xOffset);
        EXPECT_EQ(offsets, c.offsets);
        ForgetSelection(&list);
    }
}

TEST_F(EditorMenuTest, ARectangleInEmptySpaceIsANewSector)
{
    // A 256 by 128 rectangle centred on (100,100) would span -28 to 228 across and 36 to 164 up.
    // Each corner goes to the grid of 8 at or below it, giving -32, 224, 32 and 160.
    Run("key 1\n" + TwoNumbers(256, 128), [] { InsertPredefinedObject(-1, -1, 100, 100); });
    // In empty space, the four LineDefs run 3>2>1>0>3, one-sided, with a new Sector 0.
    EXPECT_EQ(DescribeLevel(), "V -32,32 224,32 224,160 -32,160 | L 3>2:0/- 2>1:1/- 1>0:2/- 0>3:3/- | S 0 0 0 0 | Z 1");
    for (int16_t i = 0; i < 4; i++)
        EXPECT_EQ(LineDefs[i].flags, 1);
    EXPECT_EQ(strncmp(SideDefs[0].normalTexture, "GRAY4", 8), 0);
    EXPECT_EQ(Sectors[0].ceilingHeight, 128);
    EXPECT_EQ(LevelChanged, 1);
    EXPECT_EQ(GeometryChanged, 1);
}

TEST_F(EditorMenuTest, TheSameRectangleInsideASectorIsAPillar)
{
    AddRoom(-512, -512, 512, 512, AddSector());
    Run("key 1\n" + TwoNumbers(256, 128), [] { InsertPredefinedObject(-1, -1, 100, 100); });
    // Inside the room, the same corners are joined the other way round, 4>5>6>7>4. Their SideDefs
    // face the surrounding room, and no Sector is added, so Z stays 1.
    EXPECT_EQ(DescribeLevel(), "V -512,-512 -512,512 512,512 512,-512 -32,32 224,32 224,160 -32,160"
                               " | L 0>1:0/- 1>2:1/- 2>3:2/- 3>0:3/- 4>5:4/- 5>6:5/- 6>7:6/- 7>4:7/-"
                               " | S 0 0 0 0 0 0 0 0 | Z 1");
}

TEST_F(EditorMenuTest, TheShapeMenuOffersHiddenStairsOnlyInsideASector)
{
    Run("key Esc", [] { InsertPredefinedObject(-1, -1, 0, 0); });
    EXPECT_TRUE(MenuShown("Insert a pre-defined object (outside)", {"Rectangle", "Polygon (N sides)", "Stairs"}));
    AddRoom(-512, -512, 512, 512, AddSector());
    Run("key Esc", [] { InsertPredefinedObject(-1, -1, 0, 0); });
    EXPECT_TRUE(MenuShown("Insert a pre-defined object (inside a Sector)",
                          {"Rectangle", "Polygon (N sides)", "Stairs", "Hidden stairs"}));
    LevelChanged = 0;
    GeometryChanged = 0;
    LevelRecords before = CopyOfLevel();
    // Choosing hidden stairs only shows the red notice and beeps once. The level and LevelChanged
    // must stay as they were.
    Run("key 4\nkey Enter", [] { InsertPredefinedObject(-1, -1, 0, 0); });
    EXPECT_TRUE(TextShownAt(150, 230, "This function is not implemented... Yet!", RED, LIGHTGRAY));
    EXPECT_EQ(BeepsHeard(), 1);
    EXPECT_EQ(FirstDifference(before, CopyOfLevel()), "");
    EXPECT_EQ(LevelChanged, 0);
}

TEST_F(EditorMenuTest, APolygonGoesRoundCounterClockwiseFromTheEast)
{
    Run("key 2\n" + TwoNumbers(2, 5), [] { InsertPredefinedObject(-1, -1, 0, 0); });
    // 3 sides of radius 8: (8,0), (-3.99..,6.9..) and (-4.0..,-6.9..), each truncated and
    // then put on the grid at or below it.
    EXPECT_EQ(DescribeLevel(), "V 8,0 -8,0 -8,-8 | L 2>1:0/- 1>0:1/- 0>2:2/- | S 0 0 0 | Z 1");
}

TEST_F(EditorMenuTest, CancellingAShapeInsertsNothing)
{
    // Cancelling at the menu, at the first number, or at the second number must each leave the
    // level empty and LevelChanged at 0.
    for (const char *keys : {"key Esc", "key 1\nkey Esc", "key 2\ntext 5\nkey Enter\nkey Esc"})
    {
        SCOPED_TRACE(keys);
        Run(keys, [] { InsertPredefinedObject(-1, -1, 0, 0); });
        EXPECT_EQ(DescribeLevel(), "V | L | S | Z 0");
        EXPECT_EQ(LevelChanged, 0);
    }
}

TEST_F(OperationTest, PolygonCornersOnOneGridPointBecomeOne)
{
    // On the grid of 8, many corners of this polygon fall on the same point. The checks ask that
    // such corners become one vertex, leaving between 3 and 31 of them, one LineDef per vertex,
    // and none of zero length.
    InsertPolygon(-1, 0, 0, 32, 8);
    EXPECT_LT(VertexCount, 32);
    EXPECT_GE(VertexCount, 3);
    EXPECT_EQ(LineDefCount, VertexCount);
    for (int16_t i = 0; i < LineDefCount; i++)
    {
        const Vertex &start = Vertexes[LineDefs[i].start], &end = Vertexes[LineDefs[i].end];
        EXPECT_FALSE(start.x == end.x && start.y == end.y) << "LineDef " << i << " has no length";
    }
}

TEST_F(OperationTest, AShapeBeyondTheMapsEdgeOrTheCountsIsRefused)
{
    struct Case
    {
        const char *what;
        int16_t vertexes;  // records in the level beforehand
        void (*insert)();
    };
    // The first three shapes would put corners past 32767 or below -32768. The fourth starts with
    // 32764 vertices, so four more would make 32768.
    const Case cases[] = {
        {"a rectangle past the east edge", 0, [] { InsertRectangle(-1, 32700, 0, 256, 128); }},
        {"a rectangle past the south edge", 0, [] { InsertRectangle(-1, 0, -32700, 256, 2000); }},
        {"a polygon past the west edge", 0, [] { InsertPolygon(-1, -32000, 0, 8, 2000); }},
        {"a rectangle when only three more vertices fit", 32764, [] { InsertRectangle(-1, 0, 0, 64, 64); }},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.what);
        EmptyLevel();
        if (c.vertexes > 0)
        {
            // The vertices are placed in rows of 1000, so no two share a point.
            Vertexes = static_cast<Vertex *>(malloc(sizeof(Vertex) * static_cast<size_t>(c.vertexes)));
            for (int32_t i = 0; i < c.vertexes; i++)
                Vertexes[i] = {static_cast<int16_t>(i % 1000), static_cast<int16_t>(i / 1000)};
            VertexCount = c.vertexes;
        }
        ExpectRefused(c.insert, "");
    }
}

TEST_F(EditorMenuTest, PreferencesChangeOneSettingAtATime)
{
    // Centred: at ((639 - 419) / 2, (479 - 78) / 2).
    auto shown = [](int line, const std::string &text) {
        // Line n of the preferences box is drawn at 10 * (n - 1) below the first. The first line
        // is white and the rest are black, each prefixed with "- ".
        return TextAt(110 + 26, 200 + 24 + 10 * (line - 1), static_cast<int>(text.size()) + 2, line == 1 ? WHITE : BLACK) ==
               "- " + text;
    };
    Run("key Esc", [] { PreferencesMenu(-1, -1); });
    EXPECT_TRUE(TextShownAt(110 + 10, 200 + 8, "Preferences", YELLOW, LIGHTGRAY));
    EXPECT_TRUE(shown(1, "Change default wall texture    (Current: GRAY4)"));
    EXPECT_TRUE(shown(2, "Change default \"upper\" texture (Current: ICKWALL2)"));
    EXPECT_TRUE(shown(3, "Change default \"lower\" texture (Current: GRAY1)"));
    EXPECT_TRUE(shown(4, "Change default floor texture   (Current: FLOOR0_3)"));
    EXPECT_TRUE(shown(5, "Change default ceiling texture (Current: FLAT18)"));
    EXPECT_TRUE(shown(6, "Change default floor height    (Current: 0)"));
    EXPECT_TRUE(shown(7, "Change default ceiling height  (Current: 128)"));

    // Choice 6 sets only the floor height, and the ceiling height keeps its 128.
    Run("key 6\ntext 16\nkey Enter", [] { PreferencesMenu(-1, -1); });
    EXPECT_EQ(DefaultFloorHeight, 16);
    EXPECT_EQ(DefaultCeilingHeight, 128);
    Run("key Esc", [] { PreferencesMenu(-1, -1); });
    EXPECT_TRUE(shown(6, "Change default floor height    (Current: 16)"));
    EXPECT_TRUE(shown(7, "Change default ceiling height  (Current: 128)"));

    Run("key 7\nkey Esc", [] { PreferencesMenu(-1, -1); });
    EXPECT_EQ(DefaultCeilingHeight, 128);
    // 600 is refused with one beep and stays in the box. Backspace trims it to 60, which is
    // accepted.
    Run("key 7\ntext 600\nkey Enter\nkey Backspace\nkey Enter", [] { PreferencesMenu(-1, -1); });
    EXPECT_EQ(DefaultCeilingHeight, 60);
    EXPECT_EQ(BeepsHeard(), 1);  // 600 is out of range
}

TEST_F(EditorMenuTest, AChosenTextureIsKeptInACopyOfItsOwn)
{
    char original[] = "GRAY4";
    // The default starts as a pointer to this local array, so the test can tell whether a choice
    // replaces the pointer or writes through it.
    DefaultWallTexture = original;
    Run("key 1\nkey Esc", [] { PreferencesMenu(-1, -1); });
    // Esc leaves the very same pointer in place.
    EXPECT_EQ(DefaultWallTexture, original);
    Run("key 1\ntext STARTAN\nkey Enter", [] { PreferencesMenu(-1, -1); });
    EXPECT_STREQ(DefaultWallTexture, "STARTAN");
    // Choosing STARTAN gives the default its own copy and leaves the local array's text alone. A
    // SideDef added afterwards takes the new name.
    EXPECT_STREQ(original, "GRAY4");
    AddSideDef(AddSector());
    EXPECT_EQ(strncmp(SideDefs[0].normalTexture, "STARTAN", 8), 0);

    // Choosing a floor texture sets the ceiling default to the same name. Choosing the upper
    // texture sets the lower one too, and the wall default keeps STARTAN.
    Run("key 4\ntext FLAT18\nkey Enter", [] { PreferencesMenu(-1, -1); });
    EXPECT_STREQ(DefaultFloorTexture, "FLAT18");
    EXPECT_STREQ(DefaultCeilingTexture, "FLAT18");
    Run("key 2\ntext GRAY1\nkey Enter", [] { PreferencesMenu(-1, -1); });
    EXPECT_STREQ(DefaultUpperTexture, "GRAY1");
    EXPECT_STREQ(DefaultLowerTexture, "GRAY1");
    EXPECT_STREQ(DefaultWallTexture, "STARTAN");
}
