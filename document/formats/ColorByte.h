#pragma once

#include <cmath>
#include <cstdint>

// The 0 to 255 value a point file gave for an intensity that the reader stored
// as value x 0.00392156862745098: rounding the product back recovers it
// exactly for every whole value 0 to 255. Values outside that range (the point
// file does not clamp) are clamped here, since a byte cannot hold them.
inline std::uint8_t ColorByteOf(double intensity) {
    const double scaled = std::round(intensity * 255.0);
    if (!(scaled > 0.0)) {
        return 0;  // also NaN
    }
    if (scaled >= 255.0) {
        return 255;
    }
    return static_cast<std::uint8_t>(scaled);
}

// The intensity a byte stands for, as the point-file reader would store it.
inline double IntensityOfByte(std::uint8_t value) {
    return value * 0.00392156862745098;
}
