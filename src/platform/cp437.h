// The PC's character set, code page 437: the glyphs of the text and graphics screens.
// Terminals today speak UTF-8, so a byte that the PC showed as a glyph is written to a
// terminal as the same character in Unicode.
#pragma once

#include <cstdint>
#include <cstdio>

// Unicode code point of every character of code page 437 (0 for character 0).
extern const uint16_t Cp437ToUnicode[256];

// Writes the glyph of byte c to a UTF-8 stream, as the PC's screen showed it.
void PutCp437Glyph(FILE *stream, unsigned char c);
