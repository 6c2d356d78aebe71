#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <string>
#include <utility>

// Appends value's bytes in the given byte order, for hand-made binary files.
template <typename Value>
void AppendBinary(std::string& bytes, Value value, bool bigEndian) {
    char raw[sizeof value];
    std::memcpy(raw, &value, sizeof value);
    if (bigEndian == (std::endian::native == std::endian::little)) {
        for (std::size_t i = 0; i < sizeof value / 2; ++i) {
            std::swap(raw[i], raw[sizeof value - 1 - i]);
        }
    }
    bytes.append(raw, sizeof value);
}
