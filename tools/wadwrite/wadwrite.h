// Writes WAD archives from lists of named lumps: the demo-archive maker and the tests
// build every archive they need with it, so no archive comes from outside.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct Lump
{
    std::string name;           // up to 8 characters; longer names are cut
    std::vector<uint8_t> data;  // the entry's bytes, possibly none
};

// Appends little-endian numbers to a byte buffer; lump builders use these.
void PutInt16(std::vector<uint8_t> &bytes, int32_t value);
void PutInt32(std::vector<uint8_t> &bytes, int32_t value);
void PutName8(std::vector<uint8_t> &bytes, const std::string &name);

// Lays out an archive: the 12-byte header, the lumps' data one after the other from
// offset 12, then the directory. `kind` is "IWAD" or "PWAD" (any 4 characters are written
// as given, so tests can make invalid archives).
std::vector<uint8_t> BuildWadImage(const std::string &kind, const std::vector<Lump> &lumps);

// Writes bytes to a file; returns false when the file cannot be written.
bool WriteFileBytes(const std::string &fileName, const std::vector<uint8_t> &bytes);
