// The modal boxes outside the menus: the integer field and box, the name chooser with its
// preview, the file-name box, the confirmation, the notice, the progress message and the
// "not implemented" box. They are driven by the keyboard alone.
#include "ui/dialogs.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "ui/graphics.h"
#include "ui/input.h"
#include "platform/keycodes.h"

// Digits are appended to an integer field's magnitude only while it is at most this, so
// the magnitude stays at or below 32749.
static constexpr int MaxMagnitudeBeforeDigit = 3274;
// File-name fields show at most this many characters; longer names scroll.
static constexpr int FileNameFieldChars = 20;

// Typed text: every key whose character is above 32 counts as printable.
static bool IsPrintable(uint16_t key)
{
    return KeyChar(key) > 32;
}

// The corner of a box: a negative coordinate centres the box on that axis.
static int CentreX(int x, int width)
{
    return x < 0 ? (ScreenMaxX - width) / 2 : x;
}

static int CentreY(int y, int height)
{
    return y < 0 ? (ScreenMaxY - height) / 2 : y;
}

static int TextLength(const char *text)
{
    return text != nullptr ? static_cast<int>(strlen(text)) : 0;
}

// Edits *value in a field at (x, y) and gives the key that ended the editing: Enter only
// while the value is within min and max, or a cursor key, Tab, Shift+Tab or Esc whatever
// it is. Esc sets *value to -32767.
uint16_t EditIntegerField(int16_t x, int16_t y, int16_t *value, int16_t min, int16_t max)
{
    DrawSunkenBox(x, y, x + 61, y + 13);
    bool negative = *value < 0;
    int magnitude = negative ? -static_cast<int>(*value) : *value;
    bool firstKey = true;
    uint16_t key = 0;
    for (;;)
    {
        int signedValue = negative ? -magnitude : magnitude;
        bool acceptable = signedValue >= min && signedValue <= max;
        SetColor(BLACK);
        DrawScreenBox(x + 1, y + 1, x + 60, y + 12);
        SetColor(acceptable ? WHITE : LIGHTGRAY);
        DrawScreenText(x + 3, y + 3, negative ? "-%d" : "%d", magnitude);

        key = ReadKey();
        int c = KeyChar(key);
        int scan = KeyScan(key);
        if (firstKey && IsPrintable(key))
        {
            negative = false;
            magnitude = 0;
        }
        firstKey = false;

        if (c >= '0' && c <= '9')
        {
            if (magnitude <= MaxMagnitudeBeforeDigit)
                magnitude = magnitude * 10 + (c - '0');
            else
                Beep();
        }
        else if (c == KeyBackspace)
        {
            if (magnitude > 0)
                magnitude /= 10;
            else if (negative)
                negative = false;
            else
                Beep();
        }
        else if (c == '-')
            negative = !negative;
        else if (c == KeyEnter)
        {
            if (acceptable)
                break;
            Beep();
        }
        else if (c == KeyEsc)
        {
            *value = CancelledInteger;
            return key;
        }
        else if (c == KeyTab || scan == ScanShiftTab || scan == ScanUp || scan == ScanDown ||
                 scan == ScanLeft || scan == ScanRight)
            break;
        else
            Beep();
    }
    *value = static_cast<int16_t>(negative ? -magnitude : magnitude);
    return key;
}

// Asks for a number between min and max; gives it, or -32767 after Esc.
int16_t AskInteger(int16_t x, int16_t y, int16_t min, int16_t max, int16_t initial)
{
    char prompt[80];
    snprintf(prompt, sizeof prompt, "Enter a decimal number between %d and %d:", min, max);
    return AskIntegerWithPrompt(x, y, prompt, min, max, initial);
}

// The number box with a prompt of the caller's: the box is as wide as the prompt.
int16_t AskIntegerWithPrompt(int16_t x, int16_t y, const char *prompt, int16_t min, int16_t max, int16_t initial)
{
    int width = 8 * TextLength(prompt) + 25;
    int left = CentreX(x, width);
    int top = CentreY(y, 55);

    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(left, top, left + width, top + 55);
    SetColor(WHITE);
    DrawScreenText(left + 10, top + 8, "%s", prompt);
    int16_t value = initial;
    for (;;)
    {
        uint16_t key = EditIntegerField(left + 10, top + 28, &value, min, max);
        int c = KeyChar(key);
        if (c == KeyEnter || c == KeyEsc)
            break;
        Beep();
    }
    if (MousePresent)
        ShowMousePointer();
    return value;
}

// The first name of the sorted list that is not below text, or the last name when every
// name is below it; -1 for an empty list.
static int FindNamePlace(const char *text, int16_t n, const char **names)
{
    int i = 0;
    while (i < n && strcmp(names[i], text) < 0)
        i++;
    return i < n ? i : n - 1;
}

// Draws the outline of the rectangle (x1, y1)-(x2, y2) in one colour.
static void DrawOutline(int x1, int y1, int x2, int y2, int16_t color)
{
    SetColor(color);
    DrawScreenLine(x1, y1, x2, y1);
    DrawScreenLine(x2, y1, x2, y2);
    DrawScreenLine(x2, y2, x1, y2);
    DrawScreenLine(x1, y2, x1, y1);
}

// Lets the user choose one of the sorted names, typing or moving through the list, with
// a picture of the current text when a preview is given. *name holds the default on
// entry and the choice on return, or an empty text after Esc.
void NameListBox(int16_t x, int16_t y, const char *prompt, int16_t n, const char **names,
                 int16_t rows, char *name, int16_t previewWidth, int16_t previewHeight,
                 PreviewFunction preview)
{
    if (n < 0)
        n = 0;
    int m = 1;
    for (int i = 0; i < n; i++)
        if (TextLength(names[i]) > m)
            m = TextLength(names[i]);
    int length = TextLength(name);
    for (int i = length + 1; i <= m; i++)
        name[i] = '\0';
    int t = TextLength(prompt) - 12 > m ? TextLength(prompt) - 12 : m;

    bool hasPreview = preview != nullptr && previewWidth > 0 && previewHeight > 0;
    int width = 8 * t + 110 + (previewWidth > 0 ? 10 + previewWidth : 0);
    int height = previewHeight > 65 ? previewHeight + 20 : 85;
    int left = CentreX(x, width);
    int top = CentreY(y, height);

    int px1 = left + 8 * t + 113;
    int py1 = top + 11;
    int px2 = px1 + previewWidth - 1;
    int py2 = py1 + previewHeight - 1;
    px1 = std::min<int>(px1, ScreenMaxX);
    py1 = std::min<int>(py1, ScreenMaxY);
    px2 = std::min<int>(px2, ScreenMaxX);
    py2 = std::min<int>(py2, ScreenMaxY);

    DrawRaisedBox(left, top, left + width, top + height);
    DrawSunkenBox(left + 10, top + 28, left + 101, top + 41);
    SetColor(WHITE);
    DrawScreenText(left + 10, top + 8, "%s", prompt);
    if (hasPreview)
    {
        DrawOutline(px1, py1, px2 + 1, py2 + 1, WHITE);
        DrawOutline(px1 - 1, py1 - 1, px2, py2, DARKGRAY);
    }

    bool firstKey = true;
    for (;;)
    {
        int i = FindNamePlace(name, n, names);
        bool exact = i >= 0 && strcmp(names[i], name) == 0;

        SetColor(LIGHTGRAY);
        DrawScreenBox(left + 110, top + 30, left + 110 + 8 * m, top + 30 + 10 * rows);
        SetColor(BLACK);
        for (int j = 0; j < rows && i >= 0 && i + j < n; j++)
            DrawScreenText(left + 110, top + 30 + 10 * j, "%s", names[i + j]);
        SetColor(BLACK);
        DrawScreenBox(left + 11, top + 29, left + 100, top + 40);
        SetColor(exact ? WHITE : LIGHTGRAY);
        DrawScreenText(left + 13, top + 31, "%s", name);
        if (hasPreview)
        {
            SetColor(BLACK);
            DrawScreenBox(px1, py1, px2, py2);
            preview(px1, py1, px2, py2, name);
        }

        uint16_t key = ReadKey();
        int c = KeyChar(key);
        int scan = KeyScan(key);
        if (firstKey && IsPrintable(key))
            for (int k = 0; k <= m; k++)
                name[k] = '\0';
        firstKey = false;
        length = TextLength(name);

        // The name that a navigation key copies into the text, -1 when it copies nothing.
        int copy = -1;
        if (n > 0)
        {
            if (scan == ScanDown && i < n - 1)
                copy = i + 1;
            else if (scan == ScanUp && i > 0)
                copy = i - 1;
            else if (scan == ScanPgDn && i < n - rows)
                copy = i + rows;
            else if (scan == ScanPgUp && i > 0)
                copy = i > rows ? i - rows : 0;
            else if (scan == ScanEnd)
                copy = n - 1;
            else if (scan == ScanHome)
                copy = 0;
            else if (c == KeyTab)
                copy = i;
        }

        if (length < m && IsPrintable(key))
        {
            name[length] = UpperCase(c);
            name[length + 1] = '\0';
        }
        else if (c == KeyBackspace && length > 0)
            name[length - 1] = '\0';
        else if (copy >= 0)
            strcpy(name, names[copy]);
        else if (c == KeyEnter && exact)
            return;
        else if (c == KeyEsc)
        {
            name[0] = '\0';
            return;
        }
        else
            Beep();
    }
}

// The name chooser with five rows and no preview, the mouse pointer hidden meanwhile.
void AskNameFromList(int16_t x, int16_t y, const char *prompt, int16_t n, const char **names, char *name)
{
    if (MousePresent)
        HideMousePointer();
    NameListBox(x, y, prompt, n, names, 5, name, 0, 0, nullptr);
    if (MousePresent)
        ShowMousePointer();
}

// A file name is acceptable when, after an optional drive prefix ("C:"), every part of
// its path has at most 8 characters before a dot and at most 3 after each dot. Both '\'
// and '/' separate the parts. An empty name is acceptable.
static bool IsAcceptableFileName(const char *name)
{
    const char *p = name;
    if (p[0] != '\0' && p[1] == ':')
        p += 2;
    int count = 0;
    bool afterDot = false;
    for (; *p != '\0'; p++)
    {
        if (*p == '\\' || *p == '/')
        {
            count = 0;
            afterDot = false;
        }
        else if (*p == '.')
        {
            count = 0;
            afterDot = true;
        }
        else if (++count > (afterDot ? 3 : 8))
            return false;
    }
    return true;
}

// Edits a file name of at most maxLength characters in place; Enter is taken only for
// an acceptable name, and an empty name on return means cancelled.
void AskFileName(int16_t x, int16_t y, const char *prompt, int16_t maxLength, char *name)
{
    if (maxLength < 0)
        maxLength = 0;
    int length = static_cast<int>(strnlen(name, maxLength));
    for (int i = length; i <= maxLength; i++)
        name[i] = '\0';
    int f = maxLength < FileNameFieldChars ? maxLength : FileNameFieldChars;
    int b = TextLength(prompt) > f ? TextLength(prompt) : f;
    int width = 8 * b + 26;
    int left = CentreX(x, width);
    int top = CentreY(y, 50);

    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(left, top, left + width, top + 50);
    DrawSunkenBox(left + 10, top + 28, left + 8 * f + 15, top + 41);
    SetColor(WHITE);
    DrawScreenText(left + 10, top + 8, "%s", prompt);

    bool firstKey = true;
    for (;;)
    {
        bool acceptable = IsAcceptableFileName(name);
        length = TextLength(name);
        SetColor(BLACK);
        DrawScreenBox(left + 11, top + 29, left + 8 * f + 14, top + 40);
        SetColor(acceptable ? WHITE : LIGHTGRAY);
        if (length > f)
        {
            DrawScreenText(left + 11, top + 31, "<");
            DrawScreenText(left + 13, top + 31, "<%s", name + length - (f - 1));
        }
        else
            DrawScreenText(left + 13, top + 31, "%s", name);

        uint16_t key = ReadKey();
        int c = KeyChar(key);
        if (firstKey && IsPrintable(key))
        {
            for (int i = 0; i <= maxLength; i++)
                name[i] = '\0';
            length = 0;
        }
        firstKey = false;

        if (IsPrintable(key) && length < maxLength)
        {
            name[length] = UpperCase(c);
            name[length + 1] = '\0';
        }
        else if (c == KeyBackspace && length > 0)
            name[length - 1] = '\0';
        else if (c == KeyEnter && acceptable)
            break;
        else if (c == KeyEsc)
        {
            name[0] = '\0';
            break;
        }
        else
            Beep();
    }
    if (MousePresent)
        ShowMousePointer();
}

// Draws a box of one or two white lines over a yellow hint and waits for one key, which
// it returns. The box is at least minWidth characters wide.
static uint16_t ShowLinesAndWait(int16_t x, int16_t y, const char *line1, const char *line2,
                                 int minWidth, const char *hint)
{
    int w = minWidth;
    if (TextLength(line1) > w)
        w = TextLength(line1);
    if (TextLength(line2) > w)
        w = TextLength(line2);
    int width = 8 * w + 22;
    int height = line2 != nullptr ? 53 : 43;
    int left = CentreX(x, width);
    int top = CentreY(y, height);

    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(left, top, left + width, top + height);
    SetColor(WHITE);
    DrawScreenText(left + 10, top + 8, "%s", line1 != nullptr ? line1 : "");
    if (line2 != nullptr)
        DrawScreenText(left + 10, top + 18, "%s", line2);
    SetColor(YELLOW);
    DrawScreenText(left + 10, top + (line2 != nullptr ? 38 : 28), "%s", hint);
    uint16_t key = ReadKey();
    if (MousePresent)
        ShowMousePointer();
    return key;
}

// Shows one or two lines and gives 1 when the user answers Y, 0 for any other key.
int16_t AskConfirmation(int16_t x, int16_t y, const char *line1, const char *line2)
{
    uint16_t key = ShowLinesAndWait(x, y, line1, line2, 46,
                                    "Press Y to confirm, or any other key to cancel");
    return KeyChar(key) == 'Y' || KeyChar(key) == 'y' ? 1 : 0;
}

// Shows one or two lines and waits for any key.
void ShowNotice(int16_t x, int16_t y, const char *line1, const char *line2)
{
    ShowLinesAndWait(x, y, line1, line2, 30, "Press any key to continue...");
}

// The fixed box for a command that ZEM does not have; beeps and waits for a key.
void ShowNotImplemented()
{
    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(140, 220, 500, 260);
    SetColor(RED);
    DrawScreenText(150, 230, "This function is not implemented... Yet!");
    SetColor(YELLOW);
    DrawScreenText(150, 245, "Press any key to return to the editor...");
    Beep();
    ReadKey();
    if (MousePresent)
        ShowMousePointer();
}

// Clears the screen and shows one progress line in a box; does not wait.
void ShowMessageBox(int16_t x, int16_t y, const char *format, ...)
{
    char text[120];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof text, format, args);
    va_end(args);

    if (MousePresent)
        HideMousePointer();
    ClearScreen();
    int width = 8 * TextLength(text) + 40;
    int left = CentreX(x, width);
    int top = CentreY(y, 40);
    DrawRaisedBox(left, top, left + width, top + 40);
    SetColor(BLACK);
    DrawScreenText(left + 20, top + 17, "%s", text);
    if (MousePresent)
        ShowMousePointer();
}
