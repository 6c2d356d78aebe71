#pragma once

#include <cstddef>
#include <vector>

// One pixel as read back: red, green, blue, alpha, 0 to 255 each.
struct RgbaPixel {
    unsigned char r = 0;
    unsigned char g = 0;
    unsigned char b = 0;
    unsigned char a = 0;
};

// A picture read back from a framebuffer: width x height pixels of 4 bytes
// (red, green, blue, alpha), the top row first, rows packed without padding.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    // The pixel in column x of row y (0 at the top); x and y must lie inside.
    RgbaPixel At(int x, int y) const {
        const std::size_t i = (std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4;
        return RgbaPixel{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};
