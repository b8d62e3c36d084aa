// File > Print: the whole level drawn as a printout, dark lines on white, into a PNG file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The widths a printout may have, and the one proposed.
constexpr int16_t MinPrintWidth = 256;
constexpr int16_t MaxPrintWidth = 8192;
constexpr int16_t DefaultPrintWidth = 2048;

// The indices of a printout's palette: the paper, the ink of the plain lines and the
// legend, and the other colours the map view uses, each made dark.
constexpr uint8_t PaperIndex = 0;
constexpr uint8_t InkIndex = 1;

// A level drawn for printing: the picture and how map points lie on it. Map (x, y) is at
// pixel (margin + (x - minX) * scale, margin + (maxY - y) * scale), rounded, plus the
// offsets that centre a level the height limit made narrower than the picture.
struct Printout
{
    int width = 0, height = 0;
    std::vector<uint8_t> indices;  // rows top down
    int margin = 0;
    double scale = 0;  // pixels per map unit
    int left = 0, top = 0;  // pixel of (minX, maxY)
    int32_t minX = 0, maxX = 0, minY = 0, maxY = 0;
};

// The palette of every printout, PrintPaletteEntries RGB triples.
constexpr int PrintPaletteEntries = 16;
extern const uint8_t PrintPalette[PrintPaletteEntries][3];

// Draws the level as the map view draws it in `mode` (LineDefs coloured as there, the
// vertices in Vertexes mode, the Things), fitted into `width` pixels with a margin, the
// height following the level's shape (at most MaxPrintWidth), and the level's name and
// scale in the lower left corner. False when the level has no vertex to print.
bool DrawPrintout(int16_t mode, int width, const char *levelName, Printout *printout);

// Draws the printout and writes it as a PNG; false with the reason when nothing was written.
bool WritePrintout(const char *fileName, int16_t mode, int width, const char *levelName, std::string *reason);

// File > Print: asks the file (proposing "<level>.PNG") and the width, asks before it
// replaces a file, writes, and says what it did or why it failed. The caller redraws.
void PrintLevel(int16_t mode);
