// The text screen is the terminal: the shell reads lines from standard input and writes
// standard output. A key read while the text screen is shown (the paging prompts of the
// listings) is one byte of standard input, read in raw mode when it is a terminal.
#pragma once

#include <cstdio>

// Reads one key from standard input; returns its character code, or -1 at the end of input.
// The terminal's mode is given back whatever happens meanwhile: when a signal (Ctrl+C,
// a hang-up, kill) ends ZEM at the prompt, the terminal keeps its echo and line editing.
// On a terminal, a key sent as Esc and more bytes (arrows, function keys) is read whole
// and gives 0, a key without a character; Esc alone gives 27.
int ReadTerminalKey();

// Listings page only when their keys come from a terminal and their lines go to one:
// piped or redirected, a listing is written whole and no key is read.
bool ListingsPage();

// Whether standard input is a terminal: the shell's lines come from a person at the
// keyboard, not from a script.
bool InputIsTerminal();

// Whether standard output is a terminal. Terminals show UTF-8, so bytes that the PC
// showed as glyphs of its own are translated for them (platform/cp437.h).
bool OutputIsTerminal();

// Writes a name of at most maxLength bytes (it ends earlier at a NUL) and pads it with
// blanks to `width` characters. On a terminal, control bytes show as '?' and bytes from
// 128 on as their glyphs; anywhere else the bytes are written as they are.
void PutNameText(FILE *stream, const char *name, int maxLength, int width);
