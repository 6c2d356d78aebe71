#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

#include "document/ExportWriter.h"

// Numbers for the text formats (ASCII PLY, OBJ): the shortest text that reads
// back to the same value, with a '.' in every locale. A double keeps a file
// coordinate exactly; a float (normals, texture coordinates) is written as the
// float it is, without the noise digits of its widening to double.
template <typename Number>
void WriteShortest(ExportWriter& out, Number value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.Text(std::string_view(text, static_cast<std::size_t>(result.ptr - text)));
}
