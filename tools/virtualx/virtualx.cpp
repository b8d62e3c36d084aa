/*
 * Runs Xvfb as a child process and learns its display number through a pipe. The caller gets a
 * name such as ":1" and a process id that StopVirtualDisplay later ends.
 */
#include "virtualx.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

bool ProgramInstalled(const char *program)
{
    // The shell's command -v exits 0 only when it finds the program, and its output is discarded.
    return std::system((std::string("command -v ") + program + " >/dev/null 2>&1").c_str()) == 0;
}

std::string StartVirtualDisplay(pid_t *server)
{
    *server = -1;
    int pipes[2];
    if (!ProgramInstalled("Xvfb") || pipe(pipes) != 0)
        return "";
    pid_t child = fork();
    if (child == 0)
    {
        close(pipes[0]);
        int null = open("/dev/null", O_RDWR);
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
        // Xvfb writes the number of the display it took on this descriptor.
        std::string fd = std::to_string(pipes[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
               static_cast<char *>(nullptr));
        // 127 is the usual status for a command that could not be run. The pipe then closes with
        // no digits written.
        _exit(127);
    }
    close(pipes[1]);
    std::string number;
    char c;
    // Reads one byte at a time up to the newline that follows the number. End of file, from a
    // server that died or never ran, stops the loop.
    while (read(pipes[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(pipes[0]);
    // Fork failure is checked only after the pipe has been drained and closed, so both descriptors
    // are released on this path too.
    if (child < 0)
        return "";
    if (number.empty())
    {
        // A server that gave no number is ended and reaped.
        StopVirtualDisplay(child);
        return "";
    }
    *server = child;
    return ":" + number;
}

void StopVirtualDisplay(pid_t server)
{
    // The -1 of a failed start is ignored. 0 is refused too, since kill(0) would signal the whole
    // process group.
    if (server <= 0)
        return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}
