// Little-endian numbers and 8-byte names read from and written into the bytes of an entry
// or a file, as the WAD format lays them out. Reading past the end throws, so a test that
// expects more bytes than there are fails instead of reading out of bounds. (Appending
// goes through PutInt16, PutInt32 and PutName8 of the WAD writer.)
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

inline void NeedBytes(const std::vector<uint8_t> &bytes, size_t at, size_t count)
{
    if (at + count > bytes.size())
        throw std::out_of_range("a number or name past the end of the bytes");
}

inline uint16_t Uint16At(const std::vector<uint8_t> &bytes, size_t at)
{
    NeedBytes(bytes, at, 2);
    return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

inline int16_t Int16At(const std::vector<uint8_t> &bytes, size_t at)
{
    return static_cast<int16_t>(Uint16At(bytes, at));
}

inline int32_t Int32At(const std::vector<uint8_t> &bytes, size_t at)
{
    return static_cast<int32_t>(Uint16At(bytes, at) | static_cast<uint32_t>(Uint16At(bytes, at + 2)) << 16);
}

// The name in an 8-byte field, cut at its first NUL.
inline std::string Name8At(const std::vector<uint8_t> &bytes, size_t at)
{
    NeedBytes(bytes, at, 8);
    std::string name;
    for (size_t i = 0; i < 8 && bytes[at + i] != 0; i++)
        name += static_cast<char>(bytes[at + i]);
    return name;
}

// Overwrite the low 16 or all 32 bits of a value in place.
inline void SetInt16(std::vector<uint8_t> &bytes, size_t at, int32_t value)
{
    NeedBytes(bytes, at, 2);
    bytes[at] = static_cast<uint8_t>(value);
    bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

inline void SetInt32(std::vector<uint8_t> &bytes, size_t at, int32_t value)
{
    SetInt16(bytes, at, value);
    SetInt16(bytes, at + 2, value >> 16);
}
