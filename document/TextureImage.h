#pragma once

#include <cstdint>

// An image as the PPM reader fills it. Kind 1: one packed buffer of 4-byte
// pixels (blue, green, red, one byte of no meaning) in buffers[0], rows top
// first, rowBytes = cols * 4 apart. Kind 2: three separate buffers (only the
// release routine knows it). The record owns what its buffers point to.
struct TextureImage {
    std::int32_t kind = 0;
    std::int32_t seconds = 0;
    std::int32_t microseconds = 0;
    std::int32_t rows = 0;
    std::int32_t cols = 0;
    std::int32_t rowBytes = 0;
    unsigned char* buffers[3] = {nullptr, nullptr, nullptr};
};
