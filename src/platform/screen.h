// The software framebuffer that stands in for the VGA screen: 8-bit palette indices and
// the drawing operations of a BGI-style library (lines 1 or 3 pixels wide in copy or XOR
// mode, filled boxes, circle outlines, 8x8 text, pixels, image capture and put, clear),
// all clipped so that nothing is ever written outside the pixels. Coordinates are
// relative to the viewport's corner, as in the library it replaces.
#pragma once

#include <cstdint>
#include <vector>

struct ScreenState
{
    int width = 0;               // 0 while no mode is set
    int height = 0;
    int colors = 0;              // 16 or 256
    std::vector<uint8_t> pixels; // width * height palette indices, row by row
    uint8_t palette[256][3] = {};  // red, green, blue, 0 to 255
    uint32_t paletteVersion = 0;  // changes whenever an entry is set
    uint8_t color = 15;          // drawing colour of lines, circles and text
    uint8_t fillColor = 15;      // fill colour of boxes
    int writeMode = 0;           // 0 copy, 1 XOR (lines and circles)
    int lineWidth = 1;           // 1 or 3
    int viewX1 = 0, viewY1 = 0, viewX2 = -1, viewY2 = -1;  // viewport, screen pixels
    bool viewClip = true;        // clip to the viewport (else to the whole screen)
};

extern ScreenState Screen;

// A rectangle of pixels taken from the screen by CaptureImage.
struct ScreenImage
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// The standard 16-colour PC palette (red, green, blue, 0 to 255).
extern const uint8_t PcPalette[16][3];

// Gives the framebuffer a new size and colour count, cleared to index 0, with the
// default palette, a whole-screen viewport, copy mode and 1-pixel lines.
void SetScreenMode(int width, int height, int colors);

// Gives the framebuffer of the mode set a new size, cleared to index 0 with a whole-screen
// viewport; the colours, the palette and the drawing state stay. Nothing without a mode.
void ResizeScreenMode(int width, int height);

// Drops the framebuffer (no mode set); drawing then does nothing.
void CloseScreenMode();

// The default palette: the PC palette in 16 colours; in 256 colours a grey ramp whose
// entries used by the 16 colour numbers show those colours.
void ResetScreenPalette();
void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue);

void SetDrawColor(uint8_t color);
void SetFillColor(uint8_t color);
void SetScreenWriteMode(int mode);
void SetScreenLineWidth(int width);

// Sets the viewport in screen pixels (clamped to the screen); later coordinates are
// relative to (x1, y1), and with clip on nothing is drawn outside it.
void SetViewport(int x1, int y1, int x2, int y2, bool clip);

// Clears the whole screen to index 0 (the viewport is kept).
void ClearDevice();

void PutPixel(int x, int y, uint8_t color);

// The pixel at absolute screen coordinates, 0 outside the screen.
uint8_t GetScreenPixel(int x, int y);

void DrawLine(int x1, int y1, int x2, int y2);
// Solid rectangle, both corners included, in the fill colour, always copied.
void FillBox(int x1, int y1, int x2, int y2);
void DrawCircle(int x, int y, int radius);
// Text with the top-left of its first 8x8 cell at (x, y), background left unchanged.
void DrawText(int x, int y, const char *text);

// The pixels of a rectangle (parts off the screen read as 0); an empty image when a side
// is longer than 4096 pixels.
ScreenImage CaptureImage(int x1, int y1, int x2, int y2);
void PutImage(int x, int y, const ScreenImage &image);
// Copies a width x height block of indices, row by row, with its top-left at (x, y).
void PutPixelBlock(int x, int y, int width, int height, const uint8_t *block);
