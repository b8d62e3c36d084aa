// Times the map editor's loop on E3M9 of the demo archive (about 8,000 LineDefs) on the
// 1024x768 screen: one pass while the pointer moves over the level (picking, the old
// highlight erased and the new one drawn, the coordinates box and the info panel), one pass
// that redraws the whole map after a zoom, in each mode; and the share of one core that the
// editor uses while nothing happens, in a window (the X display when there is one, SDL's
// own virtual X display (Xvfb) otherwise, or SDL's dummy video driver without either,
// whose waiting polls every millisecond and so costs a few per cent of its own).
// Usage: bench_loop [archive [repeats [idle seconds]]]   (with ZEM_BENCH_QUICK=1: once)
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "benchkit.h"
#include "editorbench.h"
#include "toolargs.h"
#include "virtualx.h"
#include "editor/editor.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/load.h"
#include "platform/device.h"
#include "properties/names.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "ui/input.h"

static const char *const UsageText =
    "Usage: bench_loop [archive [repeats [idle seconds]]]\n"
    "Times one pass of the map editor's loop while the pointer moves over E3M9 (picking, the\n"
    "highlights, the coordinates and the info panel), one pass that redraws the map after a\n"
    "zoom, in each mode, on the 1024x768 screen; then measures the CPU share of the idle\n"
    "editor in a window for the seconds given (10 by default): on the X display of DISPLAY,\n"
    "else on an Xvfb of its own, else on SDL's dummy video driver. Without an archive the demo\n"
    "archive is made into a fresh folder under /tmp (400 repeats by default).\n";

namespace
{
constexpr int16_t Modes[] = {ObjThings, ObjLineDefs, ObjVertexes, ObjSectors};

// The loop at the scale 1/2 on the middle of the level, so that the pointer meets objects
// at every few pixels.
void StartLoop(EditorLoop *loop, int16_t mode)
{
    InitialZoom = 2;
    StartEditorLoop(loop, 3, 9, 0);
    loop->EditMode = mode;
}

// The pointer's path for a mode: from one object of the mode to the next, over those that
// the screen shows away from its edges (LineDefs and Sectors by the middles of LineDefs),
// so that every pass picks a new current object.
std::string PointerPath(int16_t mode, int steps)
{
    std::vector<std::pair<int, int>> points;
    auto add = [&points](int x, int y) {
        int px = ScreenCenterX + static_cast<int>((x - ViewOriginX) * ViewScale);
        int py = ScreenCenterY + static_cast<int>((ViewOriginY - y) * ViewScale);
        if (px > 20 && px < ScreenMaxX - 20 && py > 30 && py < ScreenMaxY - 20)
            points.push_back({px, py});
    };
    if (mode == ObjThings)
        for (int16_t n = 0; n < ThingCount; n++)
            add(Things[n].x, Things[n].y);
    else if (mode == ObjVertexes)
        for (int16_t n = 0; n < VertexCount; n++)
            add(Vertexes[n].x, Vertexes[n].y);
    else
        for (int16_t n = 0; n < LineDefCount; n++)
            add((Vertexes[LineDefs[n].start].x + Vertexes[LineDefs[n].end].x) / 2,
                (Vertexes[LineDefs[n].start].y + Vertexes[LineDefs[n].end].y) / 2);
    std::string script;
    for (int i = 0; i < steps && !points.empty(); i++)
    {
        auto [x, y] = points[static_cast<size_t>(i * 7) % points.size()];
        script += "mouse " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }
    return script + "wait 1000000\n";
}

void TimePointerPasses(int repeats)
{
    printf("One pass with the pointer moving (best / mean of %d passes):\n", repeats);
    for (int16_t mode : Modes)
    {
        EditorLoop loop;
        StartLoop(&loop, mode);
        SetInputScriptText(PointerPath(mode, repeats + 2).c_str(), "bench_loop");
        RunLoopPass(&loop);  // the first pass draws the whole map
        int changes = 0;
        Timing pass = Time(repeats, [&loop, &changes] {
            int16_t before = loop.CurrentObject;
            RunLoopPass(&loop);
            changes += loop.CurrentObject != before;
        });
        printf("  %-20s %7.4f / %7.4f ms, the current object changed in %d passes (target 1 ms)\n",
               ObjectKindName(mode), pass.best, pass.mean, changes);
        FinishEditorLoop(&loop);
    }
}

void TimeRedrawPasses(int repeats)
{
    printf("One pass that redraws after a zoom (best / mean of %d):\n", repeats);
    for (int16_t mode : Modes)
    {
        EditorLoop loop;
        StartLoop(&loop, mode);
        SetInputScriptText("wait 1000000\n", "bench_loop");
        RunLoopPass(&loop);
        float scales[] = {1.0f / 3, 1.0f / 2};
        int n = 0;
        Timing pass = Time(repeats, [&loop, &scales, &n] {
            ViewScale = scales[n++ % 2];
            loop.RedrawNeeded = 1;
            RunLoopPass(&loop);
        });
        printf("  %-20s %7.3f / %7.3f ms (target 2 ms)\n", ObjectKindName(mode), pass.best, pass.mean);
        FinishEditorLoop(&loop);
    }
}

double CpuSeconds()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The editor in a window with nobody at it: the loop waits for input between passes.
void MeasureIdle(double seconds)
{
    StopGraphics();
    unsetenv("ZEM_VIDEO");
    pid_t server = -1;
    std::string display = getenv("DISPLAY") != nullptr ? getenv("DISPLAY") : "";
    if (display.empty())
        display = StartVirtualDisplay(&server);
    if (display.empty())
    {
        display = ":bench";
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    setenv("DISPLAY", display.c_str(), 1);
    WithoutMessageBus();
    ResetInputScript();
    {
        SilentStdout silent;
        StartGraphics();
    }
    InitMouse();
    EditorLoop loop;
    StartLoop(&loop, ObjLineDefs);
    RunLoopPass(&loop);
    auto start = std::chrono::steady_clock::now();
    double cpu = CpuSeconds();
    int passes = 0;
    while (MillisecondsSince(start) < seconds * 1000)
    {
        passes++;
        if (!RunLoopPass(&loop))
            WaitForInput(100);
    }
    double used = CpuSeconds() - cpu, wall = MillisecondsSince(start) / 1000;
    const char *where = server > 0 ? "its own Xvfb" : getenv("SDL_VIDEODRIVER") != nullptr ? "SDL's dummy video driver"
                                                                                            : display.c_str();
    printf("Idle editor in a window (%s) for %.1f s: %d passes, %.2f %% of one core (target 2 %%)\n", where, wall,
           passes, 100 * used / wall);
    FinishEditorLoop(&loop);
    StopGraphics();
    StopVirtualDisplay(server);
}
}  // namespace

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_loop", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_loop", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 400);
    double idleSeconds = QuickRun() ? 0.2 : argc > 3 ? atof(argv[3]) : 10.0;

    return RunEditorBench("bench_loop", [&] {
        OpenLargeLevel(archive);
        printf("Screen %dx%d, scale 1/2\n", ScreenMaxX + 1, ScreenMaxY + 1);
        TimePointerPasses(repeats);
        TimeRedrawPasses(QuickRun() ? 1 : std::max(1, repeats / 4));
        MeasureIdle(idleSeconds);
        CloseLargeLevel();
    });
}
