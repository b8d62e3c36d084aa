// Building levels in worker processes: a worker is a process of its own, forked from the
// program that reads the archive, that builds level after level, each from a fresh load,
// so the level arrays and the node builder's lists of one build are never shared with
// another build at work, whatever the number run at once. A worker writes each level's ten
// lumps into the output file itself when the parent can tell it where they go (every entry
// before them known), and otherwise sends the level archive image back through a pipe; one
// whose build failed ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "level/save.h"
#include "wad/wad.h"

// One level to build, and what its worker sent back.
struct LevelBuild
{
    std::string name;  // "E1M1"
    int16_t episode = 0, mission = 0;
    int64_t bytes = 0;  // of its lumps in the archive: the larger level is started first
    bool started = false, done = false;
    bool built = false;          // false: `reason` says why it was not
    std::string reason;
    std::vector<uint8_t> image;  // the eleven entries as a patch archive, when built and sent
    // Where the ten lumps go in the output once the parent knew it (-1 before): a built
    // level with a place was written there by its worker. `lumps` are their entries,
    // starts counted from `place`.
    int64_t place = -1;
    bool placed = false;         // place and lumps known while the worker still writes them
    int writeError = 0;          // errno of the worker's write that failed
    WadDirEntry lumps[10] = {};
    SaveFigures figures{};
    int32_t lineDefs = 0;
    double milliseconds = 0;     // loading and building in the worker
};

// Writes all of the bytes to a pipe or a file, however many each write takes; false when
// one fails (errno says why; ENOSPC when nothing more would go).
bool WriteAll(int fd, const void *data, size_t size);
// The same at `place` of a file, leaving its position as it is (-1: where it stands).
bool WriteAllAt(int fd, const void *data, size_t size, int64_t place);
// Writes the ten lumps of a level archive image (the eleven entries of a patch archive)
// one right after the other from `place` of a file; 0, or the errno of the write that
// failed.
int WriteLumps(int fd, const std::vector<uint8_t> &image, int64_t place);

// Opens the archives of the run afresh in a worker (the parent holds none open as ZEM
// opens them while workers run, so no two processes share a file position).
using OpenArchives = std::function<void()>;

// Called in the parent whenever a build starts, ends or is placed.
using BuildEvent = std::function<void(const std::vector<LevelBuild> &builds)>;

// The output file the workers write into, and where a build's lumps go in it: -1 while
// some entry before them is not known yet.
struct OutputPlaces
{
    int fd;
    std::function<int64_t(size_t build)> placeOf;
};

// The workers told to end, waited for when this goes: they end (freeing a large level
// can take a while) while the parent finishes the output, and none is left behind.
struct EndingWorkers
{
    std::vector<pid_t> pids;
    ~EndingWorkers();
};

// Builds every level of the list with at most `workers` workers; each ends built or with
// its reason. The levels are built in any order, and each build's result does not depend on
// it nor on the builds before it in the same worker. With several workers the long builds
// start first, the longest first, so that none is left to run alone at the end, and the
// others follow in list order, so that the output can be written behind them; one worker
// takes them all in list order.
void BuildLevels(std::vector<LevelBuild> &builds, int workers, const OpenArchives &open, const OutputPlaces &output,
                 EndingWorkers &ending, const BuildEvent &event);
