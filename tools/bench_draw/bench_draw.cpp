// Measures the drawing paths that every editor redraw uses, on the headless 1024x768
// screen: map lines in copy mode (1 pixel) and XOR mode (3 pixels), the conversion of
// the framebuffer into the window's RGB picture, and a full redraw of a large level.
// Usage: bench_draw [repeats]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "editor/view.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "startup/options.h"
#include "ui/graphics.h"

namespace
{
struct MapLine
{
    int16_t x1, y1, x2, y2;
};

// A made-up large level: a 60 x 60 grid of rooms 320 units wide whose walls are cut at
// jittered points, plus diagonal walls in some rooms, to `count` lines.
std::vector<MapLine> MakeLevelLines(size_t count)
{
    std::vector<MapLine> lines;
    uint32_t seed = 12345;
    auto next = [&seed](int range) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(range));
    };
    const int cells = 60, size = 320, origin = -9600;
    for (int row = 0; row <= cells && lines.size() < count; ++row)
        for (int col = 0; col < cells && lines.size() < count; ++col)
        {
            int x = origin + col * size, y = origin + row * size;
            lines.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y), static_cast<int16_t>(x + size),
                             static_cast<int16_t>(y + next(17) - 8)});
            if (lines.size() < count)
                lines.push_back({static_cast<int16_t>(y), static_cast<int16_t>(x), static_cast<int16_t>(y + next(17) - 8),
                                 static_cast<int16_t>(x + size)});
        }
    while (lines.size() < count)
    {
        int x = origin + next(cells) * size, y = origin + next(cells) * size;
        lines.push_back({static_cast<int16_t>(x + 32), static_cast<int16_t>(y + 32),
                         static_cast<int16_t>(x + size - 32 - next(64)), static_cast<int16_t>(y + size - 32 - next(64))});
    }
    return lines;
}

// The best of `repeats` runs of `work`, in milliseconds.
template <typename Work>
double BestMilliseconds(int repeats, Work work)
{
    double best = 1e30;
    for (int i = 0; i < repeats; ++i)
    {
        auto start = std::chrono::steady_clock::now();
        work();
        auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(stop - start).count());
    }
    return best;
}

void DrawLines(const std::vector<MapLine> &lines)
{
    for (const MapLine &l : lines)
        DrawMapLine(l.x1, l.y1, l.x2, l.y2);
}
}  // namespace

int main(int argc, char **argv)
{
    int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    setenv("ZEM_VIDEO", "headless", 1);
    VideoMode = 4;
    StartGraphics();

    std::vector<MapLine> lines = MakeLevelLines(10000);
    std::vector<MapLine> level = MakeLevelLines(8000);
    std::vector<uint32_t> rgb(static_cast<size_t>(Screen.width) * Screen.height);
    ViewOriginX = 0;
    ViewOriginY = 0;
    ViewScale = 0.038f;  // the whole level on the screen

    printf("Screen %dx%d, %d repeats, best run:\n", Screen.width, Screen.height, repeats);
    SetColor(WHITE);
    double copyLines = BestMilliseconds(repeats, [&] { DrawLines(lines); });
    printf("  10,000 map lines, copy mode, 1 pixel:       %7.3f ms (target 3 ms)\n", copyLines);

    SetWriteMode(1);
    SetLineWidth(3);
    double xorLines = BestMilliseconds(repeats, [&] { DrawLines(lines); });
    SetLineWidth(1);
    SetWriteMode(0);
    printf("  10,000 map lines, XOR mode, 3 pixels:       %7.3f ms (target 6 ms)\n", xorLines);

    ViewScale = 0.5f;  // zoomed in: most lines lie off the screen and are clipped
    double clipped = BestMilliseconds(repeats, [&] { DrawLines(lines); });
    printf("  10,000 map lines zoomed in (mostly clipped): %7.3f ms\n", clipped);
    ViewScale = 0.038f;

    double convert = BestMilliseconds(repeats, [&] { ConvertScreenToRgb(rgb.data(), Screen.width); });
    printf("  framebuffer to window RGB picture:          %7.3f ms (target 3 ms)\n", convert);

    // A redraw as the map view does it: clear, the LineDefs in their colours, a Thing
    // circle every tenth LineDef, the menu bar and the status line.
    double redraw = BestMilliseconds(repeats, [&] {
        ClearScreen();
        for (size_t i = 0; i < level.size(); ++i)
        {
            const MapLine &l = level[i];
            SetColor(i % 7 == 0 ? RED : WHITE);
            DrawMapLine(l.x1, l.y1, l.x2, l.y2);
            if (i % 10 == 0)
            {
                SetColor(LIGHTGREEN);
                DrawMapCircle(static_cast<int16_t>(l.x1 + 40), static_cast<int16_t>(l.y1 + 40), 20);
            }
        }
        DrawRaisedBox(0, 0, ScreenMaxX, 16);
        SetColor(BLACK);
        DrawScreenText(20, 4, "File  Edit  Search  Modes  Misc  Objects  Check");
        DrawRaisedBox(0, static_cast<int16_t>(ScreenMaxY - 11), ScreenMaxX, ScreenMaxY);
        DrawScreenText(5, static_cast<int16_t>(ScreenMaxY - 8), "Editing E1M1 on VARN.WAD   Free mem: 123456789");
        ConvertScreenToRgb(rgb.data(), Screen.width);
    });
    printf("  full redraw, 8,000 LineDefs + window picture: %7.3f ms (frame 16.7 ms)\n", redraw);

    StopGraphics();
    return 0;
}
