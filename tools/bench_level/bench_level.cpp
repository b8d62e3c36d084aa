// Times loading the demo archive's largest level (E3M9, about 8,000 LineDefs) and the
// wall texture and flat name lists that the editor loads with it.
// Usage: bench_level [archive [repeats]]   (default: the demo archive made into a fresh
// folder under /tmp, removed afterwards; 200 repeats)
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "level/level.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "startup/errors.h"
#include "wad/wad.h"

namespace
{

// Standard output goes to /dev/null while ZEM's progress lines would flood it.
struct SilentStdout
{
    int saved;
    SilentStdout()
    {
        fflush(stdout);
        saved = dup(STDOUT_FILENO);
        int null = open("/dev/null", O_WRONLY);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ~SilentStdout()
    {
        fflush(stdout);
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
};

// Best and mean of `repeats` runs of `work`, in milliseconds.
struct Timing
{
    double best = 1e30, mean = 0;
};

template <typename Work>
Timing Time(int repeats, Work work)
{
    Timing timing;
    double total = 0;
    for (int i = 0; i < repeats; i++)
    {
        auto start = std::chrono::steady_clock::now();
        work();
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        timing.best = std::min(timing.best, ms);
        total += ms;
    }
    timing.mean = total / repeats;
    return timing;
}

} // namespace

int main(int argc, char **argv)
{
    std::string archive;
    std::string folder;
    if (argc > 1)
        archive = argv[1];
    else
    {
        char pattern[] = "/tmp/zembench.XXXXXX";
        if (mkdtemp(pattern) == nullptr)
        {
            fprintf(stderr, "bench_level: cannot make a folder under /tmp\n");
            return 1;
        }
        folder = pattern;
        archive = folder + "/VARN.WAD";
        std::string command = std::string("\"") + ZEM_MAKEDEMO + "\" " + archive + " >/dev/null";
        if (std::system(command.c_str()) != 0)
        {
            fprintf(stderr, "bench_level: the demo archive maker failed\n");
            return 1;
        }
    }
    int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;

    int status = 0;
    try
    {
        {
            SilentStdout silent;
            OpenMainWad(archive.c_str());
        }
        MasterDirEntry *marker = FindMasterDirEntry(MasterDir, "E3M9");
        MasterDirEntry *vertexes = marker != nullptr ? FindMasterDirEntry(marker, "VERTEXES") : nullptr;
        long vertexesInLump = vertexes != nullptr ? vertexes->dir.size / VertexSize : 0;

        Timing level = Time(repeats, [] {
            LoadLevel(3, 9);
            FreeLevel();
        });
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
            LoadWallTextureNames();
            LoadFlatNames();
        }
        printf("Name lists: %d wall texture names, %d flat names\n", WallTextureCount, FlatCount);
        FreeWallTextureNames();
        FreeFlatNames();

        printf("%d repeats (best / mean):\n", repeats);
        printf("  LoadLevel + FreeLevel:   %7.3f / %7.3f ms\n", level.best, level.mean);
        printf("  both name lists:         %7.3f / %7.3f ms\n", names.best, names.mean);
        printf("  together, per editor start: %7.3f ms best (target: a few ms)\n", level.best + names.best);
        CloseAllWads();
    }
    catch (const FatalExit &exit)
    {
        fprintf(stderr, "bench_level: %s\n", exit.message.c_str());
        status = 1;
    }
    if (!folder.empty())
    {
        std::remove(archive.c_str());
        rmdir(folder.c_str());
    }
    return status;
}
