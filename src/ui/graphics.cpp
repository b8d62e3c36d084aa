#include "ui/graphics.h"

#include "editor/view.h"
#include "platform/device.h"
#include "platform/int16.h"
#include "platform/screen.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/input.h"
#include "wad/wad.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

const VideoModeRow VideoModeTable[5] = {
    {640, 480, 16}, {320, 200, 256}, {640, 480, 256}, {800, 600, 256}, {1024, 768, 256}};

int16_t GraphicsColorMode = 0;
int16_t ScreenMaxX = 0;
int16_t ScreenMaxY = 0;
int16_t ScreenCenterX = 0;
int16_t ScreenCenterY = 0;
int16_t PointerX = 0;
int16_t PointerY = 0;
int16_t NextTextX = 0;
int16_t NextTextY = 0;

namespace
{
// Angle units per radian: 65536 units make a full turn.
constexpr double AngleUnitsPerRadian = 10430.37835;
// Bytes of one palette in "PLAYPAL"; the entry holds 14 of them.
constexpr int32_t PaletteBytes = 768;
constexpr int16_t PaletteCount = 14;
// DrawScreenText formats into a buffer of this many characters (terminator included).
constexpr size_t ScreenTextBufferSize = 120;

// The map view transform. The results are kept in 32 bits so that a map point far off
// the screen stays off it (a 16-bit screen coordinate would wrap it back into view), and
// the lines are clipped by the framebuffer.
int32_t MapToScreenX(int16_t x)
{
    float offset = ViewScale * static_cast<float>(int32_t{x} - ViewOriginX);
    return ScreenCenterX + std::clamp(TruncToInt32(offset), -1000000, 1000000);
}

int32_t MapToScreenY(int16_t y)
{
    float offset = ViewScale * static_cast<float>(int32_t{ViewOriginY} - y);
    return ScreenCenterY + std::clamp(TruncToInt32(offset), -1000000, 1000000);
}

void SetScreenGeometry()
{
    ScreenMaxX = static_cast<int16_t>(Screen.width - 1);
    ScreenMaxY = static_cast<int16_t>(Screen.height - 1);
    ScreenCenterX = static_cast<int16_t>(ScreenMaxX / 2);
    ScreenCenterY = static_cast<int16_t>(ScreenMaxY / 2);
}

// Asks the platform for row `row` of the mode table; false with the reason on failure.
bool SetMode(int row, std::string *reason)
{
    const VideoModeRow &mode = VideoModeTable[row];
    return OpenDisplay(mode.width, mode.height, mode.colors, reason);
}

void VectorTo(int32_t sx1, int32_t sy1, int32_t sx2, int32_t sy2)
{
    double dx = static_cast<double>(sx1) - sx2, dy = static_cast<double>(sy1) - sy2;
    double d = std::sqrt(dx * dx + dy * dy);
    int32_t ux = 0, uy = 0;
    if (d >= 1.0)
    {
        ux = TruncToInt32(8.0 * dx / d * ViewScale);
        uy = TruncToInt32(8.0 * dy / d * ViewScale);
    }
    DrawLine(sx1, sy1, sx2, sy2);
    int32_t hx = sx2 + 2 * ux, hy = sy2 + 2 * uy;
    DrawLine(hx - uy, hy + ux, sx2, sy2);
    DrawLine(hx + uy, hy - ux, sx2, sy2);
}
}  // namespace

void StartGraphics()
{
    printf("Switching to graphics mode...\n");
    fflush(stdout);
    FakeCursor = 0;
    if (static_cast<uint16_t>(VideoMode) > 4)
        VideoMode = 0;
    // A window's screen takes the window's size, unless the user chose a video mode: its
    // picture is then scaled to the window.
    SetScreenFollowsWindow(VideoModeGiven == 0);
    std::string reason;
    if (!SetMode(VideoMode, &reason))
        FatalError("graphics error: %s", reason.c_str());
    if (VideoMode == 0)
    {
        GraphicsColorMode = 2;
    }
    else
    {
        GraphicsColorMode = static_cast<int16_t>(-VideoMode);
        LoadGamePalette(0);
    }
    SetScreenLineWidth(1);
    SetScreenWriteMode(0);
    SetScreenGeometry();
}

void StopGraphics()
{
    if (GraphicsColorMode == 0)
        return;
    CloseDisplay();
    SetScreenFollowsWindow(false);
    GraphicsColorMode = 0;
}

int EnterPictureMode()
{
    if (GraphicsColorMode <= 0)
        return 0;
    CloseDisplay();
    SetScreenFollowsWindow(false);
    std::string reason;
    if (!SetMode(1, &reason) && !SetMode(0, &reason))
        FatalError("graphics error: %s", reason.c_str());
    GraphicsColorMode = -1;
    LoadGamePalette(0);
    SetScreenGeometry();
    return 1;
}

int LeavePictureMode()
{
    if (GraphicsColorMode != -1)
        return 0;
    StopGraphics();
    StartGraphics();
    InitMouse();
    if (MousePresent)
        ShowMousePointer();
    return 1;
}

bool FollowWindowSize()
{
    if (GraphicsColorMode == 0 || !ResizeScreenToWindow())
        return false;
    SetScreenGeometry();
    PointerX = std::min(PointerX, ScreenMaxX);
    PointerY = std::min(PointerY, ScreenMaxY);
    return true;
}

void ClearScreen()
{
    ClearDevice();
}

void SetColor(int16_t color)
{
    uint8_t index = static_cast<uint8_t>(GraphicsColorMode < 0 ? TranslateColor(color) : color);
    SetDrawColor(index);
    SetFillColor(index);
}

int16_t TranslateColor(int16_t color)
{
    if (GraphicsColorMode >= 0)
        return color;
    static const int16_t GamePaletteIndex[15] = {0, 202, 118, 194, 183, 253, 144, 88, 96, 197, 112, 193, 176, 250, 231};
    if (color == WHITE)
        return 4;
    if (color >= 1 && color <= 14)
        return GamePaletteIndex[color];
    return color;
}

// A "PLAYPAL" too short for palette n is left unread: the screen keeps its palette.
void LoadGamePalette(int16_t n)
{
    if (n < 0 || n >= PaletteCount)
        return;
    MasterDirEntry *entry = FindMasterDirEntry(MasterDir, "PLAYPAL");
    if (entry == nullptr)
        return;
    if (entry->dir.size < PaletteBytes * (n + 1))
        return;
    std::vector<uint8_t> buffer(PaletteBytes);
    SeekWad(entry->wadFile, entry->dir.start);
    for (int16_t i = 0; i <= n; ++i)
        ReadWadBytes(entry->wadFile, buffer.data(), PaletteBytes);
    if (GraphicsColorMode == 0)
        return;
    ResetScreenPalette();
    for (int i = 0; i < 256; ++i)
        SetPaletteEntry(i, buffer[3 * i], buffer[3 * i + 1], buffer[3 * i + 2]);
}

void SetWriteMode(int16_t mode)
{
    SetScreenWriteMode(mode);
}

void SetLineWidth(int16_t width)
{
    SetScreenLineWidth(width);
}

void DrawMapLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    DrawLine(MapToScreenX(x1), MapToScreenY(y1), MapToScreenX(x2), MapToScreenY(y2));
}

void DrawMapCircle(int16_t x, int16_t y, int16_t r)
{
    int32_t radius = TruncToInt32(ViewScale * static_cast<float>(r));
    DrawCircle(MapToScreenX(x), MapToScreenY(y), std::min(radius, 1000000));
}

void DrawMapVector(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    VectorTo(MapToScreenX(x1), MapToScreenY(y1), MapToScreenX(x2), MapToScreenY(y2));
}

void DrawMapArrow(int16_t x, int16_t y, uint16_t angle)
{
    double a = angle / AngleUnitsPerRadian;
    int16_t x2 = Wrap16(x + static_cast<int32_t>(50.0 * std::cos(a)));
    int16_t y2 = Wrap16(y + static_cast<int32_t>(50.0 * std::sin(a)));
    DrawMapVector(x, y, x2, y2);
}

void DrawScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    DrawLine(x1, y1, x2, y2);
}

void DrawScreenBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    FillBox(x1, y1, x2, y2);
}

// A box with a 3-D border: the face, then the bottom and right edges, then the top and
// left ones, which are drawn last and so own the corners. Boxes larger than 20 pixels
// both ways get a second, inner border.
static void Draw3DBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t face, int16_t bottomRight,
                      int16_t topLeft)
{
    SetColor(face);
    FillBox(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
    SetColor(bottomRight);
    DrawLine(x1, y2, x2, y2);
    DrawLine(x2, y1, x2, y2);
    if (x2 - x1 > 20 && y2 - y1 > 20)
    {
        DrawLine(x1 + 1, y2 - 1, x2 - 1, y2 - 1);
        DrawLine(x2 - 1, y1 + 1, x2 - 1, y2 - 1);
        SetColor(topLeft);
        DrawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1);
        DrawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1);
    }
    SetColor(topLeft);
    DrawLine(x1, y1, x2, y1);
    DrawLine(x1, y1, x1, y2);
}

// Leaves the current colour black, for the caller's text on the grey face.
void DrawRaisedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    Draw3DBox(x1, y1, x2, y2, LIGHTGRAY, DARKGRAY, WHITE);
    SetColor(BLACK);
}

// Leaves the current colour white, for the caller's text on the black face.
void DrawSunkenBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    Draw3DBox(x1, y1, x2, y2, BLACK, WHITE, DARKGRAY);
    SetColor(WHITE);
}

void DrawMeterBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float fraction)
{
    if (!(fraction >= 0.0f))
        fraction = 0.0f;  // also a NaN
    if (fraction > 1.0f)
        fraction = 1.0f;
    int32_t g = x1 + TruncToInt32(fraction * static_cast<float>(x2 - x1 - 2)) + 1;
    SetColor(BLACK);
    FillBox(g, y1 + 1, x2 - 1, y2 - 1);
    SetColor(LIGHTGREEN);
    FillBox(x1 + 1, y1 + 1, g, y2 - 1);
}

// A text longer than the buffer is cut, never written past it.
void DrawScreenText(int16_t x, int16_t y, const char *format, ...)
{
    char text[ScreenTextBufferSize];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (x < 0)
        x = NextTextX;
    if (y < 0)
        y = NextTextY;
    DrawText(x, y, text);
    NextTextX = x;
    NextTextY = Wrap16(y + 10);
}

void DrawPointer(int16_t ruler)
{
    SetWriteMode(1);
    int32_t px = PointerX, py = PointerY;
    if (ruler == 0)
    {
        SetColor(YELLOW);
        DrawLine(px - 15, py - 13, px + 15, py + 13);
        DrawLine(px - 15, py + 13, px + 15, py - 13);
    }
    else
    {
        SetColor(MAGENTA);
        int32_t r = TruncToInt32(512.0f * ViewScale);
        for (int i = 0; i < 4; ++i, r >>= 1)
            DrawCircle(px, py, std::min(r, 1000000));
        int32_t reach = std::min(TruncToInt32(1024.0f * ViewScale), 1000000);
        DrawLine(px - reach, py, px + reach, py);
        DrawLine(px, py - reach, px, py + reach);
    }
    SetWriteMode(0);
}

uint16_t ComputeAngle(int16_t dx, int16_t dy)
{
    double units = std::atan2(static_cast<double>(dy), static_cast<double>(dx)) * AngleUnitsPerRadian + 0.5;
    return static_cast<uint16_t>(static_cast<uint32_t>(static_cast<int32_t>(units)) & 0xFFFFu);
}

uint16_t ComputeDistance(int16_t dx, int16_t dy)
{
    double squared = static_cast<double>(dx) * dx + static_cast<double>(dy) * dy;
    return static_cast<uint16_t>(static_cast<uint32_t>(std::sqrt(squared) + 0.5) & 0xFFFFu);
}

void RotateAndScaleCoords(int16_t *x, int16_t *y, double angle, double factor)
{
    int32_t wideX = *x, wideY = *y;
    RotateAndScaleVector(&wideX, &wideY, angle, factor);
    *x = Wrap16(wideX);
    *y = Wrap16(wideY);
}

void RotateAndScaleVector(int32_t *x, int32_t *y, double angle, double factor)
{
    double r = std::sqrt(static_cast<double>(*x) * *x + static_cast<double>(*y) * *y);
    double t = std::atan2(static_cast<double>(*y), static_cast<double>(*x)) + angle;
    *x = TruncToInt32(std::cos(t) * r * factor + 0.5);
    *y = TruncToInt32(std::sin(t) * r * factor + 0.5);
}
