/*
 * Implements the helpers the benchmarks share. SilentStdout points the standard output descriptor
 * at /dev/null and puts the saved descriptor back on destruction. Time and RepeatsArgument (which
 * QuickRun caps at 1) run and count the workload. ArchiveArgument falls back to MakeDemoArchive,
 * which makes the ScratchFolder before running the demo maker into it, so the archive is deleted
 * along with the folder.
 */
#include "benchkit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

SilentStdout::SilentStdout()
{
    // Flushing before the swap sends text already buffered to the real output rather than to
    // /dev/null.
    fflush(stdout);
    // If dup fails, saved is -1 and the destructor skips the restore.
    saved = dup(STDOUT_FILENO);
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
    {
        dup2(null, STDOUT_FILENO);
        close(null);
    }
}

SilentStdout::~SilentStdout()
{
    // Flushing before the restore discards what was buffered while silent instead of letting it
    // reach the terminal.
    fflush(stdout);
    if (saved >= 0)
    {
        dup2(saved, STDOUT_FILENO);
        close(saved);
    }
}

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

bool QuickRun()
{
    const char *quick = std::getenv("ZEM_BENCH_QUICK");
    return quick != nullptr && std::strcmp(quick, "1") == 0;
}

int RepeatsArgument(int argc, char **argv, int index, int fallback)
{
    if (QuickRun())
        return 1;
    // atoi gives 0 for a non-number, so "abc" and "-5" both become 1.
    return argc > index ? std::max(1, std::atoi(argv[index])) : fallback;
}

ScratchFolder::~ScratchFolder()
{
    if (path.empty())
        return;
    std::error_code ignored;  // a benchmark's leftovers are no reason to fail it
    std::filesystem::remove_all(path, ignored);
}

bool ScratchFolder::Make()
{
    if (!path.empty())
        return true;
    // mkdtemp replaces the X's in place, so the pattern must be a writable array.
    char pattern[] = "/tmp/zembench.XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return false;
    path = pattern;
    return true;
}

std::string MakeDemoArchive(const char *program, ScratchFolder &scratch)
{
    if (!scratch.Make())
    {
        fprintf(stderr, "%s: cannot make a folder under /tmp\n", program);
        return "";
    }
    std::string archive = scratch.path + "/VARN.WAD";
    std::string command = std::string("\"") + ZEM_MAKEDEMO + "\" \"" + archive + "\" >/dev/null";
    if (std::system(command.c_str()) != 0)
    {
        fprintf(stderr, "%s: the demo archive maker failed\n", program);
        return "";
    }
    return archive;
}

std::string ArchiveArgument(int argc, char **argv, int index, const char *program, ScratchFolder &scratch)
{
    if (argc > index && argv[index][0] != '\0')
        return argv[index];
    return MakeDemoArchive(program, scratch);
}

void WithoutMessageBus()
{
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:", 1);
}
