// The demo main archive maker: everything it writes is drawn or laid out by this program,
// so a fresh machine gets a complete VARN.WAD without any file from elsewhere.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "../random/seeded_random.h"
#include "wadwrite.h"

// The demo maker's numbers start from the seed as given, so the same command always writes
// the same bytes.
using DemoRandom = SeededRandom;

// ---- palette.cpp ----

constexpr int PaletteCount = 14;
constexpr int PaletteBytes = 768;
constexpr int ColormapCount = 34;

struct Rgb
{
    uint8_t r, g, b;
};

// A run of palette indices from light to dark, which the artwork shades along.
struct Ramp
{
    uint8_t first;
    uint8_t count;
};

namespace Ramps
{
constexpr Ramp Flesh{16, 32};
constexpr Ramp Khaki{48, 32};
constexpr Ramp Grey{80, 32};
constexpr Ramp Green{112, 16};
constexpr Ramp Tan{128, 16};
constexpr Ramp Rust{144, 16};
constexpr Ramp Amber{160, 8};
constexpr Ramp Red{168, 24};
constexpr Ramp Cyan{192, 3};
constexpr Ramp Blue{195, 13};
constexpr Ramp Fire{208, 16};
constexpr Ramp Yellow{224, 12};
constexpr Ramp Teal{236, 4};
constexpr Ramp Indigo{240, 8};
constexpr Ramp Magenta{248, 8};
}  // namespace Ramps

// The index of a ramp at a brightness from 0 (darkest) to 255 (lightest).
uint8_t Shade(Ramp ramp, int brightness);

// Palette 0, the colours the editor draws with.
std::vector<Rgb> BasePalette();
// "PLAYPAL": palette 0 and its thirteen tinted variants.
std::vector<uint8_t> BuildPlaypal();
// "COLORMAP": 32 light levels, the inverted grey map and an all-black map.
std::vector<uint8_t> BuildColormap();

// ---- pictures.cpp ----

constexpr int16_t Transparent = -1;

// An image under construction: palette indices, or Transparent.
struct Canvas
{
    int width;
    int height;
    std::vector<int16_t> pixels;

    Canvas(int w, int h, int16_t fill = Transparent) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    int16_t Get(int x, int y) const { return Inside(x, y) ? pixels[static_cast<size_t>(y * width + x)] : Transparent; }
    void Put(int x, int y, int16_t colour)
    {
        if (Inside(x, y))
            pixels[static_cast<size_t>(y * width + x)] = colour;
    }
    void FillRect(int x1, int y1, int x2, int y2, int16_t colour);
    void FillEllipse(int cx, int cy, int rx, int ry, Ramp ramp, int brightness, bool rounded);
    void Line(int x1, int y1, int x2, int y2, int16_t colour);
};

// Encodes a column-coded picture: header, column offsets, then per column its posts of
// opaque rows and the end byte 255.
std::vector<uint8_t> EncodePicture(const Canvas &canvas, int leftOffset, int topOffset);

// ---- patches.cpp, textures.cpp ----

struct PatchPlacement
{
    const char *patch;
    int x, y;
};

struct TextureDefinition
{
    const char *name;
    int width, height;
    std::vector<PatchPlacement> patches;
};

// The wall patches in "PNAMES" order, drawn.
std::vector<Lump> BuildPatches();
// The names of the patches, in "PNAMES" order.
std::vector<std::string> PatchNames();
// The wall textures of "TEXTURE1" and "TEXTURE2".
const std::vector<TextureDefinition> &Texture1Definitions();
const std::vector<TextureDefinition> &Texture2Definitions();
std::vector<uint8_t> BuildTextureLump(const std::vector<TextureDefinition> &textures);
std::vector<uint8_t> BuildPnames();

// ---- flats.cpp ----

constexpr int FlatSize = 64;

// Flats between F1_START and F1_END, then those between F2_START and F2_END.
std::vector<Lump> BuildFlats1();
std::vector<Lump> BuildFlats2();

// ---- sprites.cpp ----

// One sprite per thing type, named like the game's sprite entries (four letters, frame,
// rotation).
std::vector<Lump> BuildSprites();

// ---- levels ----

// The ten entries of a level after its marker, in archive order.
std::vector<Lump> BuildLevel(int episode, int mission);

// Writes the lumps as the main archive `fileName`, then rebuilds the BSP data, REJECT and
// BLOCKMAP of every level in it with ZEM's saver, replacing those lumps in `lumps`.
void BuildLevelData(const std::string &fileName, std::vector<Lump> &lumps);
