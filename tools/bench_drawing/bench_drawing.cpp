// Measures drawing with the pointer on the demo archive's large level E3M9 (about 8,000
// LineDefs): closing a path against the walls of its largest Sector (a path from wall to
// wall that divides it, a square inside it, a square across one of its walls), and one
// pass of the rubber line while the pointer moves over the map. The level is put back
// between the runs of a closing; only the closing itself is timed.
// Usage: bench_drawing [repeats]   (with ZEM_BENCH_QUICK=1: once)
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "benchkit.h"
#include "toolargs.h"
#include "editor/drawing.h"
#include "editor/view.h"
#include "level/level.h"
#include "level/load.h"
#include "objects/draw_path.h"
#include "objects/geometry.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "ui/graphics.h"
#include "wad/wad.h"

namespace
{
// The level's records, to put back after each closing.
struct Records
{
    std::vector<LineDef> lineDefs;
    std::vector<SideDef> sideDefs;
    std::vector<Vertex> vertexes;
    std::vector<Sector> sectors;
};

Records Keep()
{
    return {{LineDefs, LineDefs + LineDefCount},
            {SideDefs, SideDefs + SideDefCount},
            {Vertexes, Vertexes + VertexCount},
            {Sectors, Sectors + SectorCount}};
}

template <typename Record>
void PutBack(Record **array, int16_t *count, const std::vector<Record> &kept)
{
    *array = static_cast<Record *>(realloc(*array, sizeof(Record) * std::max<size_t>(1, kept.size())));
    std::copy(kept.begin(), kept.end(), *array);
    *count = static_cast<int16_t>(kept.size());
}

void PutBack(const Records &kept)
{
    PutBack(&LineDefs, &LineDefCount, kept.lineDefs);
    PutBack(&SideDefs, &SideDefCount, kept.sideDefs);
    PutBack(&Vertexes, &VertexCount, kept.vertexes);
    PutBack(&Sectors, &SectorCount, kept.sectors);
}

// The Sector with the most LineDefs facing it.
int16_t LargestSector()
{
    std::vector<int> walls(static_cast<size_t>(SectorCount), 0);
    for (int16_t l = 0; l < LineDefCount; l++)
        for (int16_t side : {LineDefs[l].sideDef1, LineDefs[l].sideDef2})
            if (side >= 0 && SideDefs[side].sector >= 0 && SideDefs[side].sector < SectorCount)
                walls[static_cast<size_t>(SideDefs[side].sector)]++;
    return static_cast<int16_t>(std::max_element(walls.begin(), walls.end()) - walls.begin());
}

// A path across Sector s from the middle of one of its one-sided walls straight into the
// Sector to the first LineDef facing it: the longest such path of the Sector's walls.
bool PathAcross(int16_t s, std::vector<DrawCorner> *path)
{
    double longest = 0;
    for (int16_t l = 0; l < LineDefCount; l++)
    {
        const LineDef &wall = LineDefs[l];
        if (wall.sideDef2 >= 0 || wall.sideDef1 < 0 || SideDefs[wall.sideDef1].sector != s)
            continue;
        const Vertex &a = Vertexes[wall.start], &b = Vertexes[wall.end];
        double mx = (a.x + b.x) / 2.0, my = (a.y + b.y) / 2.0;
        double dx = b.x - a.x, dy = b.y - a.y, length = std::hypot(dx, dy);
        if (length < 64 || std::abs(std::lround(mx) - mx) > 0 || std::abs(std::lround(my) - my) > 0)
            continue;
        // Into the Sector: the first side's normal.
        double nx = dy / length, ny = -dx / length, best = 1e18;
        for (int16_t k = 0; k < LineDefCount; k++)
        {
            if (k == l)
                continue;
            const Vertex &c = Vertexes[LineDefs[k].start], &d = Vertexes[LineDefs[k].end];
            double ex = d.x - c.x, ey = d.y - c.y, denominator = nx * ey - ny * ex;
            if (denominator == 0)
                continue;
            double t = ((c.x - mx) * ey - (c.y - my) * ex) / denominator;
            double u = ((c.x - mx) * ny - (c.y - my) * nx) / denominator;
            if (t > 1 && u > 0 && u < 1 && t < best)
                best = t;
        }
        double hx = mx + best * nx, hy = my + best * ny;
        if (best < 1e17 && best > longest && hx == std::round(hx) && hy == std::round(hy))
        {
            longest = best;
            *path = {{static_cast<int16_t>(mx), static_cast<int16_t>(my)},
                     {static_cast<int16_t>(hx), static_cast<int16_t>(hy)}};
        }
    }
    return longest > 0;
}

// A square of side `size` centred on a point.
std::vector<DrawCorner> Square(int32_t x, int32_t y, int32_t size)
{
    auto c = [](int32_t v) { return static_cast<int16_t>(v); };
    return {{c(x - size / 2), c(y - size / 2)},
            {c(x + size / 2), c(y - size / 2)},
            {c(x + size / 2), c(y + size / 2)},
            {c(x - size / 2), c(y + size / 2)}};
}

// Times closing one path (best of the runs), the level put back before each run.
void MeasureClosing(const char *what, const std::vector<DrawCorner> &path, bool loop, int repeats)
{
    Records kept = Keep();
    double best = 1e30;
    size_t made = 0;
    int16_t sectorsBefore = SectorCount;
    int16_t sectorsAfter = SectorCount;
    for (int i = 0; i < std::max(1, repeats); i++)
    {
        PutBack(kept);
        std::vector<int16_t> lineDefs;
        auto start = std::chrono::steady_clock::now();
        bool built = BuildDrawnPath(path, loop, &lineDefs);
        best = std::min(best, MillisecondsSince(start));
        if (!built)
        {
            printf("  %-44s refused\n", what);
            PutBack(kept);
            return;
        }
        made = lineDefs.size();
        sectorsAfter = SectorCount;
    }
    PutBack(kept);
    printf("  %-44s %7.3f ms (%zu new LineDefs, %d new Sectors; target 5 ms)\n", what, best, made,
           sectorsAfter - sectorsBefore);
}
}  // namespace

static const char *const UsageText =
    "Usage: bench_drawing [repeats]\n"
    "Times closing a drawn path against the walls of the largest Sector of E3M9 of the demo\n"
    "archive, and one pass of the rubber line while the pointer moves (20 repeats by default).\n";

int main(int argc, char **argv)
{
    if (int usage = CheckPlainArguments(argc, argv, "bench_drawing", UsageText); usage >= 0)
        return usage;
    int repeats = RepeatsArgument(argc, argv, 1, 20);
    setenv("ZEM_VIDEO", "headless", 1);  // no beeps, no delays

    ScratchFolder scratch;
    std::string archive = MakeDemoArchive("bench_drawing", scratch);
    if (archive.empty())
        return 1;
    try
    {
        {
            SilentStdout silent;  // the archive layer's progress lines
            OpenMainWad(archive.c_str());
            LoadLevel(3, 9);
        }
        int16_t s = LargestSector();
        int16_t x = 0, y = 0;
        ObjectPosition(ObjSectors, s, &x, &y);
        printf("Level E3M9 of the demo archive: %d LineDefs, %d Sectors; the largest Sector #%d\n", LineDefCount,
               SectorCount, s);
        printf("%d repeats, best run:\n", repeats);
        std::vector<DrawCorner> across;
        if (PathAcross(s, &across))
        {
            char what[80];
            snprintf(what, sizeof what, "path across it, (%d, %d) to (%d, %d):", across[0].x, across[0].y,
                     across[1].x, across[1].y);
            MeasureClosing(what, across, false, repeats);
            // A square whose middle is the path's middle, across the wall it starts from.
            int32_t size = std::max(16, static_cast<int32_t>(std::hypot(across[1].x - across[0].x,
                                                                         across[1].y - across[0].y)) /
                                            2) & -8;
            MeasureClosing("square across its wall:", Square(across[0].x, across[0].y, size), true, repeats);
            MeasureClosing("square inside it:",
                           Square((across[0].x + across[1].x) / 2, (across[0].y + across[1].y) / 2, size / 2), true,
                           repeats);
        }
        else
            printf("  no path across the Sector found\n");

        // The rubber line over the whole level on the 640x480 screen, from a corner in the
        // Sector to pointer positions along a diagonal of the screen.
        StartGraphics();
        CentreViewOn(x, y);
        ViewScale = 0.25f;
        DrawLevelMap(ObjLineDefs, 0, 0);
        DrawingState drawing;
        drawing.corners.push_back({x, y});
        int passes = QuickRun() ? 50 : 2000;
        auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < passes; i++)
        {
            PointerX = static_cast<int16_t>(20 + (i * 7) % (ScreenMaxX - 40));
            PointerY = static_cast<int16_t>(30 + (i * 5) % (ScreenMaxY - 60));
            MoveRubberLine(&drawing, 8);
        }
        double pass = MillisecondsSince(start) / passes;
        printf("  rubber line pass (%d pointer positions):    %7.3f ms each (target 1 ms)\n", passes, pass);
        StopGraphics();
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_drawing: %s\n", exit.message.c_str());
        return 1;
    }
    return 0;
}
