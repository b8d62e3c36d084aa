// ZEM's start-up and shut-down sequence.
#pragma once

// Runs ZEM with the command-line arguments (argv[0] is the program name) and returns
// the exit status: 0 after a normal end, 5 after a fatal error.
int RunZem(int argc, char **argv);
