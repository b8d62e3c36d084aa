// Times what a screen that follows its window costs as the window grows, on E3M9 of the
// demo archive (about 8,000 LineDefs) in a window of SDL's dummy video driver (no display
// needed): laying the screen out for a new size, a full redraw of the editor's map with
// the level shown whole, and showing the screen in the window (the palette conversion
// and the copy). A far view with the grid on is timed too: its lines would be closer than
// 4 pixels, so it is left out.
// Usage: bench_window [archive [repeats]]   (with ZEM_BENCH_QUICK=1: once)
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/load.h"
#include "platform/device.h"
#include "platform/screen.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "wad/wad.h"

static const char *const UsageText =
    "Usage: bench_window [archive [repeats]]\n"
    "Times, for windows of 640x480 up to 3840x2160 on SDL's dummy video driver, the new\n"
    "layout of the screen, a full redraw of the editor's map with E3M9 shown whole, and\n"
    "showing the screen in the window. Without an archive the demo archive is made into a\n"
    "fresh folder under /tmp (100 repeats by default).\n";

namespace
{
struct Size
{
    int width, height;
};
const Size Sizes[] = {{640, 480}, {1024, 768}, {1920, 1080}, {3840, 2160}};

// Centres the level and takes the closest scale 1/n that shows all of it.
void ShowWholeLevel()
{
    CentreViewOn(static_cast<int16_t>((LevelMinX + LevelMaxX) / 2), static_cast<int16_t>((LevelMinY + LevelMaxY) / 2));
    int n = 1;
    while ((LevelMaxX - LevelMinX) / n > ScreenMaxX || (LevelMaxY - LevelMinY) / n > ScreenMaxY - 30)
        n++;
    ViewScale = 1.0f / static_cast<float>(n);
}

// The screen at a window size, through the path a resize of the window takes.
void FollowTo(const Size &size)
{
    NoteWindowSize(size.width, size.height);
    FollowWindowSize();
}

void TimeSizes(int repeats)
{
    printf("Per window size (best / mean of %d, ms):\n", repeats);
    printf("  %-10s %-7s %-19s %-19s %-19s %-19s\n", "window", "scale", "new layout", "map redraw",
           "palette conversion", "shown in the window");
    std::vector<uint32_t> rgb;
    for (const Size &size : Sizes)
    {
        // A new layout each time: the window alternates between the size and one row more.
        Size taller = {size.width, size.height + 1};
        Timing layout = Time(repeats, [&] {
            FollowTo(taller);
            FollowTo(size);
        });
        ShowWholeLevel();
        Timing redraw = Time(repeats, [] { DrawLevelMap(ObjLineDefs, 0, 1); });
        rgb.assign(static_cast<size_t>(Screen.width) * Screen.height, 0);
        Timing convert = Time(repeats, [&] { ConvertScreenToRgb(rgb.data(), Screen.width); });
        Timing shown = Time(repeats, [] { PresentScreen(true); });
        char name[16];
        snprintf(name, sizeof name, "%dx%d", Screen.width, Screen.height);
        printf("  %-10s 1/%-5d %7.3f / %7.3f   %7.3f / %7.3f   %7.3f / %7.3f   %7.3f / %7.3f\n", name,
               static_cast<int>(1 / ViewScale + 0.5f), layout.best / 2, layout.mean / 2, redraw.best, redraw.mean,
               convert.best, convert.mean, shown.best, shown.mean);
    }
}

// At 1/20 a grid of 8 would put a line every 0.4 pixels; it is left out.
void TimeFarGrid(int repeats)
{
    ViewScale = 1.0f / 20;
    Timing without = Time(repeats, [] { DrawLevelMap(ObjLineDefs, 0, 1); });
    Timing with = Time(repeats, [] { DrawLevelMap(ObjLineDefs, 8, 1); });
    printf("At %dx%d and 1/20, map redraw without a grid %.3f / %.3f ms, with a grid of 8 (left out) %.3f / "
           "%.3f ms\n",
           Screen.width, Screen.height, without.best, without.mean, with.best, with.mean);
}
}  // namespace

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_window", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_window", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 100);

    int status = 0;
    try
    {
        unsetenv("ZEM_VIDEO");
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("DISPLAY", ":bench", 1);
        WithoutMessageBus();
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
            VideoMode = 2;
            VideoModeGiven = 0;
            StartGraphics();
        }
        LoadLevel(3, 9);
        printf("Level E3M9 of %s: %d Things, %d LineDefs, %d SideDefs, %d vertices, %d Sectors\n", archive.c_str(),
               ThingCount, LineDefCount, SideDefCount, VertexCount, SectorCount);
        TimeSizes(repeats);
        TimeFarGrid(repeats);
        FreeLevel();
        StopGraphics();
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_window: %s\n", exit.message.c_str());
        status = 1;
    }
    return status;
}
