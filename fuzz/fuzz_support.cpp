#include "fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>

#include "level/level.h"
#include "level/load.h"
#include "level/texture_names.h"
#include "startup/options.h"

namespace
{
std::string ScratchFolder;

// The scratch folder goes when the target ends normally; after a crash it stays, with the
// files of the input that crashed.
void RemoveScratchFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(ScratchFolder, ignored);
}
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Headless: no window, and the beeps and pauses of a fatal error take no time.
    setenv("ZEM_VIDEO", "headless", 1);
    unsetenv("ZEM_SCRIPT");
    unsetenv("ZEM_SOUND_LOG");
    // In memory where the machine offers it: every input writes and rewrites files.
    char inMemory[] = "/dev/shm/zemfuzz.XXXXXX";
    char onDisk[] = "/tmp/zemfuzz.XXXXXX";
    const char *folder = mkdtemp(inMemory);
    if (folder == nullptr)
        folder = mkdtemp(onDisk);
    if (folder == nullptr)
        Finding("cannot make a scratch folder");
    ScratchFolder = folder;
    atexit(RemoveScratchFolder);
    // libFuzzer reports on standard error; ZEM's listings and messages go nowhere.
    int null = open("/dev/null", O_WRONLY);
    if (null >= 0)
    {
        fflush(stdout);
        dup2(null, STDOUT_FILENO);
        close(null);
    }
    ResetOptions();
    Quiet = 1;
    Quieter = 1;
    return 0;
}

const char *ScratchFile(const char *name)
{
    static std::map<std::string, std::string> paths;
    auto [place, added] = paths.try_emplace(name, ScratchFolder + "/" + name);
    return place->second.c_str();
}

void WriteInputFile(const char *fileName, const uint8_t *data, size_t size, const char *kind)
{
    FILE *file = fopen(fileName, "wb");
    if (file == nullptr)
        Finding(std::string("cannot write ") + fileName);
    size_t kindSize = 0;
    if (kind != nullptr)
    {
        kindSize = size < 4 ? size : 4;
        fwrite(kind, 1, kindSize, file);
    }
    if (size > kindSize)
        fwrite(data + kindSize, 1, size - kindSize, file);
    if (fclose(file) != 0)
        Finding(std::string("cannot write ") + fileName);
}

void OpenInputAsMainArchive(const uint8_t *data, size_t size)
{
    WriteInputFile(ScratchFile("IN.WAD"), data, size, "IWAD");
    OpenMainWad(ScratchFile("IN.WAD"));
}

bool IsBugMessage(const std::string &message)
{
    const std::string tail = "(this is a BUG!)";
    return message.starts_with("BUG:") || message.ends_with(tail);
}

void CheckRefusal(const FatalExit &exit)
{
    if (IsBugMessage(exit.message))
        Finding("fatal error: " + exit.message);
}

void Finding(const std::string &what)
{
    fprintf(stderr, "\n*** ZEM fuzz finding: %s ***\n", what.c_str());
    fflush(stderr);
    abort();
}

std::vector<uint8_t> EntryData(const MasterDirEntry *entry)
{
    std::vector<uint8_t> bytes(static_cast<size_t>(entry->dir.size));
    SeekWad(entry->wadFile, entry->dir.start);
    ReadWadBytes(entry->wadFile, bytes.data(), entry->dir.size);
    return bytes;
}

std::string EntryName(const WadDirEntry &dir)
{
    return std::string(dir.name, strnlen(dir.name, sizeof dir.name));
}

void EndSession()
{
    FreeLevel();
    LevelDirEntry = nullptr;
    FreeWallTextureNames();
    FreeFlatNames();
    CloseAllWads();
}
