// The editor's help box: its place, the texts that depend on the mode, the scale, the grid
// and the mouse buttons, and the one key that closes it.
#include <gtest/gtest.h>

#include <cstring>

#include "editor/map_screen.h"
#include "editor/view.h"
#include "level/level.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"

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
        RunScripted("key x", [&] { ShowEditorHelp(c.mode, 64); });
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
        EXPECT_TRUE(TextShownAt(147, 285, "A     - Draw lines: rooms with the pointer", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 305, "Enter - Edit the current/selected object(s)", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 315, "Mouse buttons:", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 350, "Right - Drag the current/selected object(s)", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 370, "Please read ZEM.TXT for more information", BLACK, LIGHTGRAY));
        EXPECT_TRUE(TextShownAt(147, 390, "Press any key to return to the editor...", YELLOW, LIGHTGRAY));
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
        RunScripted("key Esc", [] { ShowEditorHelp(ObjThings, 0); });
        EXPECT_TRUE(TextShownAt(147, 205, c.line, BLACK, LIGHTGRAY)) << c.line;
    }
}

TEST_F(MapScreenTest, TheHelpBoxTellsTheMouseButtonsAsSwapped)
{
    SwapButtons = 0;
    RunScripted("key Enter", [] { ShowEditorHelp(ObjSectors, 0); });
    EXPECT_TRUE(TextShownAt(147, 330, "Left  - Mark/unmark the current object", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(147, 340, "Middle- Edit the current/selected object(s)", BLACK, LIGHTGRAY));
    SwapButtons = 1;
    RunScripted("key F1", [] { ShowEditorHelp(ObjSectors, 0); });
    EXPECT_TRUE(TextShownAt(147, 330, "Left  - Edit the current/selected object(s)", BLACK, LIGHTGRAY));
    EXPECT_TRUE(TextShownAt(147, 340, "Middle- Mark/unmark the current object.", BLACK, LIGHTGRAY));
}

// One key closes the box; a second key in the script stays for whoever reads next.
TEST_F(MapScreenTest, TheHelpBoxReturnsAfterOneKey)
{
    RunScripted("key q\nkey w", [] { ShowEditorHelp(ObjThings, 0); });
    EXPECT_EQ(ReadKey() & 0xFF, 'w');
}
