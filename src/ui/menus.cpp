// Numbered menus and pull-down menus with hot keys: a raised box of lines, one of them
// highlighted, driven by the mouse and the keyboard until a line is chosen or the user
// cancels.
#include <cstdarg>
#include <cstring>

#include "startup/errors.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"
#include "platform/keycodes.h"

// The most lines that ShowMenu and PullDownMenu take; further lines are ignored.
static constexpr int MaxMenuLines = 30;
// PgUp and PgDn move the highlight by this many lines.
static constexpr int MenuPageLines = 5;
// The editor's menu bar ends at this line: a button released on it chooses nothing.
static constexpr int MenuBarBottom = 16;

// Where a menu box stands on the screen and what it shows.
struct MenuBox
{
    int x;
    int linesTop;  // top of the text of line 0 less 8
    int16_t n;
    const int16_t *hotKeys;  // nullptr for a numbered menu
    const char **lines;
    const int16_t *hotKeyPositions;
};

// Draws line i of a menu in the given colour. A numbered line shows its label (1-9, then
// A, B, ...) in white before the text; a hot-key line shows its hot-key character in white
// over the text, or the whole text in dark grey when the line is greyed out.
static void DrawMenuLine(const MenuBox &menu, int i, int16_t color)
{
    if (i < 0 || i >= menu.n)
        return;
    const char *text = menu.lines[i] != nullptr ? menu.lines[i] : "";
    int top = menu.linesTop + 8 + 10 * i;
    if (menu.hotKeys == nullptr)
    {
        SetColor(color);
        DrawScreenText(menu.x + 26, top, "- %s", text);
        SetColor(WHITE);
        if (i < 9)
            DrawScreenText(menu.x + 10, top, "%d", i + 1);
        else
            DrawScreenText(menu.x + 10, top, "%c", 'A' + (i - 9));
        return;
    }
    int position = menu.hotKeyPositions != nullptr ? menu.hotKeyPositions[i] : 0;
    if (position <= 0)
    {
        SetColor(DARKGRAY);
        DrawScreenText(menu.x + 10, top, "%s", text);
        return;
    }
    SetColor(color);
    DrawScreenText(menu.x + 10, top, "%s", text);
    // A position past the end of the text marks nothing.
    if (static_cast<size_t>(position) <= strlen(text))
    {
        SetColor(WHITE);
        DrawScreenText(menu.x + 8 * position + 2, top, "%c", text[position - 1]);
    }
}

// Moves the highlight from line old to line now, redrawing both (either may be -1).
static void MoveHighlight(const MenuBox &menu, int old, int now)
{
    if (old == now)
        return;
    if (MousePresent)
        HideMousePointer();
    DrawMenuLine(menu, old, BLACK);
    DrawMenuLine(menu, now, WHITE);
    if (MousePresent)
        ShowMousePointer();
}

// The line that a position key chooses ('1' line 1 ... '9' line 9, 'A' or 'a' line 10 ...),
// or 0 when the key is no position key or the menu has no such line.
static int PositionKeyLine(int c, int n)
{
    int line = 0;
    if (c >= '1' && c <= '9')
        line = c - '0';
    else if (c >= 'A' && c <= 'Z')
        line = c - 'A' + 10;
    else if (c >= 'a' && c <= 'z')
        line = c - 'a' + 10;
    return line <= n ? line : 0;
}

// The line (1 to n) whose hot key is the digit c, or 0.
static int HotKeyLine(const int16_t *hotKeys, int16_t n, int c)
{
    if (hotKeys == nullptr || c < '0' || c > '9')
        return 0;
    for (int i = 0; i < n; i++)
        if (hotKeys[i] == c)
            return i + 1;
    return 0;
}

// Shows a numbered menu (hotKeys nullptr) or a hot-key menu and gives the chosen line,
// 1 to n, or 0 when cancelled. Only this box moves itself to end on the screen.
int16_t ShowMenuArray(int16_t x, int16_t y, const char *title, int16_t n, int16_t *hotKeys,
                      const char **lines, int16_t *hotKeyPositions)
{
    if (n < 0)
        n = 0;
    int w = title != nullptr ? static_cast<int>(strlen(title)) - 2 : 1;
    for (int i = 0; i < n; i++)
    {
        int length = lines[i] != nullptr ? static_cast<int>(strlen(lines[i])) : 0;
        if (length > w)
            w = length;
    }
    int width = hotKeys == nullptr ? 8 * w + 53 : 8 * w + 19;
    int height = title != nullptr ? 10 * n + 28 : 10 * n + 12;
    int left = x < 0 ? (ScreenMaxX - width) / 2 : x;
    int top = y < 0 ? (ScreenMaxY - height) / 2 : y;
    if (left > ScreenMaxX - width)
        left = ScreenMaxX - width;

    MenuBox menu = {left, title != nullptr ? top + 16 : top, n, hotKeys, lines, hotKeyPositions};
    int highlighted = n > 0 ? 0 : -1;

    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(left, top, left + width, top + height);
    if (title != nullptr)
    {
        SetColor(YELLOW);
        DrawScreenText(left + 10, top + 8, "%s", title);
    }
    for (int i = 0; i < n; i++)
        DrawMenuLine(menu, i, i == highlighted ? WHITE : BLACK);
    if (MousePresent)
        ShowMousePointer();

    int16_t oldButtons = 0;
    for (;;)
    {
        int now = highlighted;
        if (MousePresent)
        {
            int16_t buttons = 0;
            GetMouseState(&PointerX, &PointerY, &buttons);
            if (buttons & 2)
                return 0;
            if (buttons == 1 && PointerX >= left && PointerX <= left + width)
            {
                int line = (PointerY - top - (title != nullptr ? 24 : 8)) / 10;
                now = line >= 0 && line < n ? line : -1;
            }
            bool released = buttons == 0 && oldButtons == 1;
            oldButtons = buttons;
            // A press on the menu bar that opened the menu and was let go there, without
            // moving into the menu, closes it: it is not a choice of the highlighted line.
            if (released && PointerY <= MenuBarBottom)
                return 0;
            if (released)
                break;
            MoveHighlight(menu, highlighted, now);
            highlighted = now;
        }
        if (!KeyReady())
            continue;

        uint16_t key = ReadKey();
        int c = KeyChar(key);
        int scan = KeyScan(key);
        bool chosen = false;
        if (c == KeyEnter)
            break;
        if (c == KeyEsc)
            return 0;
        if (n > 0 && (scan == ScanUp || scan == ScanDown || scan == ScanHome ||
                                scan == ScanEnd || scan == ScanPgUp || scan == ScanPgDn))
        {
            int from = highlighted >= 0 ? highlighted : 0;
            if (scan == ScanUp)
                now = highlighted > 0 ? highlighted - 1 : n - 1;
            else if (scan == ScanDown)
                now = highlighted >= 0 && highlighted < n - 1 ? highlighted + 1 : 0;
            else if (scan == ScanHome)
                now = 0;
            else if (scan == ScanEnd)
                now = n - 1;
            else if (scan == ScanPgUp)
                now = from >= MenuPageLines ? from - MenuPageLines : 0;
            else
                now = from + MenuPageLines < n ? from + MenuPageLines : n - 1;
        }
        else if (int line = HotKeyLine(hotKeys, n, c); line > 0)
        {
            // A hot key that is a digit ("3" of "3D Preview") wins over the line number.
            now = line - 1;
            chosen = true;
        }
        else if (int line = PositionKeyLine(c, n); line > 0)
        {
            now = line - 1;
            chosen = true;
        }
        else if (hotKeys != nullptr && c != 0)
        {
            int upper = UpperCase(c);
            int found = -1;
            for (int i = 0; i < n && found < 0; i++)
                if (hotKeys[i] == upper)
                    found = i;
            if (found < 0)
                Beep();
            else
            {
                now = found;
                chosen = true;
            }
        }
        else
            Beep();
        MoveHighlight(menu, highlighted, now);
        highlighted = now;
        if (chosen)
            break;
    }
    return highlighted >= 0 && highlighted < n ? highlighted + 1 : 0;
}

// A numbered menu of the lines up to the nullptr (30 at most); gives 1 to n, or 0.
int16_t ShowMenu(int16_t x, int16_t y, const char *title, ...)
{
    const char *lines[MaxMenuLines];
    int16_t n = 0;
    va_list args;
    va_start(args, title);
    while (n < MaxMenuLines)
    {
        const char *line = va_arg(args, const char *);
        if (line == nullptr)
            break;
        lines[n++] = line;
    }
    va_end(args);
    return ShowMenuArray(x, y, title, n, nullptr, lines, nullptr);
}

// A hot-key menu without title whose lines come as (text, result, hot key, position);
// gives the chosen line's result, or 0. A zero among a line's numbers is a caller's bug.
// x and y are ints because the last parameter before "..." must be of a promoted type for
// va_start; callers pass the same numbers as to the other boxes.
int16_t PullDownMenu(int x, int y, ...)
{
    const char *lines[MaxMenuLines];
    int16_t results[MaxMenuLines];
    int16_t hotKeys[MaxMenuLines];
    int16_t positions[MaxMenuLines];
    int16_t n = 0;
    bool valid = true;
    va_list args;
    va_start(args, y);
    while (n < MaxMenuLines)
    {
        const char *line = va_arg(args, const char *);
        if (line == nullptr)
            break;
        lines[n] = line;
        results[n] = static_cast<int16_t>(va_arg(args, int));
        hotKeys[n] = static_cast<int16_t>(va_arg(args, int));
        positions[n] = static_cast<int16_t>(va_arg(args, int));
        if (results[n] == 0 || hotKeys[n] == 0 || positions[n] == 0)
            valid = false;
        n++;
    }
    va_end(args);
    if (!valid)
        FatalError("BUG: PullDownMenu() called with invalid arguments");
    int16_t chosen = ShowMenuArray(static_cast<int16_t>(x), static_cast<int16_t>(y), nullptr, n,
                                   hotKeys, lines, positions);
    return chosen > 0 ? results[chosen - 1] : 0;
}
