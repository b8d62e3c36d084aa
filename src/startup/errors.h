// The single exit for unrecoverable errors, and the debug log.
#pragma once

#include <string>

// Thrown by FatalError after it has printed its message and cleaned up; main() turns it
// into exit status 5, and tests catch it to read the message.
struct FatalExit
{
    std::string message;
};

// Beeps twice, returns to the text screen, prints "\nProgram Error: *** <message> ***\n"
// on standard output (and in the log), runs the registered rescue, frees the level, the
// name lists and the archives, and ends ZEM with status 5. Never returns.
[[noreturn]] void FatalError(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Registers what FatalError runs before it frees the level (the editor's rescue of a changed
// level, while the editor runs); nullptr takes it away. The error path runs it at most once:
// a fatal error inside it ends ZEM without running it again.
void SetFatalErrorRescue(void (*rescue)());

// Appends to "ZEM.LOG" when debug mode opened it; a message starting with ':' gets a
// time stamp first. Does nothing without a log.
void WriteLog(const char *format, ...) __attribute__((format(printf, 1, 2)));

// The exit status of a fatal error.
constexpr int FatalExitStatus = 5;
