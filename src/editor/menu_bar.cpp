// The pull-down menus of the menu bar, as data: each line its text, the key it gives, its
// hot key and the position of the hot key in the text (-1: greyed). A line chosen gives
// its key to the dispatch as if it had been typed.
#include <cstring>
#include <string>
#include <vector>

#include "editor/dispatch.h"
#include "level/level.h"
#include "platform/keys.h"
#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
struct MenuLine
{
    const char *text;
    uint16_t key;  // GreyedMenuItem for a function ZEM does not have
    char hotKey;
    int16_t hotKeyPosition;  // 1-based; -1 draws the line greyed
};

// Every menu opens just below the bar.
constexpr int16_t MenuTop = 19;
// The first character of a line that carries a check mark (code page 437's square root).
constexpr char CheckMark = '\xFB';

const MenuLine FileMenu[] = {
    {"Save         F2", 0x3C00, 'S', 1},
    {"Save As ExMx F3", 0x3D00, 'A', 6},
    {"Print          ", PrintMenuItem, 'P', 1},
    {"Play level  F7", 0x4100, 'L', 6},
    {"Quit          Q", 'Q', 'Q', 1},
};

// In Vertexes mode the menu ends after "Draw lines".
const MenuLine EditMenu[] = {
    {"Copy object(s)      O", 'O', 'C', 1},
    {"Add object        Ins", KeyIns, 'A', 1},
    {"Delete object(s)  Del", KeyDel, 'D', 1},
    {"Draw lines        A", 'A', 'L', 6},
    {"Preferences        F5", 0x3F00, 'P', 1},
};
constexpr int EditMenuLinesInVertexesMode = 4;

const MenuLine SearchMenu[] = {
    {"Find/Change       F4", 0x3E00, 'F', 1},
    {"Repeat last find  Shift+F4", 0x5700, 'R', 1},
    {"Next object        N", 'N', 'N', 1},
    {"Prev object        P", 'P', 'P', 1},
    {"Jump to object...  J", 'J', 'J', 1},
};

// The first four lines stand for the modes, in this order; the current one is checked.
const MenuLine ModesMenu[] = {
    {"  Things              T", 'T', 'T', 3},
    {"  Linedefs+Sidedefs   L", 'L', 'L', 3},
    {"  Vertexes            V", 'V', 'V', 3},
    {"  Sectors             S", 'S', 'S', 3},
    {"  Next mode         Tab", KeyTab, 'N', 3},
    {"  Last mode   Shift+Tab", KeyShiftTab, 'L', 3},
    {"  3D Preview         F6", 0x4000, '3', 3},
};
const int16_t ModesMenuModes[] = {ObjThings, ObjLineDefs, ObjVertexes, ObjSectors};

// The second line is checked while the info bar is shown.
const MenuLine HelpMenu[] = {
    {"  Keyboard & mouse  F1", KeyF1, 'K', 3},
    {"  Info bar           I", 'I', 'I', 3},
    {"  About ZEM...        ", AboutMenuItem, 'A', 3},
};
constexpr int HelpInfoBarLine = 1;

// Shows a pull-down menu of `count` lines, line `checked` (or none, -1) with the check
// mark, and gives the key of the chosen line or 0.
uint16_t PullDown(int16_t x, const MenuLine *lines, int count, int checked)
{
    std::vector<std::string> texts;
    std::vector<const char *> textPointers;
    std::vector<int16_t> hotKeys, positions;
    for (int i = 0; i < count; i++)
    {
        texts.emplace_back(lines[i].text);
        if (i == checked)
            texts.back()[0] = CheckMark;
        hotKeys.push_back(lines[i].hotKey);
        positions.push_back(lines[i].hotKeyPosition);
    }
    for (const std::string &text : texts)
        textPointers.push_back(text.c_str());
    int16_t chosen = ShowMenuArray(x, MenuTop, nullptr, static_cast<int16_t>(count), hotKeys.data(),
                                   textPointers.data(), positions.data());
    return chosen > 0 ? lines[chosen - 1].key : 0;
}

template <int N>
constexpr int Count(const MenuLine (&)[N])
{
    return N;
}
}  // namespace

uint16_t MenuBarCommand(EditorLoop *loop, uint16_t key)
{
    switch (key >> 8)
    {
    case 0x21:  // Alt+F
        return PullDown(18, FileMenu, Count(FileMenu), -1);
    case 0x12:  // Alt+E
        return PullDown(66, EditMenu, loop->EditMode == ObjVertexes ? EditMenuLinesInVertexesMode : Count(EditMenu),
                        -1);
    case 0x1F:  // Alt+S
        return PullDown(114, SearchMenu, Count(SearchMenu), -1);
    case 0x32:  // Alt+M
    {
        int checked = -1;
        for (int i = 0; i < 4; i++)
            if (ModesMenuModes[i] == loop->EditMode)
                checked = i;
        return PullDown(178, ModesMenu, Count(ModesMenu), checked);
    }
    case 0x17:  // Alt+I
        MiscCommand(loop, 234, MenuTop);
        return 0;
    case 0x18:  // Alt+O
        // A shape is never put under the menu bar: the pointer goes to the centre first.
        if (PointerY <= MenuTop)
        {
            PointerX = ScreenCenterX;
            PointerY = ScreenCenterY;
            if (MousePresent)
                SetMousePosition(PointerX, PointerY);
        }
        ObjectsCommand(loop, 282, MenuTop);
        return 0;
    case 0x2E:  // Alt+C
        ChecksCommand(loop, 354, MenuTop);
        return 0;
    case 0x23:  // Alt+H
        return PullDown(ScreenMaxX, HelpMenu, Count(HelpMenu), InfoShown ? HelpInfoBarLine : -1);
    default:
        Beep();
        return 0;
    }
}
