#pragma once

#include <charconv>
#include <cstddef>
#include <string>

// Numbers for the text formats (ASCII PLY, OBJ): the shortest text that reads
// back to the same value, with a '.' in every locale. A double keeps a file
// coordinate exactly; a float (normals, texture coordinates) is written as the
// float it is, without the noise digits of its widening to double.
template <typename Number>
void AppendShortest(std::string& text, Number value) {
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, static_cast<std::size_t>(result.ptr - digits));
}
