// The editor's help: the table of every key and mouse button, and how its pages are laid
// out on a screen of any size.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One row of the help's list of keys: the keys as the user types them, and what they do.
struct HelpKeyRow
{
    const char *keys;
    const char *what;
};

// Every key of the editor, in the order of the key table, then the menus and the mouse.
extern const HelpKeyRow EditorKeyRows[];
extern const int EditorKeyRowCount;

// The first page of the help: the box of the mode's most used keys and mouse buttons, with
// the scale and the grid step as they are.
void DrawEditorHelpBox(int16_t mode, int16_t gridStep);

// Where the pages of the key list stand on a screen: the box, the two columns (in
// characters) and how many lines of rows a page holds.
struct HelpPageLayout
{
    int16_t left, top, right, bottom;
    int keyColumns;
    int whatColumns;
    int linesPerPage;
};

// The layout of the key list's pages on a screen whose last pixel is (maxX, maxY).
HelpPageLayout LayOutHelpPages(int16_t maxX, int16_t maxY);

// A text broken into lines of at most `columns` characters, between words where it can;
// a word longer than a line is cut.
std::vector<std::string> WrapHelpText(const char *text, int columns);

// The first row of each page of the key list: rows are never split between pages, a page
// holds as many whole rows as fit, and a row taller than a page has a page of its own.
std::vector<int> HelpPageStarts(const HelpKeyRow *rows, int count, const HelpPageLayout &layout);

// Draws the rows [first, end) as help page `page` of `pages` (the box of the mode's keys is
// page 1), ending with the prompt for the next page or, on the last, for the editor.
void DrawHelpKeyPage(const HelpKeyRow *rows, int first, int end, int page, int pages, const HelpPageLayout &layout);
