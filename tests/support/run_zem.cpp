/*
 * Runs a program as a child process with the given bytes on its standard input. It collects all
 * its standard output, and optionally its standard error, through a pipe, then reaps it.
 * RunZemBinary is RunProgram with ZEM_BINARY.
 */
#include "support/run_zem.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

ZemRun RunZemBinary(const std::vector<std::string> &arguments, const std::string &input)
{
    return RunProgram(ZEM_BINARY, arguments, input);
}

ZemRun RunProgram(const std::string &program, const std::vector<std::string> &arguments, const std::string &input,
                  bool withErrors)
{
    // The input goes through a file, so the child never blocks on a full pipe.
    char inputName[] = "/tmp/zeminput.XXXXXX";
    int inputFd = mkstemp(inputName);
    if (inputFd < 0)
        throw std::runtime_error("cannot make the input file");
    if (write(inputFd, input.data(), input.size()) != static_cast<ssize_t>(input.size()))
        throw std::runtime_error("cannot write the input file");
    lseek(inputFd, 0, SEEK_SET);
    // Unlinking at once keeps the open descriptor usable while leaving nothing behind in /tmp. The
    // seek rewinds the file so the child reads from the start.
    unlink(inputName);

    int out[2];
    if (pipe(out) != 0)
        throw std::runtime_error("cannot make a pipe");
    fflush(stdout);
    pid_t child = fork();
    if (child == 0)
    {
        dup2(inputFd, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        if (withErrors)
            dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        close(inputFd);
        std::vector<char *> argv;
        std::string path = program;
        argv.push_back(path.data());
        std::vector<std::string> copies = arguments;
        for (std::string &a : copies)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Reached only when execv fails, so the run reports status 127, and _exit skips the copied
        // process's exit handlers.
        _exit(127);
    }
    // The parent must close its copy of the write end, or read would never see end of file.
    close(out[1]);
    close(inputFd);
    // The status stays -1 unless the child exits normally, for example when a signal kills it.
    ZemRun run{"", -1};
    char buffer[4096];
    ssize_t got;
    while ((got = read(out[0], buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(got));
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    return run;
}
