// The editor in a real SDL window on a virtual X display (Xvfb), driven by real X key and
// mouse events (xdotool), as a user at the screen drives it: an edit is made and saved,
// and an interrupt signal asks about unsaved changes like Esc. Both programs are installed
// by scripts/setup.sh.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "e2e/editor_run.h"
#include "virtualx/virtualx.h"

namespace
{
// How long a program may take before the test gives up on it.
constexpr int GiveUpSeconds = 60;

// Starts a program with its standard input from a file (or /dev/null) and its output to
// a file; returns its process id.
pid_t Start(const std::vector<std::string> &command, const std::string &input, const std::string &output)
{
    pid_t child = fork();
    if (child == 0)
    {
        int in = open(input.c_str(), O_RDONLY);
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(in, STDIN_FILENO);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        std::vector<char *> argv;
        std::vector<std::string> copies = command;
        for (std::string &word : copies)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    return child;
}

// Waits for a process to end; its exit status, or -1 when it had to be ended.
int Finish(pid_t pid)
{
    for (int i = 0; i < GiveUpSeconds * 10; i++)
    {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}

// A virtual X display for one test, with ZEM's window on it.
class XvfbEditor : public EditorRun
{
protected:
    void SetUp() override
    {
        EditorRun::SetUp();
        folder.Write("ZEM.INI", std::string("reminder1 = no\nzoom = 1\nselect0 = no\n"));
        unsetenv("ZEM_VIDEO");
        unsetenv("ZEM_SOUND_LOG");
        ASSERT_TRUE(ProgramInstalled("Xvfb") && ProgramInstalled("xdotool"))
            << "Xvfb and xdotool are needed: bash scripts/setup.sh installs them";
        // No message bus: its client library, which the window library opens, keeps memory
        // to the end of the process (the sanitizer build would take it for a leak).
        setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        setenv("DBUS_SYSTEM_BUS_ADDRESS", "disabled:", 1);
        display = StartVirtualDisplay(&xvfb);
        ASSERT_FALSE(display.empty()) << "Xvfb did not start";
        setenv("DISPLAY", display.c_str(), 1);
    }

    void TearDown() override
    {
        StopVirtualDisplay(xvfb);
        unsetenv("DISPLAY");
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        unsetenv("DBUS_SYSTEM_BUS_ADDRESS");
        EditorRun::TearDown();
    }

    // Starts zem on the shell lines; its window is found and given the keyboard.
    pid_t StartZem(const std::string &shell)
    {
        folder.Write("shell.txt", shell);
        pid_t zem = Start({ZEM_BINARY}, folder.Path() + "/shell.txt", folder.Path() + "/output.txt");
        window = Xdo("search --sync --name ZEM");
        if (!window.empty())
            Xdo("windowfocus --sync " + window);
        return zem;
    }

    // Runs xdotool on the display (with a time limit); its output's first line.
    std::string Xdo(const std::string &arguments)
    {
        std::string command = "timeout " + std::to_string(GiveUpSeconds) + " xdotool " + arguments + " 2>/dev/null";
        std::string first;
        if (FILE *pipe = popen(command.c_str(), "r"))
        {
            char line[256];
            if (fgets(line, sizeof line, pipe) != nullptr)
                first = line;
            pclose(pipe);
        }
        while (!first.empty() && (first.back() == '\n' || first.back() == '\r'))
            first.pop_back();
        return first;
    }

    // Moves the mouse to a pixel of the window (the screen at scale 1 fills it), which must
    // not be where the pointer is already: the move is waited for. ZEM itself puts the
    // pointer in the middle of its screen while it starts (when the screen opens and when the
    // editor starts), which may come after the move on a busy machine: the move is made again
    // until the pointer has stayed where it was put for a while.
    void MouseTo(int x, int y)
    {
        for (int tries = 0; tries < 10; tries++)
        {
            Xdo("mousemove --window " + window + " --sync " + std::to_string(x) + " " + std::to_string(y));
            std::string placed = Xdo("getmouselocation");
            std::this_thread::sleep_for(std::chrono::milliseconds(700));
            if (Xdo("getmouselocation") == placed)
                return;
        }
    }

    // What zem wrote, for a failure's message.
    std::string Output() const
    {
        std::vector<uint8_t> bytes = folder.Read("output.txt");
        return std::string(bytes.begin(), bytes.end());
    }

    pid_t xvfb = -1;
    std::string display;
    std::string window;
};
}  // namespace

TEST_F(XvfbEditor, EditIsMadeAndSavedInARealWindow)
{
    pid_t zem = StartZem("c 1 1\nq\n");
    ASSERT_FALSE(window.empty()) << "no ZEM window";
    // The map point (64, 32) of the new level; then Ins, and Q with its questions: no
    // player 1 start (save anyway), the proposed E1M1.WAD, the rebuild.
    MouseTo(319 + 64, 239 - 32);
    Xdo("key Insert q y Return y");
    ASSERT_EQ(Finish(zem), 0) << Output();
    SavedLevelArchive saved = Saved("E1M1.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.faults, std::vector<std::string>{});
    EXPECT_EQ(saved.records.things, (std::vector<Thing>{{64, 32, 0, 3004, 7}}));
}

// Ctrl+C in the terminal reads as Esc: with a change, the editor asks first.
TEST_F(XvfbEditor, InterruptAsksAboutUnsavedChangesLikeEsc)
{
    pid_t zem = StartZem("c 1 1\nq\n");
    ASSERT_FALSE(window.empty()) << "no ZEM window";
    MouseTo(319 + 32, 239);
    Xdo("key Insert");
    // The interrupt comes after the key has reached the editor.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    kill(zem, SIGINT);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(waitpid(zem, nullptr, WNOHANG), 0) << "the editor waits for the answer";
    Xdo("key y");
    EXPECT_EQ(Finish(zem), 0) << Output();
    EXPECT_FALSE(folder.Exists("E1M1.WAD"));
}

// The window made larger: the screen takes its size at once, so the map's centre moves to
// the new middle and a click lands on the map point under the real pointer.
TEST_F(XvfbEditor, LargerWindowGetsALargerScreen)
{
    pid_t zem = StartZem("c 1 1\nq\n");
    ASSERT_FALSE(window.empty()) << "no ZEM window";
    Xdo("windowsize --sync " + window + " 1000 700");
    // ZEM lays its screen out for the new size at its next pass: give it the time, on a busy
    // machine too, before the pointer and the keys are read against the new layout.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // The map point (64, 32) of the new level, the centre now being pixel (499, 349).
    MouseTo(499 + 64, 349 - 32);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    Xdo("key Insert q y Return y");
    ASSERT_EQ(Finish(zem), 0) << Output();
    SavedLevelArchive saved = Saved("E1M1.WAD");
    ASSERT_TRUE(saved.exists);
    EXPECT_EQ(saved.records.things, (std::vector<Thing>{{64, 32, 0, 3004, 7}}));
}
