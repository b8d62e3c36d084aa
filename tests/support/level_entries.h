// Level entries for the tests of the archive layer, where only the entries' names, places
// and bytes matter, not what the bytes mean.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wadwrite.h"

// The names of a level's ten lumps, in archive order.
extern const char *const LevelLumpNames[10];

// A level marker and its first `lumps` lumps, each of `size` bytes of `fill`.
std::vector<Lump> FilledLevel(const std::string &marker, uint8_t fill, size_t size, int lumps = 10);

// The lumps of `a`, then those of `b`.
std::vector<Lump> Join(std::vector<Lump> a, const std::vector<Lump> &b);
