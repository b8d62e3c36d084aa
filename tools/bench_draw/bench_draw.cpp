// Measures the drawing paths that every editor redraw uses, on the headless 1024x768
// screen: map lines in copy mode (1 pixel) and XOR mode (3 pixels), the conversion of
// the framebuffer into the window's RGB picture, and a full redraw of the demo archive's
// large level (E3M9, about 8,000 LineDefs).
// Usage: bench_draw [repeats]   (with ZEM_BENCH_QUICK=1: once)
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "editor/view.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace
{
struct MapLine
{
    int16_t x1, y1, x2, y2;
};

// The LineDefs of the demo archive's large level E3M9, as map lines: the maker writes the
// archive into a scratch folder and ZEM's own archive layer reads it back.
std::vector<MapLine> LoadLargeLevelLines()
{
    ScratchFolder scratch;
    std::string archive = MakeDemoArchive("bench_draw", scratch);
    if (archive.empty())
        return {};

    std::vector<MapLine> lines;
    OpenMainWad(archive.c_str());
    MasterDirEntry *level = FindMasterDirEntry(MasterDir, "E3M9");
    MasterDirEntry *lineDefs = level ? FindMasterDirEntry(level, "LINEDEFS") : nullptr;
    MasterDirEntry *vertexes = level ? FindMasterDirEntry(level, "VERTEXES") : nullptr;
    if (lineDefs != nullptr && vertexes != nullptr)
    {
        std::vector<int16_t> points(static_cast<size_t>(vertexes->dir.size) / 2);
        SeekWad(vertexes->wadFile, vertexes->dir.start);
        ReadWadBytes(vertexes->wadFile, points.data(), static_cast<int32_t>(points.size() * 2));
        std::vector<int16_t> records(static_cast<size_t>(lineDefs->dir.size) / 2);
        SeekWad(lineDefs->wadFile, lineDefs->dir.start);
        ReadWadBytes(lineDefs->wadFile, records.data(), static_cast<int32_t>(records.size() * 2));
        size_t vertexCount = points.size() / 2;
        for (size_t i = 0; i + 7 <= records.size(); i += 7)  // 14-byte records: start, end first
        {
            size_t a = static_cast<uint16_t>(records[i]), b = static_cast<uint16_t>(records[i + 1]);
            if (a < vertexCount && b < vertexCount)
                lines.push_back({points[2 * a], points[2 * a + 1], points[2 * b], points[2 * b + 1]});
        }
    }
    CloseAllWads();
    return lines;
}

// The first `count` lines, repeating the level's lines when it has fewer.
std::vector<MapLine> FirstLines(const std::vector<MapLine> &level, size_t count)
{
    std::vector<MapLine> lines;
    for (size_t i = 0; i < count && !level.empty(); ++i)
        lines.push_back(level[i % level.size()]);
    return lines;
}

void DrawLines(const std::vector<MapLine> &lines)
{
    for (const MapLine &l : lines)
        DrawMapLine(l.x1, l.y1, l.x2, l.y2);
}
}  // namespace

static const char *const UsageText =
    "Usage: bench_draw [repeats]\n"
    "Times drawing 10,000 map lines in copy and XOR mode on the headless 1024x768 screen,\n"
    "the framebuffer to window picture, and a redraw of E3M9 of the demo archive\n"
    "(50 repeats by default).\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_draw", UsageText); usage >= 0)
        return usage;
    int repeats = RepeatsArgument(argc, argv, 1, 50);
    setenv("ZEM_VIDEO", "headless", 1);
    VideoMode = 4;
    StartGraphics();

    std::vector<MapLine> level = LoadLargeLevelLines();
    if (level.empty())
    {
        fprintf(stderr, "bench_draw: cannot make or read the demo archive's level E3M9\n");
        return 1;
    }
    const size_t lineDefCount = level.size();
    std::vector<MapLine> lines = FirstLines(level, 10000);
    level = FirstLines(level, 8000);
    std::vector<uint32_t> rgb(static_cast<size_t>(Screen.width) * Screen.height);

    // The whole level on the screen, as the editor shows it at the start.
    int minX = 32767, maxX = -32768, minY = 32767, maxY = -32768;
    for (const MapLine &l : lines)
    {
        minX = std::min({minX, int(l.x1), int(l.x2)});
        maxX = std::max({maxX, int(l.x1), int(l.x2)});
        minY = std::min({minY, int(l.y1), int(l.y2)});
        maxY = std::max({maxY, int(l.y1), int(l.y2)});
    }
    ViewOriginX = static_cast<int16_t>((minX + maxX) / 2);
    ViewOriginY = static_cast<int16_t>((minY + maxY) / 2);
    const float wholeLevel = std::min(float(ScreenMaxX) / float(std::max(1, maxX - minX)),
                                      float(ScreenMaxY) / float(std::max(1, maxY - minY)));
    ViewScale = wholeLevel;
    printf("Level E3M9 of the demo archive: %zu LineDefs, %d x %d map units\n", lineDefCount, maxX - minX, maxY - minY);

    printf("Screen %dx%d, %d repeats, best run:\n", Screen.width, Screen.height, repeats);
    SetColor(WHITE);
    double copyLines = Time(repeats, [&] { DrawLines(lines); }).best;
    printf("  10,000 map lines, copy mode, 1 pixel:       %7.3f ms (target 3 ms)\n", copyLines);

    SetWriteMode(1);
    SetLineWidth(3);
    double xorLines = Time(repeats, [&] { DrawLines(lines); }).best;
    SetLineWidth(1);
    SetWriteMode(0);
    printf("  10,000 map lines, XOR mode, 3 pixels:       %7.3f ms (target 6 ms)\n", xorLines);

    ViewScale = 0.5f;  // zoomed in: most lines lie off the screen and are clipped
    double clipped = Time(repeats, [&] { DrawLines(lines); }).best;
    printf("  10,000 map lines zoomed in (mostly clipped): %7.3f ms\n", clipped);
    ViewScale = wholeLevel;

    double convert = Time(repeats, [&] { ConvertScreenToRgb(rgb.data(), Screen.width); }).best;
    printf("  framebuffer to window RGB picture:          %7.3f ms (target 3 ms)\n", convert);

    // A redraw as the map view does it: clear, 8,000 LineDefs in their colours, a Thing
    // circle every tenth LineDef, the menu bar and the status line.
    double redraw = Time(repeats, [&] {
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
    }).best;
    printf("  full redraw, 8,000 LineDefs + window picture: %7.3f ms (frame 16.7 ms)\n", redraw);

    StopGraphics();
    return 0;
}
