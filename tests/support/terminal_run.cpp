/*
 * Drives a child process through a pseudo-terminal, which the test reaches through the master
 * descriptor. ReadSome appends whatever arrives to output. WaitFor searches that output and reads
 * more until the text shows, the terminal hangs up, or it stays quiet. Finish drains the rest and
 * reaps the child.
 */
#include "support/terminal_run.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

// Long enough for any program of ours under the sanitizers; only a hung run waits it out.
constexpr int QuietLimitMs = 30000;

TerminalRun::TerminalRun(const std::string &program, const std::vector<std::string> &arguments,
                         const struct termios &mode)
{
    struct termios copy = mode;
    fflush(stdout);
    child_ = forkpty(&master_, nullptr, &copy, nullptr);
    if (child_ < 0)
        throw std::runtime_error("cannot open a pseudo-terminal");
    if (child_ == 0)
    {
        std::vector<std::string> words = {program};
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char *> argv;
        for (std::string &w : words)
            argv.push_back(w.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
}

TerminalRun::~TerminalRun()
{
    if (child_ > 0)
    {
        // Kills a child that is still running, for example after a failed WaitFor, and reaps it.
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0)
        close(master_);
}

bool TerminalRun::ReadSome(int milliseconds)
{
    struct pollfd p = {master_, POLLIN, 0};
    if (poll(&p, 1, milliseconds) <= 0)
        return false;
    char buffer[4096];
    ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0)
        return false;  // the terminal hangs up once the program has ended
    output.append(buffer, static_cast<size_t>(got));
    return true;
}

bool TerminalRun::WaitFor(const std::string &text)
{
    for (;;)
    {
        // Searching from seen_, which each match moves past its text, keeps an earlier showing
        // from satisfying a later wait. Waiting twice for one text needs it shown twice.
        size_t at = output.find(text, seen_);
        if (at != std::string::npos)
        {
            seen_ = at + text.size();
            return true;
        }
        if (!ReadSome(QuietLimitMs))
            return false;
    }
}

void TerminalRun::Type(const std::string &bytes)
{
    if (write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot type on the pseudo-terminal");
}

int TerminalRun::Finish()
{
    // Reads until the program hangs up the terminal or stays quiet for the whole limit.
    while (ReadSome(QuietLimitMs))
    {
    }
    int status = 0;
    if (waitpid(child_, &status, 0) != child_)
        return -1;
    child_ = -1;
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct termios TerminalRun::Mode() const
{
    struct termios mode = {};
    tcgetattr(master_, &mode);
    return mode;
}

struct termios CookedTerminalMode(bool echo)
{
    struct termios mode = {};
    // Raw mode clears output post-processing. The lines below turn back on CR-to-newline input
    // mapping, line editing, signal keys and, if asked, echo.
    cfmakeraw(&mode);
    mode.c_iflag |= ICRNL;
    mode.c_lflag |= ICANON | ISIG | IEXTEN | (echo ? ECHO | ECHOE | ECHOK : 0);
    mode.c_cflag |= CS8 | CREAD;
    mode.c_cc[VINTR] = 3;
    mode.c_cc[VQUIT] = 28;
    mode.c_cc[VERASE] = 127;
    mode.c_cc[VKILL] = 21;
    mode.c_cc[VEOF] = 4;
    mode.c_cc[VMIN] = 1;
    mode.c_cc[VTIME] = 0;
    cfsetispeed(&mode, B38400);
    cfsetospeed(&mode, B38400);
    return mode;
}
