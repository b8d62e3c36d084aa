// The small boxes that ask for object numbers: one object of a kind, a cross-reference
// under a warning, the two vertices of a LineDef, and two numbers with their own ranges.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "level/level.h"
#include "platform/keycodes.h"
#include "properties/menus.h"
#include "properties/names.h"
#include "ui/dialogs.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{

// The corner of a box: a negative coordinate centres the box on that axis.
int CornerX(int x, int width)
{
    return x < 0 ? (ScreenMaxX - width) / 2 : x;
}

int CornerY(int y, int height)
{
    return y < 0 ? (ScreenMaxY - height) / 2 : y;
}

int Length(const char *text)
{
    return text != nullptr ? static_cast<int>(strlen(text)) : 0;
}

// One field of a two-field box: its place, the variable it edits and its range.
struct NumberField
{
    int16_t x, y;
    int16_t *value;
    int16_t min, max;
};

bool InRange(const NumberField &field)
{
    return *field.value >= field.min && *field.value <= field.max;
}

// The loop of the two-field boxes. The field being edited takes any number; the other
// shows its value greyed while it is out of its range, and the last Enter is taken only
// when both are in range (and, with `differ`, not equal). Returns 1 when accepted, 0
// after Esc.
int16_t EditTwoFields(NumberField fields[2], bool differ)
{
    int active = 0;
    for (;;)
    {
        for (int i = 0; i < 2; i++)
        {
            const NumberField &f = fields[i];
            DrawRaisedBox(f.x, f.y, f.x + 61, f.y + 13);
            SetColor(InRange(f) ? BLACK : DARKGRAY);
            DrawScreenText(f.x + 4, f.y + 3, "%d", *f.value);
        }
        NumberField &f = fields[active];
        uint16_t key = EditIntegerField(f.x, f.y, f.value, INT16_MIN, INT16_MAX);
        int c = KeyChar(key);
        int scan = KeyScan(key);
        if (scan == ScanLeft || scan == ScanRight || scan == ScanShiftTab || c == KeyTab)
            active = 1 - active;
        else if (c == KeyEsc)
            return 0;
        else if (c == KeyEnter && active == 0)
            active = 1;
        else if (c == KeyEnter && InRange(fields[0]) && InRange(fields[1]) &&
                 !(differ && *fields[0].value == *fields[1].value))
            return 1;
        else
            Beep();
    }
}

}  // namespace

int16_t AskObjectNumber(int16_t x, int16_t y, int16_t kind, int16_t initial)
{
    int16_t max = GetMaxObjectNumber(kind);
    char prompt[80];
    snprintf(prompt, sizeof prompt, "Enter a %s number between 0 and %d:", ObjectTypeName(kind), max);
    return AskIntegerWithPrompt(x, y, prompt, 0, max, initial);
}

int16_t AskReferenceNumber(int16_t x, int16_t y, int16_t kind, int16_t allowNone, int16_t initial)
{
    int16_t max = GetMaxObjectNumber(kind);
    char prompt[80];
    snprintf(prompt, sizeof prompt, "Enter a %s number between 0 and %d%c", ObjectTypeName(kind), max,
             allowNone ? ',' : ':');
    int width = 8 * std::max(Length(prompt), 40) + 25;
    int height = allowNone ? 85 : 75;
    int left = CornerX(x, width);
    int top = CornerY(y, height);
    // Without the "-1 for none" line, everything below it moves up one line.
    int up = allowNone ? 0 : 10;

    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(left, top, left + width, top + height);
    SetColor(WHITE);
    DrawScreenText(left + 10, top + 8, "%s", prompt);
    if (allowNone)
        DrawScreenText(left + 10, top + 18, "or -1 for none:");
    SetColor(RED);
    DrawScreenText(left + 10, top + 60 - up, "Warning: modifying the cross-references");
    DrawScreenText(left + 10, top + 70 - up, "between some objects may crash the game.");
    int16_t value = initial;
    for (;;)
    {
        uint16_t key = EditIntegerField(left + 10, top + 38 - up, &value, allowNone ? -1 : 0, max);
        if (KeyChar(key) == KeyEnter || KeyChar(key) == KeyEsc)
            break;
        Beep();
    }
    if (MousePresent)
        ShowMousePointer();
    return value;
}

int16_t AskLineDefVertices(int16_t x, int16_t y, const char *title, int16_t *from, int16_t *to)
{
    int16_t max = static_cast<int16_t>(VertexCount - 1);
    char prompt[80];
    snprintf(prompt, sizeof prompt, "Enter two numbers between 0 and %d:", max);
    int width = 8 * std::max(Length(title), Length(prompt)) + 25;
    int left = CornerX(x, width);
    int top = CornerY(y, 75);

    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(left, top, left + width, top + 75);
    SetColor(BLACK);
    DrawScreenText(left + 10, top + 36, "From this Vertex");
    DrawScreenText(left + 180, top + 36, "To this Vertex");
    SetColor(WHITE);
    DrawScreenText(left + 10, top + 8, "%s", title != nullptr ? title : "");
    DrawScreenText(left + 10, top + 18, "%s", prompt);
    NumberField fields[2] = {{static_cast<int16_t>(left + 10), static_cast<int16_t>(top + 48), from, 0, max},
                             {static_cast<int16_t>(left + 180), static_cast<int16_t>(top + 48), to, 0, max}};
    int16_t accepted = EditTwoFields(fields, true);
    if (MousePresent)
        ShowMousePointer();
    return accepted;
}

int16_t AskTwoIntegers(int16_t x, int16_t y, const char *label1, const char *label2, int16_t max1, int16_t max2,
                       int16_t *value1, int16_t *value2)
{
    char prompt[120];
    snprintf(prompt, sizeof prompt, "Give the %s and %s for the object:", label1, label2);
    int width = 8 * Length(prompt) + 25;
    int left = CornerX(x, width);
    int top = CornerY(y, 75);

    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(left, top, left + width, top + 75);
    SetColor(BLACK);
    DrawScreenText(left + 10, top + 26, "%s", label1);
    DrawScreenText(left + 180, top + 26, "%s", label2);
    DrawScreenText(left + 10, top + 58, "(0-%d)", max1);
    DrawScreenText(left + 180, top + 58, "(0-%d)", max2);
    SetColor(WHITE);
    DrawScreenText(left + 10, top + 8, "%s", prompt);
    NumberField fields[2] = {{static_cast<int16_t>(left + 10), static_cast<int16_t>(top + 38), value1, 0, max1},
                             {static_cast<int16_t>(left + 180), static_cast<int16_t>(top + 38), value2, 0, max2}};
    int16_t accepted = EditTwoFields(fields, false);
    if (MousePresent)
        ShowMousePointer();
    return accepted;
}
