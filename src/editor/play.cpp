// Playing the level. The command is split into words here and handed to execvp, never to
// a shell: a file name filled in for "%p" may hold blanks, quotes or a '$' and still
// reaches the game as one argument. Whether the program could start at all is learnt
// through a pipe that the child closes on a successful exec and writes its errno into on
// a failed one, so "cannot start" and "ended with status 127" are told apart.
#include "editor/play.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "startup/options.h"
#include "ui/dialogs.h"
#include "ui/input.h"
#include "wad/wad.h"

namespace
{
// The text that a "%x" stands for, or nullptr for an unknown letter (kept as it is).
const char *Filling(char letter, const char *mainArchive, const char *patchArchive, const std::string &episode,
                    const std::string &mission)
{
    switch (letter)
    {
    case 'm':
        return mainArchive;
    case 'p':
        return patchArchive;
    case 'e':
        return episode.c_str();
    case 'l':
        return mission.c_str();
    case '%':
        return "%";
    default:
        return nullptr;
    }
}

// The archive that supplies level E<episode>M<mission> now, "" when none does.
std::string ArchiveOfLevel(int16_t episode, int16_t mission)
{
    char marker[16];
    snprintf(marker, sizeof marker, "E%dM%d", episode, mission);
    MasterDirEntry *entry = FindMasterDirEntry(MasterDir, marker);
    return entry != nullptr && entry->wadFile != nullptr ? entry->wadFile->fileName : "";
}
}  // namespace

std::vector<std::string> PlayArguments(const char *command, const char *mainArchive, const char *patchArchive,
                                       int16_t episode, int16_t mission)
{
    std::string e = std::to_string(episode), l = std::to_string(mission);
    std::vector<std::string> words;
    std::string word;
    bool inWord = false, quoted = false;
    for (const char *c = command; *c != '\0'; c++)
    {
        if (*c == '"')
        {
            quoted = !quoted;
            inWord = true;
        }
        else if ((*c == ' ' || *c == '\t') && !quoted)
        {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        }
        else if (*c == '%' && c[1] != '\0' && Filling(c[1], mainArchive, patchArchive, e, l) != nullptr)
        {
            word += Filling(c[1], mainArchive, patchArchive, e, l);
            inWord = true;
            c++;
        }
        else
        {
            word += *c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

bool RunPlayCommand(const std::vector<std::string> &words, std::string *problem)
{
    if (words.empty())
    {
        *problem = "the command is empty";
        return false;
    }
    std::vector<char *> argv;
    for (const std::string &word : words)
        argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);

    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
    {
        *problem = std::string("cannot start it: ") + strerror(errno);
        return false;
    }
    fflush(stdout);
    fflush(stderr);
    pid_t child = fork();
    if (child < 0)
    {
        *problem = std::string("cannot start it: ") + strerror(errno);
        close(report[0]);
        close(report[1]);
        return false;
    }
    if (child == 0)
    {
        close(report[0]);
        signal(SIGPIPE, SIG_DFL);
        execvp(argv[0], argv.data());
        int error = errno;
        ssize_t ignored = write(report[1], &error, sizeof error);
        (void)ignored;
        _exit(127);
    }
    close(report[1]);
    int error = 0;
    ssize_t got;
    do
        got = read(report[0], &error, sizeof error);
    while (got < 0 && errno == EINTR);
    close(report[0]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR)
    {
    }
    if (got == static_cast<ssize_t>(sizeof error))
    {
        *problem = std::string("cannot start it: ") + strerror(error);
        return false;
    }
    if (WIFSIGNALED(status))
    {
        *problem = "it was ended by signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
        return false;
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
    {
        *problem = "it ended with status " + std::to_string(WEXITSTATUS(status));
        return false;
    }
    return true;
}

bool PlayCommandSet()
{
    if (PlayCommand != nullptr && PlayCommand[0] != '\0')
        return true;
    Beep();
    ShowNotice(-1, -1, "No game is set to play the level with.",
               "Set the key \"play\" in ZEM.INI (or give -play) to its command.");
    return false;
}

void PlayLevel(int16_t episode, int16_t mission)
{
    if (!PlayCommandSet())
        return;
    std::string patch = ArchiveOfLevel(episode, mission);
    const char *mainArchive = WadFileList != nullptr ? WadFileList->fileName : MainWad;
    std::vector<std::string> words = PlayArguments(PlayCommand, mainArchive, patch.c_str(), episode, mission);
    ShowMessageBox(-1, -1, "Playing E%dM%d...", episode, mission);
    std::string problem;
    if (RunPlayCommand(words, &problem))
        return;
    // The program by its file name: its folder would make the box wider than the screen.
    std::string program = words.empty() ? "" : words[0];
    if (program.find('/') != std::string::npos)
        program = program.substr(program.rfind('/') + 1);
    char line[120];
    snprintf(line, sizeof line, "Error: the game \"%.60s\" failed:", program.c_str());
    Beep();
    ShowNotice(-1, -1, line, problem.c_str());
}
