// The arguments that every tool of ZEM's reads alike: "-?", "-h" and "--help" ask for
// its usage text, and a word that starts with '-' is an option, never a file name, so a
// mistyped option cannot make a file of that name.
#pragma once

// "-?", "-h", "-help" or "--help" (the last three in any case).
bool IsHelpOption(const char *argument);

// A word that starts with '-' and is more than "-" alone.
bool IsOptionWord(const char *argument);

// For a tool whose arguments are all plain words: answers a help option with the usage
// on standard output (status 0) and refuses any other option with
// "<program>: unknown option "<word>"" and the usage on standard error (status 2).
// Returns that status, or -1 when the tool goes on.
int CheckPlainArguments(int argc, char **argv, const char *program, const char *usage);

// The status of a run refused for its arguments.
constexpr int ToolUsageStatus = 2;
