// zem-rebuild [-w MAIN] [-file PWAD ...] [-sf N] EPISODE MISSION OUT.WAD
// zem-rebuild [-w MAIN] [-sf N] [-l LEVELS] [-j N] ARCHIVE [-o OUT]
//
// The first form opens the archives as ZEM does, loads the level, and writes it into the
// patch archive OUT.WAD with its BSP data, REJECT and BLOCKMAP rebuilt exactly as the
// editor's save does; then prints the figures and the time taken. The second rebuilds
// every level of an archive in one run (archive.h). Errors end as ZEM's own do.
#include <cctype>
#include <csignal>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "archive.h"
#include "level/load.h"
#include "level/save.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "toolargs.h"
#include "wad/wad.h"

namespace
{

const char *const UsageText =
    "Usage: zem-rebuild [-w MAIN] [-file PWAD ...] [-sf N] EPISODE MISSION OUT.WAD\n"
    "       zem-rebuild [-w MAIN] [-sf N] [-l LEVELS] [-j N] ARCHIVE [-o OUT]\n"
    "Rebuilds the NODES, SEGS, SSECTORS, REJECT and BLOCKMAP of level E<EPISODE>M<MISSION>\n"
    "and writes the level as a patch WAD file of eleven entries; or rebuilds every level of\n"
    "ARCHIVE and writes the whole archive, every other entry copied as it is.\n"
    "  -w MAIN      the main WAD file (default VARN.WAD)\n"
    "  -file PWAD   patch WAD files read after it, in order\n"
    "  -sf N        the node builder's split factor (default 8)\n"
    "  EPISODE      1 to 3\n"
    "  MISSION      1 to 9\n"
    "  ARCHIVE      a main WAD file, or a patch WAD file read over MAIN\n"
    "  -o OUT       the file written (default ARCHIVE itself; the old file is kept as .BAK)\n"
    "  -l LEVELS    only these levels, as E1M1,E2M3 (default every level)\n"
    "  -j N         levels built at once, on at most N cores (default one per core)\n"
    "Exit status 4: some level could not be built and was copied as it was.\n";

// A whole number from lo to hi, or -1.
int ParseNumber(const char *text, int lo, int hi)
{
    char *end = nullptr;
    long value = strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < lo || value > hi)
        return -1;
    return static_cast<int>(value);
}

struct Request
{
    std::vector<char *> patches;
    int episode = 0, mission = 0;
    const char *output = nullptr;
};

// Reads the arguments into the options and the request; false on a usage error.
bool ParseArguments(int argc, char **argv, Request *request)
{
    if (argc < 4)
        return false;
    int optionsEnd = argc - 3;
    for (int i = 1; i < optionsEnd; i++)
    {
        const char *argument = argv[i];
        if (strcmp(argument, "-w") == 0 && i + 1 < optionsEnd && !IsOptionWord(argv[i + 1]))
            MainWad = argv[++i];
        else if (strcmp(argument, "-sf") == 0 && i + 1 < optionsEnd)
        {
            int factor = ParseNumber(argv[++i], 0, 32767);
            if (factor < 0)
                return false;
            SplitFactor = static_cast<int16_t>(factor);
        }
        else if (strcmp(argument, "-file") == 0 && i + 1 < optionsEnd && argv[i + 1][0] != '-')
        {
            while (i + 1 < optionsEnd && argv[i + 1][0] != '-')
                request->patches.push_back(argv[++i]);
        }
        else
            return false;
    }
    request->episode = ParseNumber(argv[argc - 3], 1, 3);
    request->mission = ParseNumber(argv[argc - 2], 1, 9);
    request->output = argv[argc - 1];
    return request->episode > 0 && request->mission > 0 && request->output[0] != '\0' &&
           !IsOptionWord(request->output);
}

void Rebuild(const Request &request, std::chrono::steady_clock::time_point begin)
{
    // The archives as ZEM's start-up opens them: patch names upper-cased, the archives
    // that supply nothing closed again.
    OpenMainWad(MainWad);
    for (char *name : request.patches)
    {
        for (char *c = name; *c != '\0'; c++)
            *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
        OpenPatchWad(name);
    }
    CloseUnusedWads();
    if (FindOpenWadFile(request.output) != nullptr)
        FatalError("\"%s\" is an open WAD file; choose another output file", request.output);

    char levelName[24];
    snprintf(levelName, sizeof levelName, "E%dM%d", request.episode, request.mission);
    LoadLevel(static_cast<int16_t>(request.episode), static_cast<int16_t>(request.mission));
    SaveFigures figures{};
    if (WriteLevelArchive(request.output, 1, &figures) == 0)
        FatalError("level %s is too large for its BLOCKMAP (its lists would pass word 65535); nothing written",
                   levelName);
    FreeLevel();
    CloseAllWads();

    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    printf("\nLevel %s rebuilt into \"%s\":\n", levelName, request.output);
    printf("  Vertices:   %d before, %d after the splits\n", figures.verticesBefore, figures.verticesAfter);
    printf("  Segs:       %d\n", figures.segs);
    printf("  SSectors:   %d\n", figures.subSectors);
    printf("  Nodes:      %d\n", figures.nodes);
    printf("  REJECT:     %ld bytes\n", static_cast<long>(figures.rejectSize));
    printf("  BLOCKMAP:   %ld bytes\n", static_cast<long>(figures.blockmapSize));
    printf("  Time:       %.3f s\n", seconds);
}

}  // namespace

int main(int argc, char **argv)
{
    auto begin = std::chrono::steady_clock::now();
    ResetOptions();
    // A batch program has no speaker to beep with.
    Quiet = 1;
    Quieter = 1;
    for (int i = 1; i < argc; i++)
        if (IsHelpOption(argv[i]))
        {
            fputs(UsageText, stdout);
            return 0;
        }
    // A write past the file size limit fails with a message instead of ending the program.
    signal(SIGXFSZ, SIG_IGN);
    Request request;
    ArchiveRequest archiveRequest;
    bool oneLevel = ParseArguments(argc, argv, &request);
    if (!oneLevel)
    {
        ResetOptions();
        Quiet = 1;
        Quieter = 1;
        if (!ParseArchiveArguments(argc, argv, &archiveRequest))
        {
            fputs(UsageText, stderr);
            return ToolUsageStatus;
        }
    }
    int status = 0;
    try
    {
        if (oneLevel)
            Rebuild(request, begin);
        else
            status = RebuildArchive(archiveRequest, begin);
    }
    catch (const FatalExit &)
    {
        FreeLevel();
        status = FatalExitStatus;
    }
    fflush(stdout);
    return status;
}
