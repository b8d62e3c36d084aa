// Screenshots: the framebuffer written as an 8-bit indexed PNG whose palette is the
// screen's palette, so that the file shows exactly the colours of the screen.
#pragma once

#include <cstdint>
#include <string>

// Writes the current screen to fileName; false when the file cannot be written or no
// mode is set.
bool SaveScreenPng(const char *fileName);

// Writes an 8-bit indexed PNG of width x height indices (rows top down) whose palette is
// `entries` RGB triples. The file is written first as the name with "~" appended and then
// renamed over the name, so a failed write leaves no partial file and an existing file
// stays as it was; false with the system's reason in *reason when it fails. It is packed
// for speed, which suits pictures of long runs of one colour.
bool WriteIndexedPng(const char *fileName, int width, int height, const uint8_t *palette, int entries,
                     const uint8_t *indices, std::string *reason);
