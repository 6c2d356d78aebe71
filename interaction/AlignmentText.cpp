/*
 * Converts a 4 by 4 matrix to four lines of four numbers and back. Numbers are written in the
 * shortest form that reads back as the same double. Reading is strict about the count of lines and
 * numbers but accepts tabs, repeated blanks and \r\n endings.
 */
#include "interaction/AlignmentText.h"

#include <charconv>
#include <cmath>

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

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// The four numbers of one line, whole; false with the reason otherwise.
bool ParseMatrixRow(std::string_view line, double* row, std::string& error) {
    std::size_t at = 0;
    for (int column = 0; column < 4; ++column) {
        while (at < line.size() && IsBlank(line[at])) {
            ++at;
        }
        double value = 0.0;
        const auto [end, status] =
            std::from_chars(line.data() + at, line.data() + line.size(), value);
        // The end test comes first, so that *end is not read past the line. A number must stop at
        // a blank or the line's end: "1.5x" is refused, and a missing number fails through status.
        const bool ended = end == line.data() + line.size() || IsBlank(*end);
        if (status != std::errc() || !ended) {
            error = "expected four numbers a line";
            return false;
        }
        // Needed because from_chars accepts "inf" and "nan" as numbers.
        if (!std::isfinite(value)) {
            error = "a number is not finite";
            return false;
        }
        row[column] = value;
        at = static_cast<std::size_t>(end - line.data());
    }
    while (at < line.size() && IsBlank(line[at])) {
        ++at;
    }
    if (at != line.size()) {
        error = "expected four numbers a line";
        return false;
    }
    return true;
}

}  // namespace

bool ParseAlignmentMatrix(std::string_view text, Matrix4& matrix, std::string& error) {
    Matrix4 parsed;
    for (int row = 0; row < 4; ++row) {
        const std::size_t newline = text.find('\n');
        // Only the fourth line may lack its newline.
        if (newline == std::string_view::npos && row < 3) {
            error = "expected four lines";
            return false;
        }
        std::string_view line = text.substr(0, newline);
        text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!ParseMatrixRow(line, parsed.m[row], error)) {
            return false;
        }
    }
    // One newline may close the fourth line; anything after it, even an empty line, is refused.
    if (!text.empty()) {
        error = "expected four lines";
        return false;
    }
    // Assigned last, so a failed parse leaves the caller's matrix as it was.
    matrix = parsed;
    return true;
}
