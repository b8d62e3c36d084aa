// The editor's help: a box of the most used keys of the mode, then pages listing every
// key and mouse button of the editor. The list is the table below, one row a key (or a few
// keys that go together); its pages are laid out from the table for the screen's size, so
// a new key is one more row and nothing else.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "editor/help.h"
#include "editor/view.h"
#include "level/level.h"
#include "platform/int16.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"

const HelpKeyRow EditorKeyRows[] = {
    {"Q", "Quit, saving the level (the starting points are checked and the file asked for)"},
    {"Esc", "End a drag, else a selection rectangle, else quit without saving (asking when there are changes)"},
    {"F1", "This help"},
    {"F2", "Save the level and stay in the editor"},
    {"F3", "Save As: save under another episode and mission"},
    {"F5", "Preferences: the textures and heights of new objects"},
    {"F8", "Misc. operations on the marked objects (or the current one)"},
    {"F9", "Insert a pre-defined shape at the pointer"},
    {"F10", "Level checks and statistics"},
    {"I", "Show or hide the info bar (status line)"},
    {"+, =", "Zoom in about the pointer"},
    {"-, _", "Zoom out about the pointer"},
    {"1 ... 9, 0", "Scale 1/1 ... 1/9, or 1/10 with 0"},
    {"Cursor keys", "Move the pointer by 20 pixels (by 1 after Space)"},
    {"PgUp, PgDn", "Move the view half a screen up or down"},
    {"Home, End", "Move the view half a screen left or right"},
    {"Space", "Cursor keys move by 1 pixel, or by 20 again"},
    {"Tab", "Next editing mode"},
    {"Shift+Tab", "Previous editing mode"},
    {"T, L, V, S", "Things, LineDefs & SideDefs, Vertices or Sectors mode"},
    {"G", "Grid step 256, 128 ... 8, then no grid"},
    {"Shift+G", "Grid step 8, 16 ... 256, then no grid"},
    {"H", "Show or hide the grid lines"},
    {"Shift+H", "No grid at all"},
    {"R", "Draw the pointer as a ruler, or plain again"},
    {"D", "Start or end dragging the marked objects (or the current one)"},
    {"N, >", "Jump to the next object"},
    {"P, <", "Jump to the previous object"},
    {"J, #", "Jump to an object by its number"},
    {"M", "Mark or unmark the current object"},
    {"Shift+M", "Start a selection rectangle; M finishes it"},
    {"C", "Clear all marks"},
    {"O", "Copy the marked objects (or the current one) and drag the copies"},
    {"Enter", "Edit the marked objects (or the current one)"},
    {"Del", "Delete the marked objects (or the current one)"},
    {"Ins", "Insert a new object"},
    {"Ctrl+Z", "Undo the last change to the level"},
    {"Ctrl+Y, Ctrl+Shift+Z", "Redo the change last undone"},
    {"Alt+F, E, S, M", "Open the File, Edit, Search or Modes menu"},
    {"Alt+I, O, C, H", "Open the Misc, Objects, Check or Help menu"},
    {"Left button", "Mark or unmark the current object (edit with -sb)"},
    {"Middle button", "Edit the marked objects (mark with -sb); also Left and Right together"},
    {"Middle button dragged", "Move the map with the pointer (once moved 4 pixels or more)"},
    {"Wheel", "Zoom in (away from you) or out (toward you) about the pointer, as + and -"},
    {"Right button", "Drag the marked objects (or the current one) while held"},
    {"Shift+Left button", "Stretch a selection rectangle until the button is let go"},
};
const int EditorKeyRowCount = static_cast<int>(std::size(EditorKeyRows));

namespace
{
// The pages of the key list keep this far from the screen's edges, their text this far
// from the box's edges, and are at most this many characters wide.
constexpr int HelpScreenMargin = 20;
constexpr int HelpBoxPadding = 10;
constexpr int HelpMostColumns = 76;
// The key column's width in characters, a blank after the keys included; on narrow
// screens it takes a third of the line.
constexpr int HelpKeyColumns = 22;
// Pixels from one line of text to the next, and of one character.
constexpr int HelpLineHeight = 10;
constexpr int HelpCharWidth = 8;

// The number of screen lines a row takes: its longer column.
int HelpRowLines(const HelpKeyRow &row, const HelpPageLayout &layout)
{
    // The key text wraps one column short of its column, so at least one blank always separates
    // the keys from the description beside them.
    size_t keyLines = WrapHelpText(row.keys, layout.keyColumns - 1).size();
    size_t whatLines = WrapHelpText(row.what, layout.whatColumns).size();
    // The floor of 1 gives a row with empty texts one line, which keeps HelpPageStarts' line count
    // equal to what DrawHelpKeyPage draws.
    return static_cast<int>(std::max<size_t>({keyLines, whatLines, 1}));
}

// The y of the prompt at the foot of a page of the key list.
int16_t HelpPromptY(const HelpPageLayout &layout)
{
    // The prompt's 8 pixels of text end HelpBoxPadding above the box's bottom edge. With bottom
    // 459 the prompt sits at y 441.
    return static_cast<int16_t>(layout.bottom - HelpBoxPadding - 8);
}

// The y of the first row of a page of the key list, below its title.
int16_t HelpRowsTop(const HelpPageLayout &layout)
{
    // The rows begin two line heights below the title's top: one line for the title and one blank
    // line. With top 20 they start at y 50.
    return static_cast<int16_t>(layout.top + HelpBoxPadding + 2 * HelpLineHeight);
}
}  // namespace

// Worked for a 640x480 screen (maxX 639, maxY 479): width is min(600, 628) = 600, giving 72 text
// columns and a box 596 wide from x 22 to 617. The box runs from y 20 to 459, with 22 key columns
// and 50 description columns. The prompt is at y 441, the rows start at y 50, and 38 lines fit on
// a page.
HelpPageLayout LayOutHelpPages(int16_t maxX, int16_t maxY)
{
    HelpPageLayout layout{};
    // The box is as wide as the screen allows inside its margins, but never wider than
    // HelpMostColumns characters plus padding.
    int width = std::min(maxX + 1 - 2 * HelpScreenMargin, HelpMostColumns * HelpCharWidth + 2 * HelpBoxPadding);
    int textColumns = std::max((width - 2 * HelpBoxPadding) / HelpCharWidth, 4);
    // The width is rounded down to whole characters so that the text exactly fills the box between
    // its paddings.
    width = textColumns * HelpCharWidth + 2 * HelpBoxPadding;
    // The box is centred horizontally; on a screen narrower than the box it starts at x 0.
    layout.left = static_cast<int16_t>(std::max((maxX + 1 - width) / 2, 0));
    layout.right = static_cast<int16_t>(layout.left + width - 1);
    layout.top = static_cast<int16_t>(HelpScreenMargin);
    // The bottom is kept at least 60 pixels below the top, so a very short screen still gets a box
    // with room for a line.
    layout.bottom = static_cast<int16_t>(std::max(maxY - HelpScreenMargin, HelpScreenMargin + 60));
    // On a screen of 30 text columns the key column takes 10 and the descriptions 20; from 66
    // columns up it stays at 22.
    layout.keyColumns = std::min(HelpKeyColumns, textColumns / 3);
    layout.whatColumns = textColumns - layout.keyColumns;
    // The last row's text ends a blank line above the prompt.
    int rowsHeight = HelpPromptY(layout) - HelpLineHeight - HelpRowsTop(layout) + (HelpLineHeight - 8);
    layout.linesPerPage = std::max(rowsHeight / HelpLineHeight, 1);
    return layout;
}

std::vector<std::string> WrapHelpText(const char *text, int columns)
{
    // A column count below 1 is treated as 1, so the word-splitting loop below always takes at
    // least one character per pass.
    size_t width = static_cast<size_t>(std::max(columns, 1));
    std::vector<std::string> lines;
    std::string line;
    const char *p = text;
    while (*p != '\0')
    {
        // Runs of blanks collapse into one, and leading and trailing blanks are dropped. An empty
        // or all-blank text yields no lines at all.
        while (*p == ' ')
            p++;
        const char *end = p;
        while (*end != '\0' && *end != ' ')
            end++;
        std::string word(p, end);
        p = end;
        // This is reached only when trailing blanks were skipped to the end of the text.
        if (word.empty())
            break;
        // A word joins the line only if it fits with its separating blank, hence the + 1.
        if (!line.empty() && line.size() + 1 + word.size() <= width)
        {
            line += ' ';
            line += word;
            continue;
        }
        if (!line.empty())
            lines.push_back(line);
        // A word longer than the column is cut into column-wide pieces, and the leftover piece
        // starts the next line. For example, "Ctrl+Shift+Z" at 9 columns gives "Ctrl+Shif"
        // followed by a line starting "t+Z".
        while (word.size() > width)
        {
            lines.push_back(word.substr(0, width));
            word.erase(0, width);
        }
        line = word;
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

// The rows are packed greedily into pages in table order, and the result holds the index of each
// page's first row. No row is ever split between pages.
std::vector<int> HelpPageStarts(const HelpKeyRow *rows, int count, const HelpPageLayout &layout)
{
    std::vector<int> starts;
    int used = 0;
    for (int n = 0; n < count; n++)
    {
        int lines = HelpRowLines(rows[n], layout);
        // The first row always opens a page. Any row that would overflow the lines used so far
        // opens a new one, including a row taller than a whole page, which then fills its page
        // alone. With no rows the list is empty.
        if (starts.empty() || used + lines > layout.linesPerPage)
        {
            starts.push_back(n);
            used = 0;
        }
        used += lines;
    }
    return starts;
}

void DrawHelpKeyPage(const HelpKeyRow *rows, int first, int end, int page, int pages, const HelpPageLayout &layout)
{
    DrawRaisedBox(layout.left, layout.top, layout.right, layout.bottom);
    char title[80];
    // Page numbers are counted with the opening key box as page 1, so ShowEditorHelp passes the
    // first key page as 2.
    snprintf(title, sizeof title, "Every key of the editor - page %d of %d", page, pages);
    int titleWidth = static_cast<int>(strlen(title)) * HelpCharWidth;
    SetColor(LIGHTCYAN);
    // The title is centred in the box using HelpCharWidth pixels per character.
    DrawScreenText(static_cast<int16_t>((layout.left + layout.right + 1 - titleWidth) / 2),
                   static_cast<int16_t>(layout.top + HelpBoxPadding), "%s", title);

    int16_t keyX = static_cast<int16_t>(layout.left + HelpBoxPadding);
    // Descriptions start keyColumns characters to the right, matching the widths WrapHelpText used
    // for the key column.
    int16_t whatX = static_cast<int16_t>(keyX + layout.keyColumns * HelpCharWidth);
    int line = 0;
    for (int n = first; n < end && line < layout.linesPerPage; n++)
    {
        std::vector<std::string> keys = WrapHelpText(rows[n].keys, layout.keyColumns - 1);
        std::vector<std::string> what = WrapHelpText(rows[n].what, layout.whatColumns);
        // A row is as tall as its longer column. The shorter column leaves blank lines, which the
        // i < size() tests below skip.
        size_t height = std::max<size_t>({keys.size(), what.size(), 1});
        // A row taller than a whole page shows what fits.
        for (size_t i = 0; i < height && line < layout.linesPerPage; i++, line++)
        {
            int16_t y = static_cast<int16_t>(HelpRowsTop(layout) + line * HelpLineHeight);
            SetColor(BLUE);
            if (i < keys.size())
                DrawScreenText(keyX, y, "%s", keys[i].c_str());
            SetColor(BLACK);
            if (i < what.size())
                DrawScreenText(whatX, y, "%s", what[i].c_str());
        }
    }
    SetColor(YELLOW);
    DrawScreenText(keyX, HelpPromptY(layout),
                   page < pages ? "Press any key for the next page..." : "Press any key to return to the editor...");
}

void DrawEditorHelpBox(int16_t mode, int16_t gridStep)
{
    // This box and its text use fixed screen coordinates, unlike the key pages, which are laid out
    // from the screen's size.
    DrawRaisedBox(137, 50, 501, 405);
    SetColor(LIGHTCYAN);
    DrawScreenText(237, 70, "Zemtool");
    const char *kindName = ObjectKindName(mode);
    // The heading is shifted left by half the name's width, 4 pixels per character, so names of
    // different lengths stay centred about the same point.
    DrawScreenText(static_cast<int16_t>(269 - 4 * static_cast<int>(strlen(kindName))), 82, "- %s Editor -", kindName);

    SetColor(BLACK);
    DrawScreenText(147, 110, "Use the mouse or the cursor keys to move");
    DrawScreenText(-1, -1, "around.  The map scrolls when the pointer");
    DrawScreenText(-1, -1, "reaches the edge of the screen.");
    DrawScreenText(-1, 150, "Other useful keys are:");
    DrawScreenText(-1, 165, "Q     - Quit, saving changes");
    DrawScreenText(-1, -1, "Esc   - Exit without saving changes");
    DrawScreenText(-1, -1, "Tab   - Switch to the next editing mode");
    DrawScreenText(-1, -1, "Space - Change the move/scroll speed");
    // The scale is shown as the rounded reciprocal of ViewScale; a ViewScale of 0.25 shows 4.
    DrawScreenText(-1, -1, "+/-   - Change the map scale (current: %d)", TruncToInt32(1.0 / ViewScale + 0.5));
    DrawScreenText(-1, -1, "G     - Change the grid scale (cur.: %d)", gridStep);
    DrawScreenText(-1, -1, "N, >  - Jump to the next object.");
    DrawScreenText(-1, -1, "P, <  - Jump to the previous object.");
    DrawScreenText(-1, -1, "J, #  - Jump to a specific object (enter #)");
    DrawScreenText(-1, -1, "M     - Mark/unmark current object (select)");
    // Only Things and Vertices modes show the drag key on this line; the other modes show the
    // clear-marks key in its place.
    if (mode == ObjThings || mode == ObjVertexes)
        DrawScreenText(-1, -1, "D     - Toggle drag mode");
    else
        DrawScreenText(-1, -1, "C     - Clear all marks and redraw map");
    DrawScreenText(-1, -1, "Ins   - Insert a new object");
    DrawScreenText(-1, -1, "Del   - Delete the current object");
    DrawScreenText(-1, -1, "Enter - Edit the current/selected object(s)");
    DrawScreenText(-1, 315, "Mouse buttons:");
    // With SwapButtons the left and middle button lines trade places, so the box describes the
    // buttons as they currently act.
    if (SwapButtons)
    {
        DrawScreenText(-1, 330, "Left  - Edit the current/selected object(s)");
        DrawScreenText(-1, -1, "Middle- Mark/unmark the current object.");
    }
    else
    {
        DrawScreenText(-1, 330, "Left  - Mark/unmark the current object");
        DrawScreenText(-1, -1, "Middle- Edit the current/selected object(s)");
    }
    DrawScreenText(-1, -1, "Right - Drag the current/selected object(s)");
    DrawScreenText(-1, 370, "Please read ZEM.TXT for more information");
    SetColor(YELLOW);
    DrawScreenText(-1, 390, "Press any key for the list of every key...");
}

void ShowEditorHelp(int16_t mode, int16_t gridStep)
{
    if (MousePresent)
        HideMousePointer();
    DrawEditorHelpBox(mode, gridStep);
    ReadKey();

    HelpPageLayout layout = LayOutHelpPages(ScreenMaxX, ScreenMaxY);
    std::vector<int> starts = HelpPageStarts(EditorKeyRows, EditorKeyRowCount, layout);
    // The total page count includes the opening box, which is why the key pages are numbered from
    // 2.
    int pages = static_cast<int>(starts.size()) + 1;
    for (size_t p = 0; p < starts.size(); p++)
    {
        // A page runs up to the next page's first row, and the last page runs to the end of the
        // table.
        int end = p + 1 < starts.size() ? starts[p + 1] : EditorKeyRowCount;
        DrawHelpKeyPage(EditorKeyRows, starts[p], end, static_cast<int>(p) + 2, pages, layout);
        ReadKey();
    }
    if (MousePresent)
        ShowMousePointer();
}
