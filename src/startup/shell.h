// The command shell on the text screen.
#pragma once

// Reads and runs shell lines from standard input until "Q[uit]" or the end of input.
void RunCommandShell();

// Frees the archive names that "R[ead]" copied; called once the archives are closed.
void ForgetShellNames();

// The longest line the shell takes, in characters.
constexpr int ShellLineLength = 119;
