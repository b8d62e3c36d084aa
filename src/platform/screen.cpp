/*
 * Keeps the one global ScreenState and draws into its pixel vector. Each drawing call adds the
 * viewport corner to its coordinates and writes only inside the rectangle from CurrentClip, either
 * pixel by pixel through Plot or over a range worked out beforehand. SetScreenMode must come
 * first: until then, and after CloseScreenMode, the clip is empty and drawing does nothing.
 * GetScreenPixel and CaptureImage read the screen without the clip.
 */
#include "platform/screen.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <utility>

extern const uint8_t Font8x8[256][8];

ScreenState Screen;

const uint8_t PcPalette[16][3] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF}};

// The game-palette indices that the 16 colour numbers become in 256-colour modes; the
// default 256-colour palette shows them in their PC colours so that the editor stays
// readable before (or without) a "PLAYPAL".
static const uint8_t TranslatedIndex[16] = {0,   202, 118, 194, 183, 253, 144, 88,
                                            96,  197, 112, 193, 176, 250, 231, 4};

namespace
{
// The largest image side CaptureImage takes (larger requests give an empty image).
constexpr int64_t MaxImageSide = 4096;

struct ClipRect
{
    int x1, y1, x2, y2;  // absolute, inclusive; empty when x1 > x2 or y1 > y2
};

// The viewport is kept inside the screen, so every point of this rectangle indexes pixels in
// range. The empty result without a mode makes each shape do nothing.
ClipRect CurrentClip()
{
    if (Screen.width == 0)
        return {0, 0, -1, -1};
    if (!Screen.viewClip)
        return {0, 0, Screen.width - 1, Screen.height - 1};
    return {Screen.viewX1, Screen.viewY1, Screen.viewX2, Screen.viewY2};
}

inline void Plot(const ClipRect &clip, int64_t x, int64_t y, uint8_t color, bool xorMode)
{
    if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2)
        return;
    uint8_t &pixel = Screen.pixels[static_cast<size_t>(y) * Screen.width + static_cast<size_t>(x)];
    pixel = xorMode ? static_cast<uint8_t>(pixel ^ color) : color;
}

// Products of two line lengths of up to 2^32 pixels each need more than 64 bits.
using Wide = __int128;

// C++ division truncates toward zero, and this rounds down instead: -7 / 2 gives -3, then -4
// because a remainder is left and a is negative.
Wide FloorDiv(Wide a, Wide b)  // b > 0
{
    Wide q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

Wide CeilDiv(Wide a, Wide b)  // b > 0
{
    return -FloorDiv(-a, b);
}

// The inner loop of a 1-pixel line: `count` pixels from `p`, stepping `majorStep` bytes
// each pixel and `minorStep` more whenever the error term overflows.
template <bool XorMode>
void ThinLineRun(uint8_t *p, ptrdiff_t majorStep, ptrdiff_t minorStep, int64_t count,
                 int64_t rem, int64_t twoA, int64_t twoD, uint8_t color)
{
    for (int64_t n = 0; n < count; ++n)
    {
        if constexpr (XorMode)
            *p ^= color;
        else
            *p = color;
        p += majorStep;
        // rem is (2iA + D) mod 2D for the current step. Adding 2A moves it to the next step, and
        // reaching 2D raises the minor offset by one.
        rem += twoA;
        if (rem >= twoD)
        {
            rem -= twoD;
            p += minorStep;
        }
    }
}
}  // namespace

// The palette reset comes last because it reads the colour count set here.
void SetScreenMode(int width, int height, int colors)
{
    Screen.width = width;
    Screen.height = height;
    Screen.colors = colors;
    Screen.pixels.assign(static_cast<size_t>(width) * height, 0);
    Screen.color = 15;
    Screen.fillColor = 15;
    Screen.writeMode = 0;
    Screen.lineWidth = 1;
    Screen.viewX1 = 0;
    Screen.viewY1 = 0;
    Screen.viewX2 = width - 1;
    Screen.viewY2 = height - 1;
    Screen.viewClip = true;
    ResetScreenPalette();
}

void ResizeScreenMode(int width, int height)
{
    // Ignored without a mode. The viewport is reset because the old one may lie outside the new
    // size.
    if (Screen.width == 0)
        return;
    Screen.width = width;
    Screen.height = height;
    Screen.pixels.assign(static_cast<size_t>(width) * height, 0);
    Screen.viewX1 = 0;
    Screen.viewY1 = 0;
    Screen.viewX2 = width - 1;
    Screen.viewY2 = height - 1;
    Screen.viewClip = true;
}

void CloseScreenMode()
{
    Screen.width = 0;
    Screen.height = 0;
    Screen.colors = 0;
    Screen.pixels.clear();
    Screen.pixels.shrink_to_fit();
}

void ResetScreenPalette()
{
    if (Screen.colors == 16)
    {
        // Every one of the 256 entries repeats the PC colour of its low four bits, so index 0x1F
        // shows as 0x0F.
        for (int i = 0; i < 256; ++i)
            std::memcpy(Screen.palette[i], PcPalette[i & 15], 3);
    }
    else
    {
        // Any other colour count gets a grey ramp, entry i being (i, i, i), and its 16 translated
        // entries are then overwritten.
        for (int i = 0; i < 256; ++i)
            Screen.palette[i][0] = Screen.palette[i][1] = Screen.palette[i][2] = static_cast<uint8_t>(i);
        for (int c = 0; c < 16; ++c)
            std::memcpy(Screen.palette[TranslatedIndex[c]], PcPalette[c], 3);
    }
    ++Screen.paletteVersion;
}

void SetPaletteEntry(int index, uint8_t red, uint8_t green, uint8_t blue)
{
    if (index < 0 || index > 255)
        return;
    Screen.palette[index][0] = red;
    Screen.palette[index][1] = green;
    Screen.palette[index][2] = blue;
    ++Screen.paletteVersion;
}

void SetDrawColor(uint8_t color)
{
    Screen.color = color;
}

void SetFillColor(uint8_t color)
{
    Screen.fillColor = color;
}

void SetScreenWriteMode(int mode)
{
    // Any other mode means copy, just as any width other than 3 means 1 below.
    Screen.writeMode = mode == 1 ? 1 : 0;
}

void SetScreenLineWidth(int width)
{
    Screen.lineWidth = width == 3 ? 3 : 1;
}

void SetViewport(int x1, int y1, int x2, int y2, bool clip)
{
    if (Screen.width == 0)
        return;
    // Corners are ordered and clamped: (700, -5, 100, 50) on 640 x 480 gives 100, 0 to 639, 50.
    // With clip off, drawing still counts from the corner but is clipped only to the screen.
    Screen.viewX1 = std::clamp(std::min(x1, x2), 0, Screen.width - 1);
    Screen.viewY1 = std::clamp(std::min(y1, y2), 0, Screen.height - 1);
    Screen.viewX2 = std::clamp(std::max(x1, x2), 0, Screen.width - 1);
    Screen.viewY2 = std::clamp(std::max(y1, y2), 0, Screen.height - 1);
    Screen.viewClip = clip;
}

void ClearDevice()
{
    std::fill(Screen.pixels.begin(), Screen.pixels.end(), 0);
}

void PutPixel(int x, int y, uint8_t color)
{
    Plot(CurrentClip(), int64_t{x} + Screen.viewX1, int64_t{y} + Screen.viewY1, color, false);
}

uint8_t GetScreenPixel(int x, int y)
{
    if (x < 0 || y < 0 || x >= Screen.width || y >= Screen.height)
        return 0;
    return Screen.pixels[static_cast<size_t>(y) * Screen.width + x];
}

// A line covers, for every step i = 0 ... D along its major axis, the pixel whose minor
// offset is floor((2iA + D) / 2D) (A the minor length). The ends are ordered so that the
// major coordinate grows, which makes a line and its reverse the same pixels. Clipping
// computes the first and last step inside the clip rectangle directly, so a line of any
// length costs only its visible pixels, and the visible pixels are exactly those of the
// unclipped line.
void DrawLine(int x1In, int y1In, int x2In, int y2In)
{
    ClipRect clip = CurrentClip();
    if (clip.x1 > clip.x2 || clip.y1 > clip.y2)
        return;
    int64_t x1 = int64_t{x1In} + Screen.viewX1, y1 = int64_t{y1In} + Screen.viewY1;
    int64_t x2 = int64_t{x2In} + Screen.viewX1, y2 = int64_t{y2In} + Screen.viewY1;
    // Ties go to x. Because the major axis is the longer one, A never exceeds D.
    bool xMajor = (x2 > x1 ? x2 - x1 : x1 - x2) >= (y2 > y1 ? y2 - y1 : y1 - y2);
    if (xMajor ? x2 < x1 : y2 < y1)
    {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    int64_t major0 = xMajor ? x1 : y1, minor0 = xMajor ? y1 : x1;
    int64_t D = xMajor ? x2 - x1 : y2 - y1;
    int64_t minorDelta = xMajor ? y2 - y1 : x2 - x1;
    // s is the minor direction and A its length; offsets k count from minor0 in direction s.
    int64_t s = minorDelta < 0 ? -1 : 1, A = minorDelta < 0 ? -minorDelta : minorDelta;
    int64_t majorLo = xMajor ? clip.x1 : clip.y1, majorHi = xMajor ? clip.x2 : clip.y2;
    int64_t minorLo = xMajor ? clip.y1 : clip.x1, minorHi = xMajor ? clip.y2 : clip.x2;
    int64_t half = Screen.lineWidth == 3 ? 1 : 0;

    // Steps whose centre pixel (widened by the half width) meets the clip rectangle.
    int64_t kLo = s > 0 ? minorLo - half - minor0 : minor0 - (minorHi + half);
    // For s = -1 the bounds come from the mirrored side: minor0 - k must lie within the widened
    // clip.
    int64_t kHi = s > 0 ? minorHi + half - minor0 : minor0 - (minorLo - half);
    int64_t iStart = std::max<int64_t>(0, majorLo - major0);
    int64_t iEnd = std::min<int64_t>(D, majorHi - major0);
    // Offsets start at 0 and never decrease, so kHi < 0 leaves nothing visible. With A = 0 the
    // offset stays at 0, below any kLo > 0.
    if (kHi < 0)
        return;
    if (kLo > 0)
    {
        if (A == 0)
            return;
        // The offset floor((2iA + D) / 2D) reaches kLo exactly when i >= (2D*kLo - D) / 2A. For a
        // line from (0,0) to (10,2) clipped to y >= 1: kLo = 1 and first = ceil(10 / 4) = 3; step
        // 3 has offset floor(22 / 20) = 1, while step 2 has offset 0.
        Wide first = CeilDiv(Wide{2} * D * kLo - D, Wide{2} * A);
        // Capping at D + 1 fits far-off results in int64 and still leaves iStart past iEnd.
        iStart = std::max(iStart, static_cast<int64_t>(std::min<Wide>(first, D + 1)));
    }
    // The last step with offset <= kHi satisfies 2iA + D < 2D(kHi + 1); with A = 0 the major range
    // alone decides. Taking the minimum with iEnd, which is at most D, makes the cast exact.
    if (A > 0)
    {
        Wide last = FloorDiv(Wide{2} * D * (kHi + 1) - D - 1, Wide{2} * A);
        iEnd = static_cast<int64_t>(std::min<Wide>(iEnd, last));
    }
    if (iStart > iEnd)
        return;

    int64_t twoD = 2 * D, twoA = 2 * A;
    int64_t q = 0, rem = 0;
    if (D > 0)
    {
        // Starts mid-line, with q the offset of step iStart and rem its remainder, as if walked
        // from step 0. In the example num = 22, so q = 1 and rem = 2.
        Wide num = Wide{2} * iStart * A + D;
        q = static_cast<int64_t>(num / twoD);
        rem = static_cast<int64_t>(num % twoD);
    }
    else
    {
        twoD = 1;  // a single pixel: the error term never overflows
    }
    int64_t major = major0 + iStart, minor = minor0 + s * q;
    int64_t count = iEnd - iStart + 1;
    bool xorMode = Screen.writeMode == 1;
    uint8_t color = Screen.color;
    ptrdiff_t pitch = Screen.width;
    ptrdiff_t majorStep = xMajor ? 1 : pitch;
    ptrdiff_t minorStep = xMajor ? s * pitch : s;

    // Offsets are monotonic and the range was cut at both ends, so every thin-line step lies in
    // the clip and the raw pointer walk needs no per-pixel test.
    if (half == 0)
    {
        int64_t x = xMajor ? major : minor, y = xMajor ? minor : major;
        uint8_t *p = Screen.pixels.data() + y * pitch + x;
        if (xorMode)
            ThinLineRun<true>(p, majorStep, minorStep, count, rem, twoA, twoD, color);
        else
            ThinLineRun<false>(p, majorStep, minorStep, count, rem, twoA, twoD, color);
        return;
    }
    // The widened range can put a centre one pixel outside the clip, so each of the three pixels
    // across the minor axis goes through Plot.
    for (int64_t n = 0; n < count; ++n)
    {
        for (int64_t k = -1; k <= 1; ++k)
        {
            if (xMajor)
                Plot(clip, major, minor + k, color, xorMode);
            else
                Plot(clip, minor + k, major, color, xorMode);
        }
        ++major;
        rem += twoA;
        if (rem >= twoD)
        {
            rem -= twoD;
            minor += s;
        }
    }
}

void FillBox(int x1In, int y1In, int x2In, int y2In)
{
    ClipRect clip = CurrentClip();
    // Corners may come in either order. After clipping, each row is one memset, whatever the write
    // mode.
    int64_t x1 = int64_t{std::min(x1In, x2In)} + Screen.viewX1;
    int64_t x2 = int64_t{std::max(x1In, x2In)} + Screen.viewX1;
    int64_t y1 = int64_t{std::min(y1In, y2In)} + Screen.viewY1;
    int64_t y2 = int64_t{std::max(y1In, y2In)} + Screen.viewY1;
    x1 = std::max<int64_t>(x1, clip.x1);
    y1 = std::max<int64_t>(y1, clip.y1);
    x2 = std::min<int64_t>(x2, clip.x2);
    y2 = std::min<int64_t>(y2, clip.y2);
    if (x1 > x2 || y1 > y2)
        return;
    for (int64_t y = y1; y <= y2; ++y)
        std::memset(Screen.pixels.data() + y * Screen.width + x1, Screen.fillColor,
                    static_cast<size_t>(x2 - x1 + 1));
}

// Midpoint circle; each pixel of the outline is written once, so that drawing a circle
// twice in XOR mode restores the screen.
void DrawCircle(int xIn, int yIn, int radius)
{
    ClipRect clip = CurrentClip();
    if (radius < 0 || clip.x1 > clip.x2 || clip.y1 > clip.y2)
        return;
    int64_t cx = int64_t{xIn} + Screen.viewX1, cy = int64_t{yIn} + Screen.viewY1;
    int64_t r = radius;
    if (cx + r < clip.x1 || cx - r > clip.x2 || cy + r < clip.y1 || cy - r > clip.y2)
        return;
    bool xorMode = Screen.writeMode == 1;
    uint8_t color = Screen.color;
    // The loop would write the centre four times, an even count that XOR cancels.
    if (r == 0)
    {
        Plot(clip, cx, cy, color, xorMode);
        return;
    }
    // Walks one octant from (0, r) while x <= y; d is the midpoint decision value.
    int64_t x = 0, y = r, d = 1 - r;
    while (x <= y)
    {
        // On the axes +x and -x coincide, and on the diagonal swapping x and y repeats, so both
        // cases give four points. For r = 2 that is 4 axis points, then 8 at (±1, ±2) and (±2,
        // ±1).
        if (x == 0)
        {
            Plot(clip, cx, cy + y, color, xorMode);
            Plot(clip, cx, cy - y, color, xorMode);
            Plot(clip, cx + y, cy, color, xorMode);
            Plot(clip, cx - y, cy, color, xorMode);
        }
        else if (x == y)
        {
            Plot(clip, cx + x, cy + y, color, xorMode);
            Plot(clip, cx - x, cy + y, color, xorMode);
            Plot(clip, cx + x, cy - y, color, xorMode);
            Plot(clip, cx - x, cy - y, color, xorMode);
        }
        else
        {
            Plot(clip, cx + x, cy + y, color, xorMode);
            Plot(clip, cx - x, cy + y, color, xorMode);
            Plot(clip, cx + x, cy - y, color, xorMode);
            Plot(clip, cx - x, cy - y, color, xorMode);
            Plot(clip, cx + y, cy + x, color, xorMode);
            Plot(clip, cx - y, cy + x, color, xorMode);
            Plot(clip, cx + y, cy - x, color, xorMode);
            Plot(clip, cx - y, cy - x, color, xorMode);
        }
        ++x;
        if (d < 0)
        {
            d += 2 * x + 1;
        }
        else
        {
            --y;
            d += 2 * (x - y) + 1;
        }
    }
}

void DrawText(int xIn, int yIn, const char *text)
{
    ClipRect clip = CurrentClip();
    if (clip.x1 > clip.x2 || clip.y1 > clip.y2 || text == nullptr)
        return;
    int64_t x = int64_t{xIn} + Screen.viewX1, y = int64_t{yIn} + Screen.viewY1;
    if (y + 7 < clip.y1 || y > clip.y2)
        return;
    for (const unsigned char *c = reinterpret_cast<const unsigned char *>(text); *c != 0; ++c, x += 8)
    {
        // Text stops at the first 8-pixel cell wholly right of the clip and skips cells wholly
        // left of it.
        if (x > clip.x2)
            break;
        if (x + 7 < clip.x1)
            continue;
        // Indexed as an unsigned byte, so characters above 127 reach glyphs 128 to 255. Clear bits
        // leave the screen untouched.
        const uint8_t *glyph = Font8x8[*c];
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col)
                if (glyph[row] & (0x80 >> col))
                    Plot(clip, x + col, y + row, Screen.color, false);
    }
}

ScreenImage CaptureImage(int x1In, int y1In, int x2In, int y2In)
{
    ScreenImage image;
    int64_t x1 = int64_t{std::min(x1In, x2In)} + Screen.viewX1;
    int64_t y1 = int64_t{std::min(y1In, y2In)} + Screen.viewY1;
    int64_t x2 = int64_t{std::max(x1In, x2In)} + Screen.viewX1;
    int64_t y2 = int64_t{std::max(y1In, y2In)} + Screen.viewY1;
    // A side longer than MaxImageSide fails: corners 0 and 4095 give width 4096 and pass.
    if (Screen.width == 0 || x2 - x1 >= MaxImageSide || y2 - y1 >= MaxImageSide)
        return image;
    image.width = static_cast<int>(x2 - x1 + 1);
    image.height = static_cast<int>(y2 - y1 + 1);
    image.pixels.resize(static_cast<size_t>(image.width) * image.height);
    for (int row = 0; row < image.height; ++row)
        for (int col = 0; col < image.width; ++col)
        {
            int64_t sx = x1 + col, sy = y1 + row;
            bool inside = sx >= 0 && sy >= 0 && sx < Screen.width && sy < Screen.height;
            image.pixels[static_cast<size_t>(row) * image.width + col] =
                inside ? Screen.pixels[sy * Screen.width + sx] : 0;
        }
    return image;
}

void PutImage(int x, int y, const ScreenImage &image)
{
    // A pixel vector shorter than width x height is ignored, so the copy never reads past it.
    if (image.pixels.size() < static_cast<size_t>(image.width) * image.height)
        return;
    PutPixelBlock(x, y, image.width, image.height, image.pixels.data());
}

void PutPixelBlock(int xIn, int yIn, int width, int height, const uint8_t *block)
{
    ClipRect clip = CurrentClip();
    if (width <= 0 || height <= 0 || block == nullptr)
        return;
    int64_t x = int64_t{xIn} + Screen.viewX1, y = int64_t{yIn} + Screen.viewY1;
    // These are the block's columns and rows inside the clip: at x = -3 with the clip starting at
    // 0, columns 0 to 2 are skipped. The block is copied as is, whatever the write mode.
    int64_t colLo = std::max<int64_t>(0, clip.x1 - x), colHi = std::min<int64_t>(width - 1, clip.x2 - x);
    int64_t rowLo = std::max<int64_t>(0, clip.y1 - y), rowHi = std::min<int64_t>(height - 1, clip.y2 - y);
    if (colLo > colHi)
        return;
    for (int64_t row = rowLo; row <= rowHi; ++row)
        std::memcpy(Screen.pixels.data() + (y + row) * Screen.width + x + colLo,
                    block + row * width + colLo, static_cast<size_t>(colHi - colLo + 1));
}
