// The level's numbers are signed 16-bit and ZEM relies on their wrap-around ("the sum
// taken in 16 bits"). Signed overflow is undefined in C++, so every such sum is computed
// in 32 bits and narrowed here, and only here.
#pragma once

#include <algorithm>
#include <cstdint>

inline int16_t Wrap16(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}

// Where a wrapped value would be nonsense (a figure drawn across the whole map, a loop
// that never passes its end), the value is held at the nearest end of the 16-bit range.
inline int16_t Clamp16(int64_t value)
{
    return static_cast<int16_t>(std::clamp<int64_t>(value, INT16_MIN, INT16_MAX));
}

// Conversion toward zero of a value that may lie far outside the 32-bit range (or be not a
// number, which gives the lower end).
inline int32_t TruncToInt32(double value)
{
    if (!(value > -2147483648.0))
        return INT32_MIN;
    if (!(value < 2147483647.0))
        return INT32_MAX;
    return static_cast<int32_t>(value);
}
