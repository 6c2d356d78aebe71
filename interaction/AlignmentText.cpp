#include "interaction/AlignmentText.h"

#include <charconv>

std::string FormatAlignmentMatrix(const Matrix4& matrix) {
    std::string text;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (column > 0) {
                text += ' ';
            }
            // Shortest round-trip text never needs more than 24 characters.
            char buffer[32];
            const double value = matrix.m[row][column] + 0.0;  // no "-0"
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
            text.append(buffer, result.ptr);
        }
        text += '\n';
    }
    return text;
}
