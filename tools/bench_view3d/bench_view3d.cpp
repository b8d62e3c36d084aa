// Times the 3D view on E3M9 of the demo archive (about 8,000 LineDefs): opening it, which
// builds the view's BSP tree, and one frame from each of ten places (ten Things spread over
// the level, the eye 41 above their floor, facing their angle), at 640x480 and 1280x960 on
// the headless screen. The frames are drawn on one core.
// Usage: bench_view3d [archive [repeats]]   (with ZEM_BENCH_QUICK=1: once)
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "level/level.h"
#include "level/load.h"
#include "platform/screen.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "view3d/render3d.h"
#include "wad/wad.h"

static const char *const UsageText =
    "Usage: bench_view3d [archive [repeats]]\n"
    "Times opening the 3D view (building its tree) on E3M9 and one frame from each of ten\n"
    "places at 640x480 and 1280x960 on the headless screen. Without an archive the demo\n"
    "archive is made into a fresh folder under /tmp (50 repeats by default).\n";

namespace
{

// Ten places inside the level: the first Thing inside a Sector in each tenth of THINGS.
std::vector<ViewPoint> TenPlaces()
{
    std::vector<ViewPoint> places;
    for (int tenth = 0; tenth < 10; tenth++)
        for (int n = ThingCount * tenth / 10; n < ThingCount * (tenth + 1) / 10; n++)
        {
            int16_t sector = ViewSectorAt(Things[n].x, Things[n].y);
            if (sector < 0)
                continue;
            places.push_back({static_cast<double>(Things[n].x), static_cast<double>(Things[n].y),
                              Sectors[sector].floorHeight + static_cast<double>(ViewEyeHeight),
                              static_cast<double>(Things[n].angle)});
            break;
        }
    return places;
}

void TimeFrames(const std::vector<ViewPoint> &places, int width, int height, int repeats)
{
    SetScreenMode(width, height, 256);
    printf("One frame at %dx%d (best / mean of %d):\n", width, height, repeats);
    double worst = 0;
    for (size_t p = 0; p < places.size(); p++)
    {
        const ViewPoint &eye = places[p];
        Timing frame = Time(repeats, [&eye, width, height] { RenderView(eye, width, height, -1, nullptr); });
        worst = std::max(worst, frame.best);
        printf("  place %2zu (%6.0f, %6.0f) facing %3.0f: %7.3f / %7.3f ms\n", p + 1, eye.x, eye.y, eye.angle,
               frame.best, frame.mean);
    }
    printf("  slowest place: %.3f ms%s\n", worst, width == 640 ? " (target 4 ms)" : "");
}

}  // namespace

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_view3d", UsageText); usage >= 0)
        return usage;
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_view3d", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 50);

    int status = 0;
    try
    {
        setenv("ZEM_VIDEO", "headless", 1);
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
            VideoMode = 2;
            StartGraphics();
        }
        LoadLevel(3, 9);
        printf("Level E3M9 of %s: %d Things, %d LineDefs, %d SideDefs, %d vertices, %d Sectors\n", archive.c_str(),
               ThingCount, LineDefCount, SideDefCount, VertexCount, SectorCount);
        Timing open = Time(std::max(1, repeats / 5), [] {
            SilentStdout silent;
            BuildViewWorld();
        });
        printf("Opening the view, BuildViewWorld (best / mean of %d): %.3f / %.3f ms (target 50 ms)\n",
               std::max(1, repeats / 5), open.best, open.mean);
        printf("  its tree: %zu nodes, %zu sub-sectors, %zu segs\n", ViewNodes.size(), ViewSubSectors.size(),
               ViewSegs.size());
        std::vector<ViewPoint> places = TenPlaces();
        // The pictures are read by the first frame from each place; the timings are of the
        // frames after it.
        for (const ViewPoint &eye : places)
            RenderView(eye, 640, 480, -1, nullptr);
        TimeFrames(places, 640, 480, repeats);
        TimeFrames(places, 1280, 960, repeats);
        FreeViewWorld();
        FreeLevel();
        StopGraphics();
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_view3d: %s\n", exit.message.c_str());
        status = 1;
    }
    return status;
}
