// zem-rebuild's whole-archive form: every level of an archive (or those named with -l)
// rebuilt in one run, every other entry copied, the result written in place of the
// archive (kept as its ".BAK") or into another file.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct ArchiveRequest
{
    const char *archive = nullptr;
    const char *output = nullptr;     // nullptr: the archive itself
    std::vector<std::string> levels;  // -l: only these ("E1M1"); empty: every level
    int workers = 0;                  // -j; 0: one per core
};

// Reads the arguments of this form into the options and the request; false on a usage
// error.
bool ParseArchiveArguments(int argc, char **argv, ArchiveRequest *request);

// Rebuilds the levels and writes the output. Returns the exit status: 0, or
// LevelFailedStatus when some level could not be built (it is copied as it was). Errors
// that stop the whole run end through FatalError, with nothing written.
int RebuildArchive(const ArchiveRequest &request, std::chrono::steady_clock::time_point begin);

constexpr int LevelFailedStatus = 4;
