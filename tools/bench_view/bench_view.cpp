// Times what the map editor draws and checks, on E3M9 of the demo archive (about 8,000
// LineDefs) on the headless 1024x768 screen: a full DrawLevelMap in each mode at the scale
// that shows the whole level, with the status line, the info panel of each mode, and the
// level checks.
// Usage: bench_view [archive [repeats]]   (with ZEM_BENCH_QUICK=1: once)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "benchkit.h"
#include "toolargs.h"
#include "checks/checks.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "platform/device.h"
#include "properties/info_panels.h"
#include "properties/names.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "wad/wad.h"

static const char *const UsageText =
    "Usage: bench_view [archive [repeats]]\n"
    "Times a full redraw of the map editor's screen in each mode on the headless 1024x768\n"
    "screen, with E3M9 shown whole, the info panels, and the level checks (a twentieth of\n"
    "the repeats). Without an archive the demo archive is made into a fresh folder under\n"
    "/tmp (200 repeats by default).\n";

namespace
{
constexpr int16_t Modes[] = {ObjThings, ObjLineDefs, ObjVertexes, ObjSectors};

// Centres the level and takes the closest scale 1/n that shows all of it.
void ShowWholeLevel()
{
    CentreViewOn(static_cast<int16_t>((LevelMinX + LevelMaxX) / 2), static_cast<int16_t>((LevelMinY + LevelMaxY) / 2));
    int n = 1;
    while ((LevelMaxX - LevelMinX) / n > ScreenMaxX || (LevelMaxY - LevelMinY) / n > ScreenMaxY - 30)
        n++;
    ViewScale = 1.0f / static_cast<float>(n);
}

void TimeRedraws(int repeats)
{
    printf("Full redraw, DrawLevelMap with the status line (best / mean of %d):\n", repeats);
    for (int16_t mode : Modes)
    {
        Timing plain = Time(repeats, [mode] { DrawLevelMap(mode, 0, 1); });
        Timing grid = Time(repeats, [mode] { DrawLevelMap(mode, 64, 1); });
        printf("  %-20s %7.3f / %7.3f ms, with a grid of 64: %7.3f / %7.3f ms (target 2 ms)\n",
               ObjectKindName(mode), plain.best, plain.mean, grid.best, grid.mean);
    }
}
// The info panels of an object in the middle of each array; a tagged Sector's panel looks
// through every LineDef for the tag, and a tagged LineDef's through every Sector.
void TimePanels(int repeats)
{
    printf("Info panels, ShowObjectInfo (best / mean of %d):\n", repeats);
    for (int16_t mode : Modes)
    {
        int16_t count = mode == ObjThings     ? ThingCount
                        : mode == ObjLineDefs ? LineDefCount
                        : mode == ObjVertexes ? VertexCount
                                              : SectorCount;
        int16_t n = static_cast<int16_t>(count / 2);
        Timing panel = Time(repeats, [mode, n] { ShowObjectInfo(mode, n); });
        printf("  %-20s %7.4f / %7.4f ms (target 0.2 ms)\n", ObjectKindName(mode), panel.best, panel.mean);
    }
}
// The checks on a level without faults: each runs to its end without a box. A box would
// wait for a key and find the empty input script, which ends the benchmark with an error.
void TimeChecks(int repeats)
{
    SetInputScriptText("", "bench_view");
    printf("Level checks (best / mean of %d):\n", repeats);
    struct Check
    {
        const char *name;
        void (*run)();
    };
    const Check checks[] = {{"VerifySectorClosure", VerifySectorClosure},
                            {"VerifyReferences", VerifyReferences},
                            {"VerifyMissingTextures", VerifyMissingTextures},
                            {"VerifyTextureNames", VerifyTextureNames}};
    for (const Check &check : checks)
    {
        Timing timing = Time(repeats, check.run);
        printf("  %-22s %8.3f / %8.3f ms (target 50 ms)\n", check.name, timing.best, timing.mean);
    }
}
}  // namespace

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_view", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_view", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 200);

    int status = 0;
    try
    {
        setenv("ZEM_VIDEO", "headless", 1);
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
            VideoMode = 4;
            StartGraphics();
        }
        LoadLevel(3, 9);
        ShowWholeLevel();
        printf("Level E3M9 of %s: %d Things, %d LineDefs, %d SideDefs, %d vertices, %d Sectors\n", archive.c_str(),
               ThingCount, LineDefCount, SideDefCount, VertexCount, SectorCount);
        printf("Screen %dx%d, scale 1/%d\n", ScreenMaxX + 1, ScreenMaxY + 1, static_cast<int>(1 / ViewScale + 0.5f));
        TimeRedraws(repeats);
        TimePanels(repeats);
        {
            SilentStdout silent;
            LoadWallTextureNames();
            LoadFlatNames();
        }
        TimeChecks(QuickRun() ? 1 : std::max(1, repeats / 20));
        FreeWallTextureNames();
        FreeFlatNames();
        FreeLevel();
        StopGraphics();
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_view: %s\n", exit.message.c_str());
        status = 1;
    }
    return status;
}
