// The game palette and the light-level colour maps.
#include <algorithm>

#include "demo.h"

namespace
{

// A palette index paired with the colour it must hold.
struct Anchor
{
    int index;
    Rgb colour;
};

// Colours the editor translates its sixteen drawing colours into; they must show exactly
// these values, the standard PC ones.
const Anchor EditorColours[] = {
    {0, {0, 0, 0}},         {202, {0, 0, 170}},     {118, {0, 170, 0}},     {194, {0, 170, 170}},
    {183, {170, 0, 0}},     {253, {170, 0, 170}},   {144, {170, 85, 0}},    {88, {170, 170, 170}},
    {96, {85, 85, 85}},     {197, {85, 85, 255}},   {112, {85, 255, 85}},   {193, {85, 255, 255}},
    {176, {255, 85, 85}},   {250, {255, 85, 255}},  {231, {255, 255, 85}},  {4, {255, 255, 255}},
};

// Each ramp is drawn straight between its anchors, light to dark; the editor's colours
// are anchors of their ramps, so the ramps pass through them exactly.
const std::vector<std::vector<Anchor>> RampAnchors = {
    {{1, {48, 34, 20}}, {3, {16, 11, 6}}},
    {{5, {64, 64, 64}}, {15, {4, 4, 4}}},
    {{16, {255, 222, 200}}, {32, {200, 124, 100}}, {47, {56, 20, 12}}},
    {{48, {250, 240, 196}}, {64, {150, 124, 72}}, {79, {30, 22, 8}}},
    {{80, {255, 255, 255}}, {88, {170, 170, 170}}, {96, {85, 85, 85}}, {111, {10, 10, 10}}},
    {{112, {85, 255, 85}}, {118, {0, 170, 0}}, {127, {0, 30, 0}}},
    {{128, {204, 152, 104}}, {143, {40, 26, 12}}},
    {{144, {170, 85, 0}}, {159, {30, 15, 0}}},
    {{160, {255, 230, 120}}, {167, {196, 100, 0}}},
    {{168, {255, 212, 212}}, {176, {255, 85, 85}}, {183, {170, 0, 0}}, {191, {44, 0, 0}}},
    {{192, {200, 255, 255}}, {193, {85, 255, 255}}, {194, {0, 170, 170}}},
    {{195, {200, 200, 255}}, {197, {85, 85, 255}}, {202, {0, 0, 170}}, {207, {0, 0, 48}}},
    {{208, {255, 255, 200}}, {215, {255, 150, 40}}, {223, {120, 40, 0}}},
    {{224, {255, 255, 230}}, {231, {255, 255, 85}}, {235, {190, 170, 0}}},
    {{236, {0, 92, 92}}, {239, {0, 24, 24}}},
    {{240, {64, 64, 112}}, {247, {0, 0, 20}}},
    {{248, {255, 200, 255}}, {250, {255, 85, 255}}, {253, {170, 0, 170}}, {255, {60, 0, 60}}},
};

// Integer division truncates towards zero, so adding half the divisor in the direction of travel
// rounds to the nearest value. For example, 0 to 170 at step 1 of 2 gives (340 + 2) / 4 = 85. At s
// == steps the result is exactly `to`, so neighbouring segments agree on the anchor they share.
uint8_t Mix(int from, int to, int step, int steps)
{
    return static_cast<uint8_t>(from + ((to - from) * step * 2 + (to > from ? steps : -steps)) / (2 * steps));
}

// Moves every colour a fraction (numerator / 256) of the way towards a tint.
std::vector<Rgb> Tinted(const std::vector<Rgb> &base, Rgb tint, int numerator)
{
    std::vector<Rgb> result = base;
    for (Rgb &c : result)
    {
        // A numerator of 0 leaves the colour alone and 256 would give the tint itself. For
        // example, red 100 towards 255 at 28/256 gives 100 + 155 * 28 / 256 = 116.
        c.r = static_cast<uint8_t>(c.r + (tint.r - c.r) * numerator / 256);
        c.g = static_cast<uint8_t>(c.g + (tint.g - c.g) * numerator / 256);
        c.b = static_cast<uint8_t>(c.b + (tint.b - c.b) * numerator / 256);
    }
    return result;
}

// The palette index whose colour lies nearest; ties keep the lower index.
uint8_t Nearest(const std::vector<Rgb> &palette, int r, int g, int b)
{
    int best = 0;
    // The -1 sentinel makes index 0 the first candidate.
    long bestDistance = -1;
    for (int i = 0; i < 256; i++)
    {
        long dr = palette[i].r - r, dg = palette[i].g - g, db = palette[i].b - b;
        // Green differences weigh most and blue least. Because the comparison is strict, a later
        // index with an equal distance never replaces an earlier one.
        long distance = dr * dr * 3 + dg * dg * 4 + db * db * 2;
        if (bestDistance < 0 || distance < bestDistance)
        {
            best = i;
            bestDistance = distance;
        }
    }
    return static_cast<uint8_t>(best);
}

}  // namespace

// Brightness 255 gives the ramp's first, lightest entry and 0 gives its last. For example, a ramp
// of 16 at brightness 128 gives step (127 * 15) / 255 = 7.
uint8_t Shade(Ramp ramp, int brightness)
{
    brightness = std::clamp(brightness, 0, 255);
    int step = (255 - brightness) * (ramp.count - 1) / 255;
    return static_cast<uint8_t>(ramp.first + step);
}

std::vector<Rgb> BasePalette()
{
    std::vector<Rgb> palette(256, Rgb{0, 0, 0});
    for (const std::vector<Anchor> &ramp : RampAnchors)
    {
        // Each consecutive pair of anchors fills the indices between them inclusively, so a middle
        // anchor is written by both of its segments with the same value.
        for (size_t a = 0; a + 1 < ramp.size(); a++)
        {
            const Anchor &from = ramp[a];
            const Anchor &to = ramp[a + 1];
            int steps = to.index - from.index;
            for (int s = 0; s <= steps; s++)
                palette[from.index + s] = {Mix(from.colour.r, to.colour.r, s, steps),
                                           Mix(from.colour.g, to.colour.g, s, steps),
                                           Mix(from.colour.b, to.colour.b, s, steps)};
        }
    }
    // Written last, so these values win. Indices 0 and 4 belong to no ramp, so only this loop sets
    // them.
    for (const Anchor &a : EditorColours)
        palette[a.index] = a.colour;
    return palette;
}

std::vector<uint8_t> BuildPlaypal()
{
    const std::vector<Rgb> base = BasePalette();
    // Fourteen palettes of 256 colours at three bytes each, 10752 bytes in all, stored in index
    // order.
    std::vector<std::vector<Rgb>> palettes = {base};
    for (int pain = 1; pain <= 8; pain++)  // 1-8: ever redder, for damage
        palettes.push_back(Tinted(base, {255, 0, 0}, pain * 28));
    for (int bonus = 1; bonus <= 4; bonus++)  // 9-12: a golden flash for pick-ups
        palettes.push_back(Tinted(base, {216, 184, 64}, bonus * 32));
    palettes.push_back(Tinted(base, {0, 255, 0}, 32));  // 13: the radiation suit's green
    std::vector<uint8_t> bytes;
    for (const std::vector<Rgb> &palette : palettes)
        for (const Rgb &c : palette)
            bytes.insert(bytes.end(), {c.r, c.g, c.b});
    return bytes;
}

std::vector<uint8_t> BuildColormap()
{
    const std::vector<Rgb> palette = BasePalette();
    std::vector<uint8_t> bytes;
    // Thirty-two maps darkening in even steps: level 0 keeps 32/32 of each channel and level 31
    // keeps 1/32. Each entry is the palette index nearest the darkened colour.
    for (int level = 0; level < 32; level++)
        for (int i = 0; i < 256; i++)
        {
            const Rgb &c = palette[i];
            int keep = 32 - level;
            bytes.push_back(Nearest(palette, c.r * keep / 32, c.g * keep / 32, c.b * keep / 32));
        }
    for (int i = 0; i < 256; i++)  // the invulnerability map: inverted greys
    {
        const Rgb &c = palette[i];
        // The luminance weights sum to 256, so white maps to grey 0 and black to grey 255.
        int grey = 255 - (c.r * 77 + c.g * 150 + c.b * 29) / 256;
        bytes.push_back(Nearest(palette, grey, grey, grey));
    }
    // A final all-zero map makes 34 maps in all, 8704 bytes.
    bytes.insert(bytes.end(), 256, 0);
    return bytes;
}
