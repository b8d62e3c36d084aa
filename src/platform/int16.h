// The level's numbers are signed 16-bit and ZEM relies on their wrap-around ("the sum
// taken in 16 bits"). Signed overflow is undefined in C++, so every such sum is computed
// in 32 bits and narrowed here, and only here.
#pragma once

#include <cstdint>

inline int16_t Wrap16(int32_t value)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
}
