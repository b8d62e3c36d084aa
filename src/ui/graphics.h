// The only code that talks to the screen: mode switching, colours, map-coordinate and
// screen-pixel drawing, the editor's pointer, and three small numeric helpers.
#pragma once

#include <cstdint>

// The sixteen colour numbers of the standard PC palette; translated into the game
// palette in 256-colour modes.
enum ColorNumber : int16_t
{
    BLACK = 0, BLUE, GREEN, CYAN, RED, MAGENTA, BROWN, LIGHTGRAY,
    DARKGRAY, LIGHTBLUE, LIGHTGREEN, LIGHTCYAN, LIGHTRED, LIGHTMAGENTA, YELLOW, WHITE
};

struct VideoModeRow
{
    int16_t width;
    int16_t height;
    int16_t colors;
};
extern const VideoModeRow VideoModeTable[5];

extern int16_t GraphicsColorMode;  // 0 text screen, 2 16 colours, -row in 256 colours
extern int16_t ScreenMaxX;
extern int16_t ScreenMaxY;
extern int16_t ScreenCenterX;
extern int16_t ScreenCenterY;
extern int16_t PointerX;
extern int16_t PointerY;
extern int16_t NextTextX;
extern int16_t NextTextY;

void StartGraphics();
void StopGraphics();
int EnterPictureMode();
int LeavePictureMode();
void ClearScreen();
// Lays the screen out for the window's new size when the window was resized and the
// screen follows it (ScreenMaxX and the rest change, the screen is cleared, the pointer
// kept on it); returns whether it did, so that the caller draws its screen anew.
bool FollowWindowSize();

void SetColor(int16_t color);
int16_t TranslateColor(int16_t color);
// Palette n of "PLAYPAL"; a missing entry, or one too short to hold palette n, leaves
// the screen's palette as it is.
void LoadGamePalette(int16_t n);
void SetWriteMode(int16_t mode);   // 0 copy, 1 XOR
void SetLineWidth(int16_t width);  // 1 or 3

// Map-coordinate primitives, through the view transform. Screen positions are kept in 32
// bits, so a map point far off the view never wraps around into it.
void DrawMapLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawMapCircle(int16_t x, int16_t y, int16_t r);
void DrawMapVector(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawMapArrow(int16_t x, int16_t y, uint16_t angle);

// Screen-pixel primitives.
void DrawScreenLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawScreenBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawRaisedBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawSunkenBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void DrawMeterBar(int16_t x1, int16_t y1, int16_t x2, int16_t y2, float fraction);
// Formats into 120 characters (a longer text is cut) and draws at (x, y); a negative
// coordinate takes NextTextX / NextTextY, which then move 10 pixels down.
void DrawScreenText(int16_t x, int16_t y, const char *format, ...) __attribute__((format(printf, 3, 4)));
void DrawPointer(int16_t ruler);

uint16_t ComputeAngle(int16_t dx, int16_t dy);
uint16_t ComputeDistance(int16_t dx, int16_t dy);
void RotateAndScaleCoords(int16_t *x, int16_t *y, double angle, double factor);
// The same turn and stretch of a vector in 32 bits, for callers that check the result's
// range before they store it.
void RotateAndScaleVector(int32_t *x, int32_t *y, double angle, double factor);
