// Each worker is a forked copy of the program: it opens the archives once and then builds
// the levels the parent hands it, one after another. A build loads its level afresh and
// builds the level archive image exactly as a save does (the level arrays and every list of
// the node builder start over with each load, as when the editor loads another level).
// When the parent told it where the level's lumps go in the output, it writes them there
// itself (announcing a large level's first, so that the parent goes on past them
// meanwhile); when it was told nothing, it asks once the level is built, and sends the
// image through its result pipe if the place is still not known (an earlier level is at
// work). Each build ends with a fixed header and the reason (when it failed) or the image
// (when sent) on the result pipe. A worker whose build failed ends, so a failure never
// leaves anything behind for the next level: that one goes to a fresh worker. The parent
// hands out a worker's first level at the fork and the others through its command pipe,
// waits on the result pipes with poll (a worker never blocks on a full pipe), and tells a
// worker that dies (a signal, memory) from one that reported: its level fails with the
// cause, or, when the output has gone on past its lumps, the run. The parent opens no archive the
// way ZEM does while workers run (what it copies it reads with pread, at no file position
// the workers could share), and it starts no threads: fork copies only the thread that
// calls it.
//
// A run uses at most as many cores as it has workers: each build keeps to one thread while
// the other workers build too, and the node builder of a build left at work with fewer
// others than that may use a free core. The parent counts the builds at work in memory
// it shares with its workers, which read it.
#include "workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

#include "level/level.h"
#include "level/load.h"
#include "nodes/nodes.h"
#include "platform/cores.h"
#include "startup/errors.h"

namespace
{

// The builds at work, counted by the parent in memory its workers share, and the most that
// may be at work on their own cores.
std::atomic<int32_t> *BuildsAtWork = nullptr;
int32_t CoresOfTheRun = 1;
static_assert(std::atomic<int32_t>::is_always_lock_free, "the count is shared between processes");

// Whether a build may start a second thread: a core of the run is free.
bool CoreOfTheRunFree()
{
    return BuildsAtWork->load(std::memory_order_relaxed) < CoresOfTheRun;
}

// What a worker sends after a build: it failed (the reason follows), it asks where its
// lumps go (the parent answers with a Command), it is writing a large level's lumps at the
// place it was given, it wrote them there, or it sends its image.
enum class BuildState : uint8_t
{
    Failed,
    AsksPlace,
    Writing,
    Written,
    Sent
};

// Lumps of at least this many bytes are announced before they are written, so that the
// parent goes on with what follows them meanwhile.
constexpr int32_t AnnouncedLumpsSize = 1 << 18;

// What a worker writes before the reason and the image.
struct WorkerHeader
{
    BuildState state;
    int32_t lineDefs;
    int32_t writeError;  // errno of a write into the output that failed
    SaveFigures figures;
    double milliseconds;
    WadDirEntry lumps[10];  // starts counted from the level's place
    uint64_t reasonSize, imageSize;
};

// What the parent sends a worker: the next build and where its lumps go (-1: not known
// yet); or, answering AsksPlace, the place alone.
struct Command
{
    uint32_t build;
    int64_t place;
};

// Reads exactly `size` bytes; false at the end of the pipe.
bool ReadAll(int fd, void *data, size_t size)
{
    char *bytes = static_cast<char *>(data);
    while (size > 0)
    {
        ssize_t got = read(fd, bytes, size);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// Entry k of a level archive image's directory (the eleven entries of a patch archive:
// the marker, then the ten lumps).
WadDirEntry ImageEntry(const std::vector<uint8_t> &image, int k)
{
    int32_t imageDirectory;
    memcpy(&imageDirectory, image.data() + 8, 4);
    WadDirEntry entry;
    memcpy(&entry, image.data() + imageDirectory + 16 * k, sizeof entry);
    return entry;
}

// The ten lumps of a level archive image: their entries as the output holds them, one
// right after the other from the level's place.
void LumpsOfImage(const std::vector<uint8_t> &image, WadDirEntry *lumps)
{
    int32_t start = 0;
    for (int k = 0; k < 10; k++)
    {
        lumps[k] = ImageEntry(image, k + 1);
        lumps[k].start = start;
        start += lumps[k].size;
    }
}

// Builds one level in the worker and sends the result, writing its lumps into the output
// first when their place is known; false when the build failed or its result could not be
// sent.
bool BuildInWorker(const LevelBuild &build, int64_t place, const OpenArchives &open, bool *opened, int outputFd,
                   int commandFd, int resultFd)
{
    WorkerHeader header{};
    header.state = BuildState::Failed;
    std::string reason;
    std::vector<uint8_t> image;
    bool built = false;
    try
    {
        if (!*opened)
        {
            open();
            *opened = true;
        }
        auto begin = std::chrono::steady_clock::now();
        LoadLevel(build.episode, build.mission);
        header.lineDefs = LineDefCount;
        if (BuildLevelArchiveBytes(1, &image, &header.figures) == 0)
            reason = "too large for its BLOCKMAP (its lists would pass word 65535)";
        else
            built = true;
        header.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
    }
    catch (const FatalExit &exit)
    {
        reason = exit.message;
        image.clear();
    }
    catch (const std::bad_alloc &)
    {
        reason = "out of memory";
        image.clear();
    }
    if (built)
    {
        LumpsOfImage(image, header.lumps);
        if (place < 0)
        {
            header.state = BuildState::AsksPlace;
            Command answer{};
            if (!WriteAll(resultFd, &header, sizeof header) || !ReadAll(commandFd, &answer, sizeof answer))
                return false;
            place = answer.place;
        }
        else if (header.lumps[9].start + header.lumps[9].size >= AnnouncedLumpsSize)
        {
            header.state = BuildState::Writing;
            if (!WriteAll(resultFd, &header, sizeof header))
                return false;
        }
        if (place >= 0)
        {
            header.state = BuildState::Written;
            header.writeError = WriteLumps(outputFd, image, place);
            image.clear();
        }
        else
            header.state = BuildState::Sent;
    }
    else
        image.clear();
    header.reasonSize = reason.size();
    header.imageSize = image.size();
    bool sent = WriteAll(resultFd, &header, sizeof header) && WriteAll(resultFd, reason.data(), reason.size()) &&
                WriteAll(resultFd, image.data(), image.size());
    FreeLevel();
    return sent && header.state != BuildState::Failed && header.writeError == 0;
}

// The work of the forked process: `first`, then every level the command pipe names, until
// the pipe ends or a build fails; never returns.
[[noreturn]] void RunWorker(const std::vector<LevelBuild> &builds, Command first, const OpenArchives &open,
                            int outputFd, int commandFd, int resultFd)
{
    // What ZEM's layers print while opening and loading (and a fatal error's message, which
    // comes back as the reason) is not for the user's screen.
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0)
    {
        dup2(quiet, STDOUT_FILENO);
        close(quiet);
    }
    SecondCoreFree = CoreOfTheRunFree;
    bool opened = false;
    Command command = first;
    do
    {
        if (command.build >= builds.size() ||
            !BuildInWorker(builds[command.build], command.place, open, &opened, outputFd, commandFd, resultFd))
            break;
    } while (ReadAll(commandFd, &command, sizeof command));
    _exit(0);
}

// Takes what a worker sent into its build, moving the image out of `received`; `status`
// is how the worker ended, when it ended before sending all of it.
void TakeResult(LevelBuild &build, std::vector<uint8_t> &received, int status)
{
    build.done = true;
    build.built = false;
    WorkerHeader header;
    if (received.size() < sizeof header)
    {
        char cause[80];
        if (WIFSIGNALED(status))
            snprintf(cause, sizeof cause, "its build ended on signal %d (%s)", WTERMSIG(status),
                     strsignal(WTERMSIG(status)));
        else
            snprintf(cause, sizeof cause, "its build ended without a result");
        build.reason = cause;
        return;
    }
    memcpy(&header, received.data(), sizeof header);
    if (received.size() != sizeof header + header.reasonSize + header.imageSize)
    {
        build.reason = "its build ended before its result was sent";
        return;
    }
    const uint8_t *reason = received.data() + sizeof header;
    build.reason.assign(reason, reason + header.reasonSize);
    if (header.state == BuildState::Sent)
    {
        received.erase(received.begin(),
                       received.begin() + static_cast<std::ptrdiff_t>(sizeof header + header.reasonSize));
        build.image = std::move(received);
    }
    received.clear();
    build.lineDefs = header.lineDefs;
    build.figures = header.figures;
    build.milliseconds = header.milliseconds;
    build.built = header.state == BuildState::Written || header.state == BuildState::Sent;
    build.writeError = header.writeError;
    memcpy(build.lumps, header.lumps, sizeof build.lumps);
}

// A worker process: the build it is on, its two pipes, and the result coming in (`got`
// bytes of it so far).
struct Worker
{
    size_t build;
    pid_t pid;
    int commandFd, resultFd;
    std::vector<uint8_t> received;
    size_t got = 0;
};

// The bytes of the whole result coming from a worker, once its header has come; 0 before.
size_t ResultSize(const Worker &worker)
{
    WorkerHeader header;
    if (worker.got < sizeof header)
        return 0;
    memcpy(&header, worker.received.data(), sizeof header);
    return sizeof header + header.reasonSize + header.imageSize;
}

// Ends a worker: closing its command pipe lets it end, and it is waited for. Returns how
// it ended.
int EndWorker(Worker &worker)
{
    close(worker.commandFd);
    close(worker.resultFd);
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR)
    {
    }
    return status;
}

// Starts a worker on builds[index]; when none can be started, the build fails with the
// reason.
void StartWorker(std::vector<LevelBuild> &builds, size_t index, const OpenArchives &open, const OutputPlaces &output,
                 std::vector<Worker> &workers)
{
    LevelBuild &build = builds[index];
    int commands[2], results[2];
    if (pipe2(commands, O_CLOEXEC) != 0)
    {
        build.done = true;
        build.reason = std::string("no worker could be started: ") + strerror(errno);
        return;
    }
    if (pipe2(results, O_CLOEXEC) != 0)
    {
        build.done = true;
        build.reason = std::string("no worker could be started: ") + strerror(errno);
        close(commands[0]);
        close(commands[1]);
        return;
    }
    fflush(stdout);
    fflush(stderr);
    Command first{static_cast<uint32_t>(index), output.placeOf(index)};
    build.place = first.place;
    BuildsAtWork->fetch_add(1);
    pid_t pid = fork();
    if (pid == 0)
    {
        // Only its own ends stay open: a pipe of another worker held here would keep that
        // worker from seeing its command pipe end.
        close(commands[1]);
        close(results[0]);
        for (const Worker &other : workers)
        {
            close(other.commandFd);
            close(other.resultFd);
        }
        RunWorker(builds, first, open, output.fd, commands[0], results[1]);
    }
    close(commands[0]);
    close(results[1]);
    if (pid < 0)
    {
        BuildsAtWork->fetch_sub(1);
        build.done = true;
        build.reason = std::string("no worker could be started: ") + strerror(errno);
        close(commands[1]);
        close(results[0]);
        return;
    }
    build.started = true;
    workers.push_back({index, pid, commands[1], results[0], {}});
}

// What a run holds while it builds, given back however it ends: workers still at work when
// the parent stops early (an error writing the output) are stopped and waited for, so that
// none is left behind; the shared count is unmapped and SIGPIPE handled as before. The
// workers told to end are the caller's to wait for (EndingWorkers).
struct RunScope
{
    std::vector<Worker> &workers;
    void *shared;
    void (*oldPipeHandler)(int);

    ~RunScope()
    {
        for (Worker &worker : workers)
        {
            kill(worker.pid, SIGKILL);
            EndWorker(worker);
        }
        munmap(shared, sizeof(std::atomic<int32_t>));
        BuildsAtWork = nullptr;
        signal(SIGPIPE, oldPipeHandler);
    }
};

}  // namespace

EndingWorkers::~EndingWorkers()
{
    for (pid_t pid : pids)
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR)
        {
        }
}

bool WriteAllAt(int fd, const void *data, size_t size, int64_t place)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0)
    {
        ssize_t written = place < 0 ? write(fd, bytes, size) : pwrite(fd, bytes, size, static_cast<off_t>(place));
        if (written < 0 && errno == EINTR)
            continue;
        if (written == 0)
            errno = ENOSPC;
        if (written <= 0)
            return false;
        bytes += written;
        if (place >= 0)
            place += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool WriteAll(int fd, const void *data, size_t size)
{
    return WriteAllAt(fd, data, size, -1);
}

int WriteLumps(int fd, const std::vector<uint8_t> &image, int64_t place)
{
    for (int k = 1; k <= 10; k++)
    {
        WadDirEntry lump = ImageEntry(image, k);
        if (!WriteAllAt(fd, image.data() + lump.start, static_cast<size_t>(lump.size), place))
            return errno;
        place += lump.size;
    }
    return 0;
}

void BuildLevels(std::vector<LevelBuild> &builds, int workerCount, const OpenArchives &open,
                 const OutputPlaces &output, EndingWorkers &ending, const BuildEvent &event)
{
    void *shared = mmap(nullptr, sizeof(std::atomic<int32_t>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED)
        FatalError("no memory for the level builds: %s", strerror(errno));
    BuildsAtWork = new (shared) std::atomic<int32_t>(0);
    CoresOfTheRun = std::min(workerCount, UsableCores());
    std::vector<Worker> workers;
    // A worker that died is seen on its result pipe; writing to its command pipe must not
    // end the program.
    RunScope scope{workers, shared, signal(SIGPIPE, SIG_IGN)};
    std::vector<size_t> queue;
    for (size_t k = 0; k < builds.size(); k++)
        if (!builds[k].done)  // refused before any build
            queue.push_back(k);
    if (workerCount > 1)
    {
        // A build is long when it is more than an eighth of what each worker has to do.
        int64_t total = 0;
        for (size_t k : queue)
            total += builds[k].bytes;
        auto isLong = [&](size_t k) { return builds[k].bytes * 8 * workerCount > total; };
        std::stable_sort(queue.begin(), queue.end(), [&](size_t a, size_t b) {
            if (isLong(a) != isLong(b))
                return isLong(a);
            return isLong(a) && builds[a].bytes > builds[b].bytes;
        });
    }
    size_t next = 0;
    for (;;)
    {
        while (static_cast<int>(workers.size()) < workerCount && next < queue.size())
        {
            StartWorker(builds, queue[next++], open, output, workers);
            event(builds);
        }
        if (workers.empty())
            break;

        std::vector<pollfd> waiting;
        for (const Worker &worker : workers)
            waiting.push_back({worker.resultFd, POLLIN, 0});
        if (poll(waiting.data(), waiting.size(), -1) < 0)
        {
            if (errno == EINTR)
                continue;
            FatalError("waiting for the level builds failed: %s", strerror(errno));
        }
        for (size_t k = waiting.size(); k-- > 0;)
        {
            if (waiting[k].revents == 0)
                continue;
            // The header first, then the rest into a buffer of the result's size.
            Worker &worker = workers[k];
            size_t whole = ResultSize(worker);
            size_t wanted = whole > 0 ? whole : sizeof(WorkerHeader);
            if (worker.received.size() < wanted)
                worker.received.resize(wanted);
            ssize_t got = read(worker.resultFd, worker.received.data() + worker.got, wanted - worker.got);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got > 0)
            {
                worker.got += static_cast<size_t>(got);
                whole = ResultSize(worker);
                if (whole == 0 || worker.got < whole)
                    continue;
            }
            worker.received.resize(worker.got);
            if (got <= 0)
            {
                // The end of the pipe before a whole result: the worker died on its build.
                BuildsAtWork->fetch_sub(1);
                TakeResult(builds[worker.build], worker.received, EndWorker(worker));
                workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
                event(builds);
                continue;
            }
            LevelBuild &build = builds[worker.build];
            WorkerHeader header;
            memcpy(&header, worker.received.data(), sizeof header);
            worker.got = 0;
            if (header.state == BuildState::AsksPlace || header.state == BuildState::Writing)
            {
                // Built and still at work: told where its lumps go, it writes them there;
                // told nothing yet, it sends them. Once its lumps are placed, the output
                // goes on past them.
                memcpy(build.lumps, header.lumps, sizeof build.lumps);
                bool placed = true;
                if (header.state == BuildState::AsksPlace)
                {
                    Command answer{static_cast<uint32_t>(worker.build), output.placeOf(worker.build)};
                    // A worker that cannot be told has died, as its result pipe shows next.
                    placed = WriteAll(worker.commandFd, &answer, sizeof answer) && answer.place >= 0;
                    if (placed)
                        build.place = answer.place;
                }
                if (placed)
                {
                    build.placed = true;
                    event(builds);
                }
                continue;
            }
            BuildsAtWork->fetch_sub(1);
            TakeResult(build, worker.received, 0);
            // The output goes on first, so that the next level's place may be known.
            event(builds);
            // A worker goes on while its builds succeed and levels are left; a failed
            // build ended it.
            bool handed = false;
            if (build.built && build.writeError == 0 && next < queue.size())
            {
                Command command{static_cast<uint32_t>(queue[next]), output.placeOf(queue[next])};
                BuildsAtWork->fetch_add(1);
                handed = WriteAll(worker.commandFd, &command, sizeof command);
                if (!handed)
                    BuildsAtWork->fetch_sub(1);
                if (handed)
                {
                    worker.build = queue[next++];
                    builds[worker.build].started = true;
                    builds[worker.build].place = command.place;
                }
            }
            if (!handed)
            {
                // Its command pipe closed, it ends by itself; it is waited for at the end.
                close(worker.commandFd);
                close(worker.resultFd);
                ending.pids.push_back(worker.pid);
                workers.erase(workers.begin() + static_cast<std::ptrdiff_t>(k));
            }
            event(builds);
        }
    }
}
