// The editor's help: the first box, its place and the texts that depend on the mode, the
// scale, the grid and the mouse buttons; then the pages of every key, laid out from their
// table for the screen, a key turning each page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "editor/help.h"
#include "editor/map_screen.h"
#include "support/png_read.h"
#include "support/scratch.h"
#include "editor/view.h"
#include "level/level.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
// The rows of a table between the page starts, as the help draws them: each page of the
// key list after the one before, page 1 being the help box.
int PageEnd(const std::vector<int> &starts, size_t p, int count)
{
    return p + 1 < starts.size() ? starts[p + 1] : count;
}

// The text of one column of a page of the key list as drawn, line by line, each line's
// trailing blanks dropped, joined by blanks: a row's text, wrapped or not, reads back whole.
std::string ColumnShown(const HelpPageLayout &layout, int x, int columns, int16_t colour)
{
    std::string joined;
    for (int line = 0; line < layout.linesPerPage; line++)
    {
        std::string text = TextAt(x, layout.top + 30 + 10 * line, columns, colour);
        text.erase(text.find_last_not_of(' ') + 1);
        if (!text.empty())
            joined += (joined.empty() ? "" : " ") + text;
    }
    return joined;
}

// The two columns of every page of a table as drawn on the current screen, each page
// checked for its box, its title and its prompt on the way.
void ReadPages(const HelpKeyRow *rows, int count, std::string *keys, std::string *what)
{
    HelpPageLayout layout = LayOutHelpPages(ScreenMaxX, ScreenMaxY);
    EXPECT_GE(layout.left, 0);
    EXPECT_LE(layout.right, ScreenMaxX);
    EXPECT_LE(layout.bottom, ScreenMaxY);
    std::vector<int> starts = HelpPageStarts(rows, count, layout);
    int pages = static_cast<int>(starts.size()) + 1;
    int keyX = layout.left + 10, whatX = keyX + 8 * layout.keyColumns;
    for (size_t p = 0; p < starts.size(); p++)
    {
        int page = static_cast<int>(p) + 2;
        SCOPED_TRACE("page " + std::to_string(page));
        FillScreen(BLUE);
        DrawHelpKeyPage(rows, starts[p], PageEnd(starts, p, count), page, pages, layout);
        EXPECT_TRUE(RaisedBoxAt(layout.left, layout.top, layout.right, layout.bottom, BLUE));
        std::string title = "Every key of the editor - page " + std::to_string(page) + " of " + std::to_string(pages);
        int titleX = (layout.left + layout.right + 1 - 8 * static_cast<int>(title.size())) / 2;
        EXPECT_TRUE(TextShownAt(titleX, layout.top + 10, title, LIGHTCYAN, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(keyX, layout.bottom - 18,
                                page < pages ? "Press any key for the next page..."
                                             : "Press any key to return to the editor...",
                                YELLOW, LIGHTGRAY));
        // The rows end a blank line above the prompt.
        EXPECT_LT(layout.top + 30 + 10 * layout.linesPerPage, layout.bottom - 18);
        *keys += " " + ColumnShown(layout, keyX, layout.keyColumns - 1, BLUE);
        *what += " " + ColumnShown(layout, whatX, layout.whatColumns, BLACK);
    }
}

// Whether every row's keys and text stand in the columns read back, in the table's order.
void ExpectRowsInOrder(const HelpKeyRow *rows, int count, const std::string &keys, const std::string &what)
{
    size_t keyAt = 0, whatAt = 0;
    for (int n = 0; n < count; n++)
    {
        size_t k = keys.find(rows[n].keys, keyAt);
        size_t w = what.find(rows[n].what, whatAt);
        EXPECT_NE(k, std::string::npos) << "keys of row " << n << ": " << rows[n].keys;
        EXPECT_NE(w, std::string::npos) << "text of row " << n << ": " << rows[n].what;
        if (k == std::string::npos || w == std::string::npos)
            return;
        keyAt = k + strlen(rows[n].keys);
        whatAt = w + strlen(rows[n].what);
    }
}
}  // namespace

TEST_F(MapScreenTest, TheHelpBoxNamesTheModeAndItsKeys)
{
    struct Case
    {
        int16_t mode;
        const char *title;
        const char *modeKey;
    };
    const Case cases[] = {
        {ObjThings, "- Things Editor -", "D     - Toggle drag mode"},
        {ObjLineDefs, "- LineDefs & SideDefs Editor -", "C     - Clear all marks and redraw map"},
        {ObjVertexes, "- Vertices Editor -", "D     - Toggle drag mode"},
        {ObjSectors, "- Sectors Editor -", "C     - Clear all marks and redraw map"},
    };
    for (const Case &c : cases)
    {
        SCOPED_TRACE(c.title);
        FillScreen(BLUE);
        DrawEditorHelpBox(c.mode, 64);
        EXPECT_TRUE(TextShownAt(237, 70, "Zemtool", LIGHTCYAN, LIGHTGRAY));
        // The title is centred on x = 305: 269 less 4 pixels a character of the mode's name.
        int x = 269 - 4 * (static_cast<int>(strlen(c.title)) - 11);
        EXPECT_TRUE(TextShownAt(x, 82, c.title, LIGHTCYAN, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 110, "Use the mouse or the cursor keys to move", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 130, "reaches the edge of the screen.", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 150, "Other useful keys are:", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 165, "Q     - Quit, saving changes", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 215, "G     - Change the grid scale (cur.: 64)", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 265, c.modeKey, BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 295, "Enter - Edit the current/selected object(s)", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 315, "Mouse buttons:", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 350, "Right - Drag the current/selected object(s)", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 370, "Please read ZEM.TXT for more information", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 390, "Press any key for the list of every key...", YELLOW, LIGHTGRAY));
        // The box from (137, 50) to (501, 405).
        EXPECT_EQ(PixelAt(137, 50), TranslateColor(WHITE));
        EXPECT_EQ(PixelAt(501, 405), TranslateColor(DARKGRAY));
        EXPECT_EQ(PixelAt(136, 50), TranslateColor(BLUE));
        EXPECT_EQ(PixelAt(502, 405), TranslateColor(BLUE));
        EXPECT_EQ(PixelAt(300, 406), TranslateColor(BLUE));
    }
}

TEST_F(MapScreenTest, TheHelpBoxShowsTheScaleAsTheRoundedInverse)
{
    struct Case
    {
        float scale;
        const char *line;
    };
    for (Case c : {Case{1.0f / 3, "+/-   - Change the map scale (current: 3)"},
                   Case{2.0f, "+/-   - Change the map scale (current: 1)"},
                   Case{4.0f, "+/-   - Change the map scale (current: 0)"},
                   Case{1.0f / 20, "+/-   - Change the map scale (current: 20)"}})
    {
        ViewScale = c.scale;
        DrawEditorHelpBox(ObjThings, 0);
        EXPECT_TRUE(TextShownAt(147, 205, c.line, BLACK, LIGHTGRAY)) << c.line;
    }
}

TEST_F(MapScreenTest, TheHelpBoxTellsTheMouseButtonsAsSwapped)
{
    SwapButtons = 0;
    DrawEditorHelpBox(ObjSectors, 0);
    EXPECT_TRUE(TextShownAt(147, 330, "Left  - Mark/unmark the current object", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(147, 340, "Middle- Edit the current/selected object(s)", BLACK, LIGHTGRAY));
    SwapButtons = 1;
    DrawEditorHelpBox(ObjSectors, 0);
    EXPECT_TRUE(TextShownAt(147, 330, "Left  - Edit the current/selected object(s)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(147, 340, "Middle- Mark/unmark the current object.", BLACK, LIGHTGRAY));
}

// F1 shows the box, then each page of the key list after one key (Esc and Enter too), and
// returns after the key of the last page; a key after it stays for whoever reads next.
TEST_F(MapScreenTest, TheHelpTurnsAPageForEachKey)
{
    HelpPageLayout layout = LayOutHelpPages(ScreenMaxX, ScreenMaxY);
    std::vector<int> starts = HelpPageStarts(EditorKeyRows, EditorKeyRowCount, layout);
    int pages = static_cast<int>(starts.size()) + 1;
    ASSERT_GE(pages, 2);
    ScratchFolder folder;
    const char *const keys[] = {"Esc", "Enter", "q", "Space"};
    std::string script;
    for (int page = 1; page <= pages; page++)
        script += "snap help" + std::to_string(page) + ".png\nkey " + keys[(page - 1) % 4] + "\n";
    FillScreen(BLUE);
    RunScripted(script + "key w", [] { ShowEditorHelp(ObjVertexes, 32); });
    EXPECT_EQ(ReadKey() & 0xFF, 'w');

    // Each picture is the screen drawn the same way, page after page.
    FillScreen(BLUE);
    for (int page = 1; page <= pages; page++)
    {
        SCOPED_TRACE("page " + std::to_string(page));
        if (page == 1)
            DrawEditorHelpBox(ObjVertexes, 32);
        else
            DrawHelpKeyPage(EditorKeyRows, starts[page - 2], PageEnd(starts, page - 2, EditorKeyRowCount), page,
                            pages, layout);
        DecodedPng png = DecodePng(folder.Read("help" + std::to_string(page) + ".png"));
        ASSERT_EQ(png.width, 640u);
        ASSERT_EQ(png.height, 480u);
        int differ = 0;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++)
                differ += png.indices[y * 640 + x] != PixelAt(x, y);
        EXPECT_EQ(differ, 0);
    }
}

// The pages after the first box list every row of the key table, in its order, none cut at
// a page break or by the screen's edge, on every screen size of the editor; each page names
// its number and the last one says that a key returns to the editor.
TEST_F(MapScreenTest, TheHelpPagesListEveryKeyOfTheTable)
{
    for (int16_t videoMode : {2, 3, 4})
    {
        SCOPED_TRACE("video mode " + std::to_string(videoMode));
        screen.reset();
        screen = std::make_unique<DialogScreen>(videoMode);
        std::string keys, what;
        ReadPages(EditorKeyRows, EditorKeyRowCount, &keys, &what);
        ExpectRowsInOrder(EditorKeyRows, EditorKeyRowCount, keys, what);
    }
}

// The keys that the first box never named are all on the pages.
TEST_F(MapScreenTest, TheHelpPagesNameTheKeysTheFirstBoxLeavesOut)
{
    std::string keys, what;
    ReadPages(EditorKeyRows, EditorKeyRowCount, &keys, &what);
    for (const char *key : {"Ctrl+Z", "Ctrl+Y, Ctrl+Shift+Z", "F2", "F3", "F5", "F8", "F9", "F10", "1 ... 9, 0",
                            "T, L, V, S", "O", "Shift+Tab", "Alt+F, E, S, M", "Wheel",
                            "Middle button dragged"})
        EXPECT_NE(keys.find(key), std::string::npos) << key;
}

// Rows added to the table later (thirty more, some of them long) still fit: the pages hold
// whole rows within their boxes, and every row is shown once, in order, on every screen.
TEST_F(MapScreenTest, TheHelpPagesHoldThirtyMoreRows)
{
    std::vector<std::string> texts, names;
    for (int n = 0; n < 30; n++)
    {
        texts.push_back("A key added later, number " + std::to_string(n) +
                        (n % 3 == 0 ? ", whose text is long enough to take two or three lines of its column" : ""));
        names.push_back(n % 5 == 0 ? "Ctrl+Shift+F" + std::to_string(n) + ", Alt+F" + std::to_string(n)
                                   : "Shift+F" + std::to_string(n));
    }
    std::vector<HelpKeyRow> rows(EditorKeyRows, EditorKeyRows + EditorKeyRowCount);
    for (int n = 0; n < 30; n++)
        rows.push_back({names[n].c_str(), texts[n].c_str()});
    int count = static_cast<int>(rows.size());

    for (int16_t videoMode : {2, 3, 4})
    {
        SCOPED_TRACE("video mode " + std::to_string(videoMode));
        screen.reset();
        screen = std::make_unique<DialogScreen>(videoMode);
        HelpPageLayout layout = LayOutHelpPages(ScreenMaxX, ScreenMaxY);
        std::vector<int> starts = HelpPageStarts(rows.data(), count, layout);
        ASSERT_FALSE(starts.empty());
        EXPECT_EQ(starts[0], 0);
        for (size_t p = 0; p < starts.size(); p++)
        {
            int end = PageEnd(starts, p, count);
            EXPECT_LT(starts[p], end);
            size_t lines = 0;
            for (int n = starts[p]; n < end; n++)
                lines += std::max(WrapHelpText(rows[n].keys, layout.keyColumns - 1).size(),
                                  WrapHelpText(rows[n].what, layout.whatColumns).size());
            EXPECT_LE(lines, static_cast<size_t>(layout.linesPerPage)) << "page " << p + 2;
            // A page ends where the next row would not fit.
            if (end < count)
            {
                EXPECT_GT(lines + std::max(WrapHelpText(rows[end].keys, layout.keyColumns - 1).size(),
                                           WrapHelpText(rows[end].what, layout.whatColumns).size()),
                          static_cast<size_t>(layout.linesPerPage));
            }
        }
        std::string keys, what;
        ReadPages(rows.data(), count, &keys, &what);
        ExpectRowsInOrder(rows.data(), count, keys, what);
    }
}

TEST(HelpTextTest, LongTextsWrapBetweenWords)
{
    struct Case
    {
        const char *text;
        int columns;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"Undo the last change", 30, {"Undo the last change"}},
        {"Undo the last change", 13, {"Undo the last", "change"}},
        {"Undo the last change", 4, {"Undo", "the", "last", "chan", "ge"}},
        {"  two  blanks  ", 20, {"two blanks"}},
        {"", 10, {}},
        {"ab", 0, {"a", "b"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(WrapHelpText(c.text, c.columns), c.lines) << c.text << " in " << c.columns;
}
