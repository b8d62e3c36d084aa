// Runs a program on a pseudo-terminal, as a user at a terminal would: its standard input
// and output are the terminal, the test types keys and reads what the screen shows.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <vector>

class TerminalRun
{
public:
    // Starts the program in the current folder with the terminal in `mode`.
    TerminalRun(const std::string &program, const std::vector<std::string> &arguments, const struct termios &mode);
    ~TerminalRun();
    TerminalRun(const TerminalRun &) = delete;
    TerminalRun &operator=(const TerminalRun &) = delete;

    // Reads the screen until `text` appears after the place the last wait stopped at;
    // false when the program ended (or went quiet for many seconds) without showing it.
    bool WaitFor(const std::string &text);
    // Sends bytes as typed keys.
    void Type(const std::string &bytes);
    // Waits for the program to end and reads the rest of the screen. Returns the exit
    // status, or 128 plus the signal that ended it.
    int Finish();
    // The terminal's mode as it is now.
    struct termios Mode() const;

    std::string output;  // all that the screen has shown so far

private:
    // Reads what has arrived, waiting at most `milliseconds`; false at the end.
    bool ReadSome(int milliseconds);

    int master_ = -1;
    pid_t child_ = -1;
    size_t seen_ = 0;
};

// A terminal's usual cooked mode: line editing, echo, signals from Ctrl+C, and output
// post-processing turned off so that the screen shows exactly the bytes written.
struct termios CookedTerminalMode(bool echo);
