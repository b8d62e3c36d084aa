// The text of the dump command, written out from its rule so that a test can state a whole
// dump of any bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The title line of one entry's dump.
std::string DumpTitle(const std::string &name, size_t size);

// The dump's lines of `bytes`, from line `first` on and at most `count` of them: the offset
// in hex, sixteen bytes in hex (the last line padded with spaces), and the same bytes as
// characters, those below 32 shown as spaces.
std::string DumpLines(const std::vector<uint8_t> &bytes, size_t first = 0, size_t count = SIZE_MAX);
