// The text screen is the terminal: the shell reads lines from standard input and writes
// standard output. A key read while the text screen is shown (the paging prompts of the
// listings) is one byte of standard input, read in raw mode when it is a terminal.
#pragma once

// Reads one key from standard input; returns its character code, or -1 at the end of input.
// On a terminal, a key sent as Esc and more bytes (arrows, function keys) is read whole
// and gives 0, a key without a character; Esc alone gives 27.
int ReadTerminalKey();
