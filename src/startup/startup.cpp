#include "startup/startup.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "startup/banner.h"
#include "startup/errors.h"
#include "startup/options.h"
#include "startup/shell.h"
#include "wad/wad.h"

// The name of the debug log, kept in the current folder.
static const char *const LogFileName = "ZEM.LOG";

static void CloseLog()
{
    if (LogFile != nullptr)
        fclose(LogFile);
    LogFile = nullptr;
}

// Opens the main archive. A folder without it is where a new user starts: under the
// fatal error a hint says how to name one or get the demo archive.
static void OpenMainWadWithHint()
{
    try
    {
        OpenMainWad(MainWad);
    }
    catch (const FatalExit &)
    {
        if (!FileExists(MainWad))
        {
            printf("Hint: name the main archive with -w, or run \"bash scripts/run.sh\" for the demo archive.\n");
            fflush(stdout);
        }
        throw;
    }
}

// The start-up order: banner, configuration file, command line, log, welcome box,
// archives; then the shell; then the shut-down.
static void StartAndRun(int argc, char **argv)
{
    PrintCredits(stdout);

    // The configuration file must be known before it is read, so "-config" is looked
    // for first (exactly as written; the last argument has no name after it).
    for (int i = 1; i < argc - 1; i++)
    {
        if (strcmp(argv[i], "-config") == 0)
        {
            ConfigFile = argv[i + 1];
            break;
        }
    }
    ParseConfigFile(ConfigFile);
    ParseCommandLine(argc - 1, argv + 1);

    if (VideoMode == 1)
        VideoMode = 2;
    if (Debug == 1)
    {
        LogFile = OpenExistingFile(LogFileName, "a");
        if (LogFile == nullptr)
            printf("Warning: Could not open log file \"%s\"", LogFileName);
        WriteLog(": Welcome to ZEM!\n");
    }
    if (Quieter == 1)
        Quiet = 1;
    if (Reminder == 1)
        PrintWelcome(stdout);

    OpenMainWadWithHint();
    if (PatchWads != nullptr)
    {
        for (char **name = PatchWads; *name != nullptr; name++)
        {
            for (char *c = *name; *c != '\0'; c++)
                *c = static_cast<char>(toupper(static_cast<unsigned char>(*c)));
            OpenPatchWad(*name);
        }
    }
    CloseUnusedWads();

    RunCommandShell();

    CloseAllWads();
    WriteLog(": The end!\n\n\n");
    CloseLog();
}

int RunZem(int argc, char **argv)
{
    ResetOptions();
    int status = 0;
    try
    {
        StartAndRun(argc, argv);
    }
    catch (const UsageShown &)
    {
        status = 0;
    }
    catch (const FatalExit &)
    {
        status = FatalExitStatus;
    }
    CloseAllWads();
    CloseLog();
    ForgetShellNames();
    fflush(stdout);
    return status;
}
