// The name chooser over a sorted list (with and without a preview) and the file-name box.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "ui/dialogs.h"
#include "ui/dialogs_support.h"
#include "ui/graphics.h"
#include "ui/input.h"

// Both lists are sorted; Levels has 12 names, nine of episode 1 and three of episode 2.
static const char *ThreeNames[] = {"AAA", "ABC", "BBB"};
static const char *Levels[] = {"E1M1", "E1M2", "E1M3", "E1M4", "E1M5", "E1M6",
                               "E1M7", "E1M8", "E1M9", "E2M1", "E2M2", "E2M3"};

struct NameCase
{
    const char *initial;
    const char *script;
    const char *expected;
    int beeps;
};

// Runs one NameListBox over names with 5 rows and no preview; gives back the chosen name.
static std::string ChooseName(const char *initial, const char *script, int16_t n, const char **names)
{
    // The initial name and the chosen one must fit in 15 characters.
    char name[16] = {};
    strcpy(name, initial);
    // Preview size 0 x 0 with no preview function.
    RunScripted(script, [&] { NameListBox(100, 100, "Pick a name:", n, names, 5, name, 0, 0, nullptr); });
    return name;
}

TEST(NameListBox, TypingAndNavigationKeys)
{
    DialogScreen screen;
    // Traces: PgDn moves 5 rows (E1M1 to E1M6, E1M7 to E2M3) and beeps without moving when fewer
    // than 5 remain (E2M1); PgUp moves back 5 (E2M1 to E1M5). Typed text is upper-cased and no
    // longer than the longest name, so the fifth character of E1M12 beeps. Enter on text that
    // names no entry beeps and the box stays. Tab fills the field with the highlighted name. Esc
    // empties the name.
    const NameCase cases[] = {
        {"E1M1", "key Down\nkey Enter", "E1M2", 0},
        {"E1M1", "key Up\nkey Enter", "E1M1", 1},
        {"E1M1", "key PgDn\nkey Enter", "E1M6", 0},
        {"E1M7", "key PgDn\nkey Enter", "E2M3", 0},
        {"E2M1", "key PgDn\nkey Enter", "E2M1", 1},
        {"E1M6", "key PgUp\nkey Enter", "E1M1", 0},
        {"E2M1", "key PgUp\nkey Enter", "E1M5", 0},
        {"E1M1", "key PgUp\nkey Enter", "E1M1", 1},
        {"E1M3", "key End\nkey Enter", "E2M3", 0},
        {"E2M2", "key Home\nkey Enter", "E1M1", 0},
        {"E2M3", "key Down\nkey Enter", "E2M3", 1},
        {"", "key Tab\nkey Enter", "E1M1", 0},
        {"E9", "key Up\nkey Enter", "E2M2", 0},
        {"E1M2", "key Backspace\nkey Backspace\nkey Enter\nkey Tab\nkey Enter", "E1M1", 1},
        {"E2M3", "text E1M2\nkey Enter", "E1M2", 0},
        {"E2M3", "text e1m2\nkey Enter", "E1M2", 0},
        {"", "text E1M12\nkey Enter", "E1M1", 1},
        {"", "text E9\nkey Enter\nkey Esc", "", 1},
        {"E1M1", "key Space\nkey Enter", "E1M1", 1},
        {"E1M1", "key Shift+Tab\nkey F1\nkey Enter", "E1M1", 2},
        {"", "key Backspace\nkey Tab\nkey Enter", "E1M1", 1},
        {"E1M1", "key Esc", "", 0},
    };
    for (const NameCase &c : cases)
    {
        SCOPED_TRACE(std::string(c.initial) + " | " + c.script);
        // 12 is the count of Levels.
        EXPECT_EQ(ChooseName(c.initial, c.script, 12, Levels), c.expected);
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
}

TEST(NameListBox, EmptyListOnlyCancels)
{
    DialogScreen screen;
    // With no names Down, Home, End, Tab and Enter each beep, five in all, and only Esc ends the
    // box.
    EXPECT_EQ(ChooseName("", "key Down\nkey Home\nkey End\nkey Tab\nkey Enter\nkey Esc", 0, nullptr), "");
    EXPECT_EQ(BeepsHeard(), 5);
}

// Three names of 3 characters and a prompt of 12: the text is 3 characters wide, the box
// 8 * 3 + 110 = 134 wide and 85 high; the list stands at x + 110.
TEST(NameListBox, ListStartsWhereTheTypedTextWouldStand)
{
    DialogScreen screen;
    // The first typed key replaces the initial text, so the field holds "AB".
    EXPECT_EQ(ChooseName("BBB", "text AB\nkey Esc", 3, ThreeNames), "");
    // The list starts at 100 + 110 on the first row, y 130, and scrolls so that ABC, the first
    // name after "AB", stands at its top.
    EXPECT_TRUE(TextShownAt(210, 130, "ABC", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(210, 140, "BBB", BLACK, LIGHTGRAY));
    // The three rows after BBB stay empty: 3 characters, 24 pixels, wide.
    EXPECT_EQ(IndicesIn(210, 150, 234, 180), std::set<uint8_t>{IndexOf(LIGHTGRAY)});
    // "AB" names no entry, so it is shown in light grey.
    EXPECT_TRUE(TextShownAt(113, 131, "AB", LIGHTGRAY, BLACK));
    EXPECT_TRUE(TextShownAt(110, 108, "Pick a name:", WHITE, LIGHTGRAY));
    // The field's top edge is dark grey and its bottom edge white, as a sunken box's are.
    EXPECT_EQ(PixelAt(150, 128), IndexOf(DARKGRAY));  // entry field, sunken
    EXPECT_EQ(PixelAt(150, 141), IndexOf(WHITE));
    // 100 + 85 = 185.
    EXPECT_EQ(PixelAt(150, 185), IndexOf(DARKGRAY));  // bottom edge of the box

    EXPECT_EQ(ChooseName("BBB", "text AB\nkey Tab\nkey Enter", 3, ThreeNames), "ABC");
    // Tab completed "AB" to ABC, which names an entry and so is shown in white.
    EXPECT_TRUE(TextShownAt(113, 131, "ABC", WHITE, BLACK));
    EXPECT_TRUE(TextShownAt(210, 130, "ABC", BLACK, LIGHTGRAY));
}

// What the preview function was asked to draw, one entry a call.
struct PreviewCall
{
    int x1, y1, x2, y2;
    std::string name;
};
// Cleared at the start of each test that records into it.
static std::vector<PreviewCall> PreviewCalls;

// The yellow outline it draws means each later call's all-black check shows that the rectangle was
// cleared again.
static void RecordPreview(int16_t x1, int16_t y1, int16_t x2, int16_t y2, const char *name)
{
    // The rectangle is cleared black before each call.
    EXPECT_EQ(IndicesIn(x1, y1, x2, y2), std::set<uint8_t>{IndexOf(BLACK)});
    PreviewCalls.push_back({x1, y1, x2, y2, name});
    SetColor(YELLOW);
    DrawScreenBox(x1, y1, x2, y2);
}

TEST(NameListBox, PreviewIsDrawnForEveryTextInAFramedRectangle)
{
    DialogScreen screen;
    FillScreen(BLUE);
    PreviewCalls.clear();
    char name[8] = "BBB";
    RunScripted("text AB\nkey Tab\nkey Enter",
                [&] { NameListBox(100, 100, "Pick:", 3, ThreeNames, 5, name, 64, 64, RecordPreview); });
    // Tab completed "AB" to "ABC" and Enter accepted it.
    EXPECT_STREQ(name, "ABC");
    // The preview stands at x + 8 * 3 + 113 = 237, y + 11, 64 x 64 pixels.
    ASSERT_EQ(PreviewCalls.size(), 4u);
    // One call for the initial text and one for each change: 'A', 'B' and the Tab; Enter adds
    // none.
    const char *texts[] = {"BBB", "A", "AB", "ABC"};
    for (size_t i = 0; i < PreviewCalls.size(); i++)
    {
        EXPECT_EQ(PreviewCalls[i].name, texts[i]);
        EXPECT_EQ(PreviewCalls[i].x1, 237);
        EXPECT_EQ(PreviewCalls[i].y1, 111);
        // 237 + 64 - 1 = 300 and 111 + 64 - 1 = 174: the corners are inclusive.
        EXPECT_EQ(PreviewCalls[i].x2, 300);
        EXPECT_EQ(PreviewCalls[i].y2, 174);
    }
    // The frame lies one pixel outside the preview rectangle.
    EXPECT_TRUE(SunkenBoxAt(236, 110, 301, 175, LIGHTGRAY));  // the preview's frame
    // 134 + 10 + 64 = 208 wide; 85 high since the preview is not over 65 high.
    EXPECT_TRUE(RaisedBoxAt(100, 100, 308, 185, BLUE));
}

TEST(NameListBox, TallPreviewMakesTheBoxTallerAndStaysOnTheScreen)
{
    DialogScreen screen;
    FillScreen(BLUE);
    PreviewCalls.clear();
    char name[8] = "AAA";
    RunScripted("key Enter",
                [&] { NameListBox(450, 100, "Pick:", 3, ThreeNames, 5, name, 128, 100, RecordPreview); });
    ASSERT_EQ(PreviewCalls.size(), 1u);
    // 450 + 8 * 3 + 113 = 587; 587 + 127 = 714 would pass the screen, so the right edge is cut at
    // ScreenMaxX.
    EXPECT_EQ(PreviewCalls[0].x1, 587);
    EXPECT_EQ(PreviewCalls[0].x2, ScreenMaxX);
    // 100 + 11 + 100 - 1 = 210.
    EXPECT_EQ(PreviewCalls[0].y2, 210);
    // The preview is 100 high, so the box is 100 + 20 = 120 high.
    EXPECT_EQ(PixelAt(460, 220), IndexOf(DARKGRAY));  // bottom edge at y + 100 + 20
    EXPECT_EQ(PixelAt(460, 221), IndexOf(BLUE));
}

// Centred with a preview of 64 x 100: 134 + 10 + 64 = 208 wide and 100 + 20 = 120 high.
TEST(NameListBox, CentringCountsThePreview)
{
    DialogScreen screen;
    FillScreen(BLUE);
    PreviewCalls.clear();
    char name[8] = "ABC";
    RunScripted("key Enter",
                [&] { NameListBox(-1, -1, "Pick:", 3, ThreeNames, 5, name, 64, 100, RecordPreview); });
    // (639 - 208) / 2 = 215 and (479 - 120) / 2 = 179.
    int x = (639 - 208) / 2, y = (479 - 120) / 2;
    ASSERT_EQ(PreviewCalls.size(), 1u);
    // 8 * 3 + 113 = 137; x2 is x + 137 + 63 and y2 is y + 11 + 99.
    EXPECT_EQ(PreviewCalls[0].x1, x + 137);
    EXPECT_EQ(PreviewCalls[0].y1, y + 11);
    EXPECT_EQ(PreviewCalls[0].x2, x + 200);
    EXPECT_EQ(PreviewCalls[0].y2, y + 110);
    EXPECT_TRUE(RaisedBoxAt(x, y, x + 208, y + 120, BLUE));
    // ABC names an entry, so the field shows it in white.
    EXPECT_TRUE(TextShownAt(x + 13, y + 31, "ABC", WHITE, BLACK));
}

TEST(AskNameFromList, ShowsFiveRowsAndGivesTheName)
{
    DialogScreen screen;
    char name[8] = "E1M1";
    // After Down the list's top row holds E1M2, the highlighted name.
    RunScripted("key Down\nkey Enter", [&] { AskNameFromList(-1, -1, "Level:", 12, Levels, name); });
    EXPECT_STREQ(name, "E1M2");
    // Centred: 8 * 4 + 110 = 142 by 85.
    int x = (639 - 142) / 2, y = (479 - 85) / 2;
    for (int j = 0; j < 5; j++)
        EXPECT_TRUE(TextShownAt(x + 110, y + 30 + 10 * j, Levels[1 + j], BLACK, LIGHTGRAY)) << j;
    // The pixel row where a sixth row would start is bare, so only five rows are drawn.
    EXPECT_EQ(IndicesIn(x + 110, y + 80, x + 142, y + 80), std::set<uint8_t>{IndexOf(LIGHTGRAY)});
}

struct FileNameCase
{
    const char *initial;
    int16_t maxLength;
    const char *script;
    const char *expected;
    int beeps;
};

TEST(AskFileName, NameRulesAndKeys)
{
    DialogScreen screen;
    // Rules traced: letters are upper-cased; folder and name parts, split at '\' or '/', take at
    // most 8 characters (LONGFOLDER is refused, LONGFOLD taken); an extension takes at most 3
    // (WADX and BCDE are refused); a drive "C:" may lead. A refused Enter beeps and keeps the box
    // open until Esc, which empties the name. Space beeps, Backspace on an empty field beeps, and
    // characters past maxLength beep and are dropped.
    const FileNameCase cases[] = {
        {"", 40, "text LEVEL.WAD\nkey Enter", "LEVEL.WAD", 0},
        {"", 40, "text level.wad\nkey Enter", "LEVEL.WAD", 0},
        {"", 40, "text TOOLONGNAME.WAD\nkey Enter\nkey Esc", "", 1},
        {"", 40, "text C:\\MAPS\\E1M1.WAD\nkey Enter", "C:\\MAPS\\E1M1.WAD", 0},
        {"", 40, "text C:/MAPS/E1M1.WAD\nkey Enter", "C:/MAPS/E1M1.WAD", 0},
        {"", 40, "text C:E1M1.WAD\nkey Enter", "C:E1M1.WAD", 0},
        {"", 40, "text MAPS/E1M1.WADX\nkey Enter\nkey Esc", "", 1},
        {"", 40, "text LONGFOLDER\\A.WAD\nkey Enter\nkey Esc", "", 1},
        {"", 40, "text LONGFOLD\\ABCDEFGH\nkey Enter", "LONGFOLD\\ABCDEFGH", 0},
        {"", 40, "text A.B.C\nkey Enter", "A.B.C", 0},
        {"", 40, "text A.BCDE.F\nkey Enter\nkey Esc", "", 1},
        {"", 40, "text ABC.WAD\nkey Space\nkey Enter", "ABC.WAD", 1},
        {"OLD.WAD", 40, "key Enter", "OLD.WAD", 0},
        {"OLD.WAD", 40, "text new.wad\nkey Enter", "NEW.WAD", 0},
        {"OLD.WAD", 40, "key Backspace\nkey Backspace\nkey Backspace\nkey Backspace\nkey Enter", "OLD", 0},
        {"OLD.WAD", 40, "key Esc", "", 0},
        {"", 40, "key Enter", "", 0},
        {"", 40, "key Backspace\nkey Esc", "", 1},
        {"", 8, "text ABCDEFGHI\nkey Enter", "ABCDEFGH", 1},
    };
    for (const FileNameCase &c : cases)
    {
        SCOPED_TRACE(std::string(c.initial) + " | " + c.script);
        char name[48] = {};
        strcpy(name, c.initial);
        // The bytes after the terminator are made non-zero, so a result that leans on leftover
        // zeros rather than writing its own terminator fails the check.
        memset(name + strlen(name) + 1, 'x', sizeof name - strlen(name) - 1);
        RunScripted(c.script, [&] { AskFileName(100, 100, "Save as:", c.maxLength, name); });
        EXPECT_STREQ(name, c.expected);
        EXPECT_EQ(BeepsHeard(), c.beeps);
    }
}

// Field of 20 characters: the box is 8 * 20 + 26 = 186 wide, the field runs from
// (110, 128) to (275, 141) and its text starts at (113, 131).
TEST(AskFileName, AcceptableNamesShowWhiteOthersGrey)
{
    DialogScreen screen;
    struct ShownCase
    {
        const char *typed;
        int16_t color;
    };
    // The colour shows whether the typed name would be accepted, before any Enter.
    for (ShownCase c : {ShownCase{"LEVEL.WAD", WHITE}, ShownCase{"TOOLONGNAME.WAD", LIGHTGRAY},
                        ShownCase{"C:\\MAPS\\E1M1.WAD", WHITE}})
    {
        SCOPED_TRACE(c.typed);
        char name[48] = {};
        RunScripted(std::string("text ") + c.typed + "\nkey Esc",
                    [&] { AskFileName(100, 100, "Save as:", 40, name); });
        EXPECT_TRUE(TextShownAt(113, 131, c.typed, c.color, BLACK));
    }
    // 100 + 186 = 286; the box is 50 high.
    EXPECT_TRUE(RaisedBoxAt(100, 100, 286, 150, BLACK));
    EXPECT_TRUE(SunkenBoxAt(110, 128, 275, 141, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(110, 108, "Save as:", WHITE, LIGHTGRAY));
}

TEST(AskFileName, LongNameShowsItsEndAfterAMark)
{
    DialogScreen screen;
    char name[48] = {};
    const char *typed = "C:\\ZEM\\LEVELS\\EPISODE1\\E1M1.WAD";
    RunScripted(std::string("text ") + typed + "\nkey Enter", [&] { AskFileName(100, 100, "Save as:", 40, name); });
    EXPECT_STREQ(name, typed);
    // The 31-character name does not fit the 20-character field, so the last 19 characters are
    // shown, starting one cell right at 121.
    std::string end = std::string(typed).substr(strlen(typed) - 19);
    EXPECT_TRUE(TextShownAt(121, 131, end, WHITE, BLACK));
    // The mark is two "<" two pixels apart, white on the field's black.
    for (int row = 0; row < 8; row++)
        for (int column = 0; column < 10; column++)
        {
            // The mark is 10 pixels wide, from 111, one pixel inside the field's left edge, to
            // 120.
            bool lit = GlyphPixel('<', column, row) || GlyphPixel('<', column - 2, row);
            EXPECT_EQ(PixelAt(111 + column, 131 + row), IndexOf(lit ? WHITE : BLACK)) << column << ", " << row;
        }
}
