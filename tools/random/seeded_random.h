// The random numbers of the demo maker, the generated levels and the tests: a small
// xorshift generator, so that the same start always gives the same numbers on every machine.
#pragma once

#include <cstdint>

struct SeededRandom
{
    uint32_t state;

    // Xorshift never leaves a zero state, so a zero start is replaced by a fixed constant.
    explicit SeededRandom(uint32_t start) : state(start != 0 ? start : 0x9E3779B9u) {}
    uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // A whole number from lo to hi, both included.
    int Range(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }
    bool Chance(int percent) { return Range(0, 99) < percent; }
};
