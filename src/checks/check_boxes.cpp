// The two boxes every check shows: the notice that checking goes on, and the report of one
// fault, whose lines also go to the log.
#include <algorithm>
#include <cstring>

#include "checks/checks.h"
#include "platform/keycodes.h"
#include "startup/errors.h"
#include "ui/graphics.h"
#include "ui/input.h"

namespace
{
constexpr int16_t NoticeWidth = 172;
constexpr int16_t NoticeHeight = 30;
// A fatal report is at least this many characters wide (its hint line is), a warning this.
constexpr int FatalReportChars = 44;
constexpr int WarningReportChars = 27;

int16_t Centred(int16_t position, int size, int16_t screenMax)
{
    return position < 0 ? static_cast<int16_t>((screenMax - size) / 2) : position;
}
}  // namespace

void ShowCheckingNotice(int16_t x, int16_t y)
{
    x = Centred(x, NoticeWidth, ScreenMaxX);
    y = Centred(y, NoticeHeight, ScreenMaxY);
    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(x, y, static_cast<int16_t>(x + NoticeWidth), static_cast<int16_t>(y + NoticeHeight));
    DrawScreenText(x + 10, y + 5, "Checking objects...");
    DrawScreenText(x + 10, y + 15, "   Please wait");
    if (MousePresent)
        ShowMousePointer();
}

int16_t ReportCheckFailure(int16_t x, int16_t y, const char *line1, const char *line2, int16_t fatal)
{
    int w = fatal ? FatalReportChars : WarningReportChars;
    w = std::max(w, static_cast<int>(strlen(line1)));
    if (line2 != nullptr)
        w = std::max(w, static_cast<int>(strlen(line2)));
    const int width = 8 * w + 22;
    const int height = line2 != nullptr ? 73 : 63;
    // Everything below the message lines moves up one line when there is only one.
    const int16_t shift = line2 != nullptr ? 0 : 10;
    x = Centred(x, width, ScreenMaxX);
    y = Centred(y, height, ScreenMaxY);

    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height));
    SetColor(RED);
    DrawScreenText(x + 10, y + 8, "Verification failed:");
    Beep();
    SetColor(WHITE);
    DrawScreenText(x + 10, y + 18, "%s", line1);
    WriteLog("\t%s\n", line1);
    if (line2 != nullptr)
    {
        DrawScreenText(x + 10, y + 28, "%s", line2);
        WriteLog("\t%s\n", line2);
    }
    if (fatal)
    {
        DrawScreenText(x + 10, y + 38 - shift, "VARN will crash if you play with this level.");
        SetColor(YELLOW);
        DrawScreenText(x + 10, y + 58 - shift, "Press any key to see the object");
        WriteLog("\n");
    }
    else
    {
        SetColor(YELLOW);
        DrawScreenText(x + 10, y + 48 - shift, "Press Esc to see the object,");
        DrawScreenText(x + 10, y + 58 - shift, "or any other key to continue");
    }
    if (MousePresent)
        ShowMousePointer();

    uint16_t key = ReadKey();
    if (KeyChar(key) == KeyEsc)
        return 1;
    if (MousePresent)
        HideMousePointer();
    DrawRaisedBox(x, y, static_cast<int16_t>(x + width), static_cast<int16_t>(y + height));
    DrawScreenText(static_cast<int16_t>(x + 4 * w - 94), y + 28, "Verifying other objects...");
    if (MousePresent)
        ShowMousePointer();
    return 0;
}
