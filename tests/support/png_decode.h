// Reads back the screenshots ZEM writes: 8-bit indexed PNG files.
#pragma once

#include <cstdint>
#include <vector>

// A decoded 8-bit indexed PNG: its size, palette and indices (filter 0 rows only).
struct DecodedPng
{
    uint32_t width = 0, height = 0;
    int colorType = -1;
    std::vector<uint8_t> palette;
    std::vector<uint8_t> indices;
    bool crcsGood = true;
};

// The picture of a PNG file's bytes; its indices stay empty when they cannot be read.
DecodedPng DecodePng(const std::vector<uint8_t> &file);
