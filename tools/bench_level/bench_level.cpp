// Times loading the demo archive's largest level (E3M9, about 8,000 LineDefs) and the
// wall texture and flat name lists that the editor loads with it.
// Usage: bench_level [archive [repeats]]   (default: the demo archive made into a fresh
// folder under /tmp, removed afterwards; 200 repeats; with ZEM_BENCH_QUICK=1 once)
#include <cstdio>
#include <string>

#include "benchkit.h"
#include "toolargs.h"
#include "level/level.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "startup/errors.h"
#include "wad/wad.h"

static const char *const UsageText =
    "Usage: bench_level [archive [repeats]]\n"
    "Times loading E3M9 and the wall texture and flat name lists. Without an archive the\n"
    "demo archive is made into a fresh folder under /tmp (200 repeats by default).\n";

int main(int argc, char **argv)
{
    // A result of zero or more is the exit status to return at once; a negative one lets the run
    // go on.
    if (int usage = CheckPlainArguments(argc, argv, "bench_level", UsageText); usage >= 0)
        return usage;
    // Declared before the archive is made so that it stays alive until main returns, for as long
    // as the archive path is in use.
    ScratchFolder scratch;
    std::string archive = ArchiveArgument(argc, argv, 1, "bench_level", scratch);
    if (archive.empty())
        return 1;
    int repeats = RepeatsArgument(argc, argv, 2, 200);

    int status = 0;
    try
    {
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
        }
        MasterDirEntry *marker = FindMasterDirEntry(MasterDir, "E3M9");
        // The lump is searched from the E3M9 marker onwards; when the marker or the lump is
        // missing the count below is 0.
        MasterDirEntry *vertexes = marker != nullptr ? FindMasterDirEntry(marker, "VERTEXES") : nullptr;
        // The lump's record count, its size divided by VertexSize, is printed beside VertexCount,
        // which counts only the vertices the level uses.
        long vertexesInLump = vertexes != nullptr ? vertexes->dir.size / VertexSize : 0;

        // Each timed run frees what it loaded, so every run starts from an empty level and the
        // runs cost the same.
        Timing level = Time(repeats, [] {
            LoadLevel(3, 9);
            FreeLevel();
        });
        // Loaded once more, untimed, because the timed runs leave nothing loaded to count.
        LoadLevel(3, 9);
        printf("Level E3M9 of %s: %d Things, %d LineDefs, %d SideDefs, %d of %ld vertices used, %d Sectors\n",
               archive.c_str(), ThingCount, LineDefCount, SideDefCount, VertexCount, vertexesInLump, SectorCount);
        FreeLevel();

        Timing names;
        {
            SilentStdout silent;
            names = Time(repeats, [] {
                LoadWallTextureNames();
                LoadFlatNames();
                FreeWallTextureNames();
                FreeFlatNames();
            });
        }
        {
            SilentStdout silent;
            // Both lists are read again outside the timing only to print their counts, then freed.
            LoadWallTextureNames();
            LoadFlatNames();
        }
        printf("Name lists: %d wall texture names, %d flat names\n", WallTextureCount, FlatCount);
        FreeWallTextureNames();
        FreeFlatNames();

        printf("%d repeats (best / mean):\n", repeats);
        printf("  LoadLevel + FreeLevel:   %7.3f / %7.3f ms\n", level.best, level.mean);
        printf("  both name lists:         %7.3f / %7.3f ms\n", names.best, names.mean);
        // The two best times added together estimate what one editor start spends on loading.
        printf("  together, per editor start: %7.3f ms best (target: a few ms)\n", level.best + names.best);
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_level: %s\n", exit.message.c_str());
        status = 1;
    }
    return status;
}
