// Each worker is a forked copy of the program: it opens the archives, loads its level, builds
// the level archive image exactly as a save does, writes a fixed header, the reason (when it
// failed) and the image to its pipe, and ends. The parent waits on the pipes with poll, so a
// worker never blocks on a full pipe, and a worker that dies (a signal, memory) is told apart
// from one that reported: its level fails with the cause. The parent holds no archive open
// while workers run, and it starts no threads: fork copies only the thread that calls it.
#include "workers.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <new>

#include "level/level.h"
#include "level/load.h"
#include "startup/errors.h"
#include "wad/wad.h"

namespace
{

// What a worker writes before the reason and the image.
struct WorkerHeader
{
    uint8_t built;
    int32_t lineDefs;
    SaveFigures figures;
    double milliseconds;
    uint64_t reasonSize, imageSize;
};

// Writes all of the bytes, however the pipe takes them; false when the reader is gone.
bool WriteAll(int fd, const void *data, size_t size)
{
    const char *bytes = static_cast<const char *>(data);
    while (size > 0)
    {
        ssize_t written = write(fd, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

// The work of the forked process; never returns.
[[noreturn]] void RunWorker(const LevelBuild &build, const OpenArchives &open, int fd)
{
    // What ZEM's layers print while opening and loading (and a fatal error's message, which
    // comes back as the reason) is not for the user's screen.
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0)
    {
        dup2(quiet, STDOUT_FILENO);
        close(quiet);
    }
    WorkerHeader header{};
    std::string reason;
    std::vector<uint8_t> image;
    try
    {
        open();
        auto begin = std::chrono::steady_clock::now();
        LoadLevel(build.episode, build.mission);
        header.lineDefs = LineDefCount;
        if (BuildLevelArchiveBytes(1, &image, &header.figures) == 0)
            reason = "too large for its BLOCKMAP (its lists would pass word 65535)";
        else
            header.built = 1;
        header.milliseconds =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        FreeLevel();
        CloseAllWads();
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
    header.reasonSize = reason.size();
    header.imageSize = image.size();
    bool sent = WriteAll(fd, &header, sizeof header) && WriteAll(fd, reason.data(), reason.size()) &&
                WriteAll(fd, image.data(), image.size());
    close(fd);
    _exit(sent ? 0 : 1);
}

// Reads what a worker sent into its build; `status` is how the worker ended.
void TakeResult(LevelBuild &build, const std::vector<uint8_t> &received, int status)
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
    build.image.assign(reason + header.reasonSize, reason + header.reasonSize + header.imageSize);
    build.lineDefs = header.lineDefs;
    build.figures = header.figures;
    build.milliseconds = header.milliseconds;
    build.built = header.built != 0;
}

// A worker at work: its build, process and the pipe it writes to.
struct Running
{
    size_t build;
    pid_t pid;
    int fd;
    std::vector<uint8_t> received;
};

}  // namespace

void BuildLevels(std::vector<LevelBuild> &builds, int workers, const OpenArchives &open, const BuildEvent &event)
{
    std::vector<Running> running;
    std::vector<size_t> queue(builds.size());
    for (size_t k = 0; k < queue.size(); k++)
        queue[k] = k;
    if (workers > 1)
        std::stable_sort(queue.begin(), queue.end(),
                         [&](size_t a, size_t b) { return builds[a].bytes > builds[b].bytes; });
    size_t next = 0;
    for (;;)
    {
        while (static_cast<int>(running.size()) < workers && next < queue.size())
        {
            size_t index = queue[next++];
            LevelBuild &build = builds[index];
            if (build.done)
                continue;  // refused before any build
            int fds[2];
            if (pipe2(fds, O_CLOEXEC) != 0)
            {
                build.done = true;
                build.reason = std::string("no worker could be started: ") + strerror(errno);
                event(builds);
                continue;
            }
            fflush(stdout);
            fflush(stderr);
            pid_t pid = fork();
            if (pid == 0)
            {
                close(fds[0]);
                for (const Running &other : running)
                    close(other.fd);
                RunWorker(build, open, fds[1]);
            }
            close(fds[1]);
            if (pid < 0)
            {
                close(fds[0]);
                build.done = true;
                build.reason = std::string("no worker could be started: ") + strerror(errno);
                event(builds);
                continue;
            }
            build.started = true;
            running.push_back({index, pid, fds[0], {}});
            event(builds);
        }
        if (running.empty())
            return;

        std::vector<pollfd> waiting;
        for (const Running &worker : running)
            waiting.push_back({worker.fd, POLLIN, 0});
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
            Running &worker = running[k];
            uint8_t buffer[65536];
            ssize_t got = read(worker.fd, buffer, sizeof buffer);
            if (got < 0 && (errno == EINTR || errno == EAGAIN))
                continue;
            if (got > 0)
            {
                worker.received.insert(worker.received.end(), buffer, buffer + got);
                continue;
            }
            // The end of the pipe: the worker has sent all it will.
            close(worker.fd);
            int status = 0;
            while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR)
            {
            }
            TakeResult(builds[worker.build], worker.received, status);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
            event(builds);
        }
    }
}
