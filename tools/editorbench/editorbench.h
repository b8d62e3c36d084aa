// The editor's benchmarks all measure on E3M9 of an archive (the demo archive's large
// level, about 8,000 LineDefs) on the headless 1024x768 screen.
#pragma once

#include <functional>
#include <string>

// Opens the archive as the main archive on the headless 1024x768 screen with the wall
// texture and flat name lists and the mouse, loads E3M9 and prints its counts. ZEM's
// progress lines are kept off standard output. A failure ends through FatalError.
void OpenLargeLevel(const std::string &archive);

// Frees the level, the name lists and the archives.
void CloseLargeLevel();

// Runs a benchmark's body; a fatal error is printed behind the program's name and gives
// the exit status 1, else 0.
int RunEditorBench(const char *program, const std::function<void()> &body);
