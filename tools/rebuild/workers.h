// Building levels in worker processes: a worker is a process of its own, forked from the
// program that reads the archive, that builds level after level, each from a fresh load,
// so the level arrays and the node builder's lists of one build are never shared with
// another build at work, whatever the number run at once. A worker sends each level
// archive image back through a pipe; one whose build failed ends.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "level/save.h"

// One level to build, and what its worker sent back.
struct LevelBuild
{
    std::string name;  // "E1M1"
    int16_t episode = 0, mission = 0;
    int64_t bytes = 0;  // of its lumps in the archive: the larger level is started first
    bool started = false, done = false;
    bool built = false;          // false: `reason` says why it was not
    std::string reason;
    std::vector<uint8_t> image;  // the eleven entries as a patch archive, when built
    SaveFigures figures{};
    int32_t lineDefs = 0;
    double milliseconds = 0;     // loading and building in the worker
};

// Writes all of the bytes to a pipe or a file, however many each write takes; false when
// one fails (errno says why; ENOSPC when nothing more would go).
bool WriteAll(int fd, const void *data, size_t size);

// Opens the archives of the run afresh in a worker (the parent holds none open as ZEM
// opens them while workers run, so no two processes share a file position).
using OpenArchives = std::function<void()>;

// Called in the parent whenever a build starts or ends.
using BuildEvent = std::function<void(const std::vector<LevelBuild> &builds)>;

// Builds every level of the list with at most `workers` workers; each ends built or with
// its reason. The levels are built in any order, and each build's result does not depend on
// it nor on the builds before it in the same worker: with several workers the largest
// levels start first, so that no long build is left to run alone at the end; one worker
// takes them in list order.
void BuildLevels(std::vector<LevelBuild> &builds, int workers, const OpenArchives &open, const BuildEvent &event);
