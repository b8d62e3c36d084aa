// Numbered menus and pull-down menus: the keys and mouse gestures that choose, move and
// cancel, and where the boxes and their lines are drawn.
#include <gtest/gtest.h>

#include <functional>

#include "support/fatal.h"
#include "support/scratch.h"
#include "ui/dialogs.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "ui/input.h"

// This is the value PullDownMenu must return for the Save line, and it is passed to the menu as
// that line's result. The tests compare against this constant rather than its digits.
static constexpr int16_t KeyF2 = 0x3C00;
static constexpr int16_t KeyF3 = 0x3D00;

// One scripted run of a menu: the input events RunScripted plays, the value the menu must return,
// and how many beeps the run must produce.
struct MenuCase
{
    const char *script;
    int16_t expected;
    int beeps;
};

static int16_t TwelveLineMenu()
{
    return ShowMenu(100, 50, "Twelve lines", "Line 1", "Line 2", "Line 3", "Line 4", "Line 5",
                    "Line 6", "Line 7", "Line 8", "Line 9", "Line 10", "Line 11", "Line 12",
                    nullptr);
}

// Position -1, -1 centres the box on the screen, as NegativePositionCentresTheBox checks.
static int16_t ThreeLineMenu()
{
    return ShowMenu(-1, -1, "Centred", "One", "Two", "Three", nullptr);
}

// A File menu as the editor's menu bar shows it: a greyed line among three live ones.
static int16_t FileMenu()
{
    // Each line is given as its text, its result, its hot key and the 1-based place of that key in
    // the text; 6 marks the 'A' of Save As. Print's result and place are -1, so it is drawn greyed
    // with no key marked. Even so, pressing 'p', or moving onto it and pressing Enter, still
    // returns -1.
    return PullDownMenu(100, 100, "Save         F2", KeyF2, 'S', 1, "Save As ExMx F3", KeyF3, 'A', 6,
                        "Print          ", -1, 'P', -1, "Quit          Q", 'Q', 'Q', 1, nullptr);
}

// Runs each case through a fresh call of the menu and checks both its result and the number of
// beeps. SCOPED_TRACE tags any failure with its script, so the failing case can be told apart.
static void CheckCases(const std::function<int16_t()> &menu, const std::vector<MenuCase> &cases)
{
    for (const MenuCase &c : cases)
    {
        SCOPED_TRACE(c.script);
        EXPECT_EQ(RunScripted(c.script, menu), c.expected);
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
}

TEST(NumberedMenu, KeysChooseMoveAndCancel)
{
    DialogScreen screen;
    CheckCases(TwelveLineMenu, {
        {"key b", 11, 0},
        {"key B", 11, 0},
        {"key A", 10, 0},
        {"key c", 12, 0},
        {"key 9", 9, 0},
        {"key 1", 1, 0},
        {"key d\nkey Enter", 1, 1},
        {"key 0\nkey Enter", 1, 1},
        {"key Space\nkey Enter", 1, 1},
        {"key F1\nkey Enter", 1, 1},
        {"key Enter", 1, 0},
        {"key Esc", 0, 0},
        {"key Down\nkey Down\nkey Esc", 0, 0},
        {"key Up\nkey Enter", 12, 0},
        {"key End\nkey Down\nkey Enter", 1, 0},
        {"key Down\nkey Down\nkey Enter", 3, 0},
        {"key Down\nkey Up\nkey Enter", 1, 0},
        {"key PgDn\nkey Enter", 6, 0},
        {"key PgDn\nkey PgDn\nkey PgDn\nkey Enter", 12, 0},
        {"key End\nkey PgUp\nkey Enter", 7, 0},
        {"key Down\nkey PgUp\nkey Enter", 1, 0},
        {"key End\nkey Home\nkey Enter", 1, 0},
        {"key Down\nkey 4", 4, 0},
    });
}

TEST(NumberedMenu, PositionKeysBeyondTheLastLineBeep)
{
    DialogScreen screen;
    CheckCases(ThreeLineMenu, {
        {"key 3", 3, 0},
        {"key 4\nkey Enter", 1, 1},
        {"key a\nkey Enter", 1, 1},
        {"key Down\nkey Down\nkey Down\nkey Enter", 1, 0},
        {"key PgDn\nkey Enter", 3, 0},
        {"key Up\nkey Enter", 3, 0},
        {"key Down\nkey PgUp\nkey Enter", 1, 0},
    });
}

// Digits choose by position and letters by hot key, in either case. Each returns the result given
// for that line, not its number. 'z' and '5' match nothing and beep, which leaves Save
// highlighted.
TEST(PullDownMenu, KeysGiveTheChosenLinesResult)
{
    DialogScreen screen;
    CheckCases(FileMenu, {
        {"key 2", KeyF3, 0},
        {"key s", KeyF2, 0},
        {"key A", KeyF3, 0},
        {"key q", 'Q', 0},
        {"key p", -1, 0},
        {"key z\nkey Enter", KeyF2, 1},
        {"key 5\nkey Enter", KeyF2, 1},
        {"key Down\nkey Down\nkey Enter", -1, 0},
        {"key Up\nkey Enter", 'Q', 0},
        {"key PgDn\nkey Enter", 'Q', 0},
        {"key Esc", 0, 0},
    });
}

// Eleven lines: 'B' is line 11's position key, so it wins over line 1's hot key 'B'.
static int16_t ElevenLinePullDown()
{
    return PullDownMenu(100, 20, "Bravo", 101, 'B', 1, "Charlie", 102, 'C', 1, "Delta", 103, 'D', 1,
                        "Echo", 104, 'E', 1, "Foxtrot", 105, 'F', 1, "Golf", 106, 'G', 1,
                        "Hotel", 107, 'H', 1, "India", 108, 'I', 1, "Juliet", 109, 'J', 1,
                        "Kilo", 110, 'K', 1, "Lima", 111, 'L', 1, nullptr);
}

TEST(PullDownMenu, PositionKeysComeBeforeHotKeys)
{
    DialogScreen screen;
    CheckCases(ElevenLinePullDown, {
        {"key b", 111, 0},
        {"key a", 110, 0},
        {"key d", 103, 0},
        {"key L", 111, 0},
        {"key x\nkey Enter", 101, 1},
    });
}

// The pointer at y 130 falls on line (130 - 108) / 10 = 2, Print, so a release there returns -1.
// Pressing outside the box's columns or above its lines leaves the highlight as it is, and the
// release then takes it: KeyF2, or KeyF3 after Down. A button held below the box gives 0 even when
// released back over a line. Buttons 2 and 3 cancel, while 4, 5 and a bare release are ignored,
// which leaves Enter to choose.
TEST(PullDownMenu, MouseHighlightsWhileHeldAndChoosesOnRelease)
{
    DialogScreen screen;
    ASSERT_EQ(MousePresent, 1);
    // The box spans x 100 to 239; line i is hit by pointer y 108 + 10i to 117 + 10i.
    CheckCases(FileMenu, {
        {"mouse 50 50 1\nmouse 50 50 0", KeyF2, 0},
        {"key Down\nmouse 50 50 1\nmouse 50 50 0", KeyF3, 0},
        {"mouse 150 130 1\nmouse 150 130 0", -1, 0},
        {"mouse 150 130 1\nmouse 150 141 1\nmouse 150 141 0", 'Q', 0},
        {"mouse 150 130 1\nmouse 300 300 1\nmouse 300 300 0", -1, 0},
        {"mouse 239 118 1\nmouse 239 118 0", KeyF3, 0},
        {"mouse 240 118 1\nmouse 240 118 0", KeyF2, 0},
        {"mouse 150 101 1\nmouse 150 101 0", KeyF2, 0},
        {"mouse 150 300 1\nmouse 150 300 0", 0, 0},
        {"mouse 150 130 1\nmouse 150 300 1\nmouse 150 130 0", 0, 0},
        {"mouse 150 130 2", 0, 0},
        {"mouse 150 130 3", 0, 0},
        {"mouse 150 130 1\nmouse 150 130 2", 0, 0},
        {"mouse 150 130 4\nmouse 150 130 0\nkey Enter", KeyF2, 0},
        {"mouse 150 130 5\nmouse 150 130 0\nkey Enter", KeyF2, 0},
        {"mouse 150 130 0\nkey Enter", KeyF2, 0},
    });
}

TEST(NumberedMenu, MouseLinesStartBelowTheTitle)
{
    DialogScreen screen;
    // The box spans x 100 to 233; line i stands at y 74 + 10i, and the pointer's line is
    // (y - 50 - 24) / 10 truncated toward zero, so y 65 to 83 all give line 0.
    CheckCases(TwelveLineMenu, {
        {"mouse 150 74 1\nmouse 150 74 0", 1, 0},
        {"mouse 150 65 1\nmouse 150 65 0", 1, 0},
        {"mouse 150 64 1\nmouse 150 64 0", 0, 0},
        {"mouse 150 104 1\nmouse 150 104 0", 4, 0},
        {"mouse 150 193 1\nmouse 150 193 0", 12, 0},
        {"mouse 150 194 1\nmouse 150 194 0", 0, 0},
        {"mouse 233 104 1\nmouse 233 104 0", 4, 0},
        {"mouse 234 104 1\nmouse 234 104 0", 1, 0},
    });
}

TEST(NumberedMenu, MouseMovesTheHighlight)
{
    DialogScreen screen;
    ASSERT_EQ(RunScripted("mouse 150 104 1\nkey Esc", TwelveLineMenu), 0);
    EXPECT_TRUE(TextShownAt(126, 74, "- Line 1", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(126, 104, "- Line 4", WHITE, LIGHTGRAY));
    // Pointing above the lines highlights nothing: every line is black.
    ASSERT_EQ(RunScripted("mouse 150 104 1\nmouse 150 55 1\nkey Esc", TwelveLineMenu), 0);
    EXPECT_TRUE(TextShownAt(126, 74, "- Line 1", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(126, 104, "- Line 4", BLACK, LIGHTGRAY));
}

// After the release at (151, 131), the menu leaves that position in PointerX and PointerY. The
// line under the pointer is still Print, so -1 is returned.
TEST(PullDownMenu, MenuReadsThePointerIntoPointerXY)
{
    DialogScreen screen;
    EXPECT_EQ(RunScripted("mouse 150 130 1\nmouse 151 131 0", FileMenu), -1);
    EXPECT_EQ(PointerX, 151);
    EXPECT_EQ(PointerY, 131);
}

// Each case puts a zero into one of the second line's three numbers. Every one of them must stop
// the call with the same fatal message. The script is queued beforehand so that input is there
// should the menu get as far as reading it.
TEST(PullDownMenu, ZeroInAnyNumberIsABug)
{
    struct ZeroCase
    {
        int16_t result, hotKey, position;
    };
    for (ZeroCase c : {ZeroCase{0, 'S', 1}, ZeroCase{KeyF2, 0, 1}, ZeroCase{KeyF2, 'S', 0}})
    {
        SCOPED_TRACE(testing::Message() << c.result << " " << c.hotKey << " " << c.position);
        DialogScreen screen;
        UseScript("key Enter");
        EXPECT_EQ(FatalMessageOf([&] {
                      PullDownMenu(100, 100, "Quit          Q", 'Q', 'Q', 1, "Save         F2", c.result,
                                   c.hotKey, c.position, nullptr);
                  }),
                  "BUG: PullDownMenu() called with invalid arguments");
    }
}

TEST(NumberedMenu, DrawsTitleNumberedLinesAndHighlight)
{
    DialogScreen screen;
    FillScreen(BLUE);
    // Title of 12 characters and lines of at most 7: 10 characters wide, so the box is
    // 8 * 10 + 53 = 133 pixels wide and 10 * 12 + 28 = 148 high.
    ASSERT_EQ(RunScripted("key Down\nkey Down\nkey Up\nkey Enter", TwelveLineMenu), 2);
    EXPECT_TRUE(RaisedBoxAt(100, 50, 233, 198, BLUE));
    EXPECT_TRUE(TextShownAt(110, 58, "Twelve lines", YELLOW, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 74, "1", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(126, 74, "- Line 1", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(126, 84, "- Line 2", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(126, 94, "- Line 3", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 154, "9", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 164, "A", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 184, "C", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(126, 184, "- Line 12", BLACK, LIGHTGRAY));
}

TEST(NumberedMenu, NegativePositionCentresTheBox)
{
    DialogScreen screen;
    FillScreen(BLUE);
    // 5 characters wide (title length less 2): 93 x 58 pixels, centred on 640 x 480.
    ASSERT_EQ(RunScripted("key Esc", ThreeLineMenu), 0);
    // The corner 273, 210 equals (639 - 93) / 2 and (479 - 58) / 2, truncated.
    EXPECT_TRUE(RaisedBoxAt(273, 210, 366, 268, BLUE));
    EXPECT_TRUE(TextShownAt(283, 218, "Centred", YELLOW, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(299, 234, "- One", WHITE, LIGHTGRAY));
}

TEST(PullDownMenu, DrawsHotKeysAndGreyedLines)
{
    DialogScreen screen;
    ASSERT_EQ(RunScripted("key Esc", FileMenu), 0);
    // Line 0 highlighted, all white; its hot key is white too.
    EXPECT_TRUE(TextShownAt(110, 108, "Save         F2", WHITE, LIGHTGRAY));
    // Line 1: black text, the sixth character 'A' in white.
    EXPECT_TRUE(TextShownAt(110, 118, "Save ", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(150, 118, "A", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(158, 118, "s ExMx F3", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 128, "Print", DARKGRAY, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 138, "Q", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(118, 138, "uit          Q", BLACK, LIGHTGRAY));
    // 15 characters: 8 * 15 + 19 = 139 wide, 10 * 4 + 12 = 52 high.
    EXPECT_TRUE(RaisedBoxAt(100, 100, 239, 152, BLACK));
}

// After two Downs the highlight is on Print, yet its greyed text stays dark grey. Save is no
// longer highlighted, so its hot key 'S' is drawn apart from the black rest, which starts at x
// 118.
TEST(PullDownMenu, GreyedLineStaysGreyWhenHighlighted)
{
    DialogScreen screen;
    ASSERT_EQ(RunScripted("key Down\nkey Down\nkey Esc", FileMenu), 0);
    EXPECT_TRUE(TextShownAt(110, 128, "Print", DARKGRAY, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(118, 108, "ave", BLACK, LIGHTGRAY));
}

TEST(PullDownMenu, BoxAtTheRightEdgeMovesLeftToFit)
{
    DialogScreen screen;
    FillScreen(BLUE);
    auto helpMenu = [] {
        return PullDownMenu(ScreenMaxX, 19, "  Keyboard & mouse  F1", 0x3B00, 'K', 3,
                            "  Info bar           I", 'I', 'I', 3, "  About ZEM...        ", -1,
                            'A', -1, nullptr);
    };
    ASSERT_EQ(RunScripted("key i", helpMenu), 'I');
    // 22 characters: 8 * 22 + 19 = 195 wide, so the box runs from 444 to 639.
    EXPECT_TRUE(RaisedBoxAt(444, 19, 639, 61, BLUE));
    EXPECT_TRUE(TextShownAt(454, 37, "  Info bar", WHITE, LIGHTGRAY));
}

TEST(NumberedMenu, TakesAtMostThirtyLines)
{
    DialogScreen screen(4);
    auto longMenu = [] {
        return ShowMenu(10, 10, nullptr, "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                        "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24", "25",
                        "26", "27", "28", "29", "30", "31", "32", nullptr);
    };
    CheckCases(longMenu, {
        {"key End\nkey Enter", 30, 0},
        {"key Up\nkey Enter", 30, 0},
        {"key u", 30, 0},
        {"key v\nkey Enter", 1, 1},
    });
    // No title: 10 * 30 + 12 = 312 high.
    EXPECT_EQ(PixelAt(30, 322), IndexOf(DARKGRAY));
    EXPECT_TRUE(TextShownAt(20, 308, "U", WHITE, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(36, 308, "- 30", BLACK, LIGHTGRAY));
}

// With MousePresent cleared, the pointer events change nothing and only Esc ends that run, with 0.
// The keys behave as they do with a mouse.
TEST(NumberedMenu, KeyboardAloneWorksWithoutAMouse)
{
    DialogScreen screen;
    MousePresent = 0;
    CheckCases(ThreeLineMenu, {
        {"key 2", 2, 0},
        {"key Down\nkey Down\nkey Enter", 3, 0},
        {"mouse 300 240 1\nmouse 300 240 0\nkey Esc", 0, 0},
    });
}

// The script has no choosing key, so once it runs out the menu stops through the fatal path. Its
// message contains "has ended", with a mouse present or not.
TEST(NumberedMenu, ScriptThatEndsBeforeAChoiceStopsTheMenu)
{
    for (int16_t mouse : {0, 1})
    {
        SCOPED_TRACE(mouse);
        DialogScreen screen;
        MousePresent = mouse;
        UseScript("key Down\nwait 3");
        std::string message = FatalMessageOf([] { ThreeLineMenu(); });
        EXPECT_NE(message.find("has ended"), std::string::npos) << message;
    }
}

TEST(PullDownMenu, FitsTheRightEdgeAndKeepsItsColoursInEveryMode)
{
    for (int16_t mode : {0, 1, 2, 3, 4})
    {
        SCOPED_TRACE(mode);
        DialogScreen screen(mode);
        FillScreen(BLUE);
        auto quitMenu = [] {
            return PullDownMenu(ScreenMaxX, 19, "Save         F2", KeyF2, 'S', 1, "Quit          Q", 'Q',
                                'Q', 1, nullptr);
        };
        EXPECT_EQ(RunScripted("key Down\nkey Enter", quitMenu), 'Q');
        // 15 characters: 139 wide, so the box starts 139 pixels left of the screen's edge.
        int x = ScreenMaxX - 139;
        EXPECT_TRUE(RaisedBoxAt(x, 19, ScreenMaxX, 51, BLUE));
        EXPECT_TRUE(TextShownAt(x + 10, 37, "Quit          Q", WHITE, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(x + 18, 27, "ave         F2", BLACK, LIGHTGRAY));
    }
}

// A hot-key place of 9 in the two-character "Go" marks no character: the text stays black and
// nothing is drawn past it. The longer "Stop" makes the box 8 * 4 + 19 = 51 wide, so it ends at
// 151. The area checked to its right keeps the blue fill.
TEST(PullDownMenu, HotKeyPositionPastTheTextMarksNothing)
{
    DialogScreen screen;
    FillScreen(BLUE);
    auto shortMenu = [] { return PullDownMenu(100, 100, "Go", 7, 'G', 9, "Stop", 8, 'S', 1, nullptr); };
    EXPECT_EQ(RunScripted("key Down\nkey Esc", shortMenu), 0);
    EXPECT_TRUE(TextShownAt(110, 108, "Go", BLACK, LIGHTGRAY));
    // 4 characters: the box ends at x 151; a ninth character would stand at x 174.
    EXPECT_EQ(IndicesIn(126, 108, 149, 115), std::set<uint8_t>{IndexOf(LIGHTGRAY)});
    EXPECT_EQ(IndicesIn(152, 100, 190, 130), std::set<uint8_t>{IndexOf(BLUE)});
}

// With no lines, Down, End and '1' each beep, giving three beeps. Enter, a click inside the box
// and Esc all end the menu with 0.
TEST(ShowMenuArray, EmptyMenuOnlyCancels)
{
    DialogScreen screen;
    // Being static lets the lambda below, which captures nothing, use the array.
    static const char *noLines[1] = {nullptr};
    auto emptyMenu = [] { return ShowMenuArray(100, 100, "Nothing", 0, nullptr, noLines, nullptr); };
    CheckCases(emptyMenu, {
        {"key Down\nkey End\nkey 1\nkey Enter", 0, 3},
        {"mouse 120 124 1\nmouse 120 124 0", 0, 0},
        {"key Esc", 0, 0},
    });
}
