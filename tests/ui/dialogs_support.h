// Runs the menus and dialog boxes on the headless screen, fed by an input script, and
// reads back what they drew and how often they beeped.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <type_traits>
#include <string>

// Headless graphics in one video mode (default 640x480 with 256 colours) with the
// mouse initialised, for the life of one test.
class DialogScreen
{
public:
    explicit DialogScreen(int16_t videoMode = 2);
    ~DialogScreen();
    DialogScreen(const DialogScreen &) = delete;
    DialogScreen &operator=(const DialogScreen &) = delete;
};

// The keyboard and mouse events that the next dialog reads, one event a line in the
// language of ZEM_SCRIPT files; also starts counting beeps afresh.
void UseScript(const std::string &script);

// Beeps sounded since the last UseScript.
int BeepsHeard();

// Sounds since the last UseScript whose log line starts with `start` ("tone 440 Hz").
int SoundsHeard(const std::string &start);

// The palette index of a screen pixel.
uint8_t PixelAt(int x, int y);

// The palette index that a colour number is drawn with in the current mode.
uint8_t IndexOf(int16_t color);

// The palette indices found inside (x1, y1)-(x2, y2), both corners included.
std::set<uint8_t> IndicesIn(int x1, int y1, int x2, int y2);

// Whether text is drawn with its top-left at (x, y): every pixel of its 8x8 glyphs in
// colour and every other pixel of the cells in background, so that text missing from a
// screen of the text's own colour is noticed.
bool TextShownAt(int x, int y, const std::string &text, int16_t color, int16_t background);

// Whether the pixel (column, row) of a character's 8x8 glyph is set.
bool GlyphPixel(char character, int column, int row);

// The text drawn in a colour from (x, y) on, read back cell by cell over `length` 8x8
// cells: each cell gives the character whose glyph its pixels of that colour form
// exactly ('?' when none does; a cell without such pixels reads as a blank).
std::string TextAt(int x, int y, int length, int16_t color);

// Whether the centred box of ShowNotice or AskConfirmation is on the screen with these
// lines (line2 "" for a box of one line).
bool NoticeShown(const std::string &line1, const std::string &line2 = "");
bool QuestionShown(const std::string &line1, const std::string &line2 = "");

// Whether a box's border lies exactly on x1..x2, y1..y2: its top and left edges in
// topLeft, its bottom and right ones in bottomRight (the two corners where they meet may
// be either), and the pixels just outside it, where they are on the screen, in `outside`.
testing::AssertionResult BoxAt(int x1, int y1, int x2, int y2, int16_t topLeft, int16_t bottomRight,
                               int16_t outside);
// A raised box is lit from the top left: white there, dark grey at the bottom right. A
// sunken box is the other way round.
testing::AssertionResult RaisedBoxAt(int x1, int y1, int x2, int y2, int16_t outside);
testing::AssertionResult SunkenBoxAt(int x1, int y1, int x2, int y2, int16_t outside);

// Fills the whole screen with one colour, so that tests can see what a box covers.
void FillScreen(int16_t color);

#include "startup/errors.h"

// Runs a dialog on a script and gives back its result. A dialog that wants more input
// than the script holds ends through FatalError; that fails the test.
template <typename Dialog>
auto RunScripted(const std::string &script, Dialog dialog) -> decltype(dialog())
{
    UseScript(script);
    try
    {
        return dialog();
    }
    catch (const FatalExit &e)
    {
        ADD_FAILURE() << "the dialog stopped: " << e.message;
    }
    if constexpr (!std::is_void_v<decltype(dialog())>)
        return {};
}
