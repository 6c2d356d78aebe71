#pragma once

#include <string>
#include <string_view>

#include "interaction/Matrix4.h"

// The alignment file: the matrix as four lines of four numbers separated by
// single spaces, each line ending in '\n', the plain text 4 x 4 layout that
// CloudCompare, PCL and Open3D read. Each number is the shortest text that
// reads back to the same double, with a '.' whatever the locale.
std::string FormatAlignmentMatrix(const Matrix4& matrix);

// Reads such a text back: exactly four lines of four finite numbers, between
// them spaces or tabs, each line ending in '\n' (a '\r' before it and a
// missing last '\n' are forgiven). False, with the reason in error, for
// anything else; matrix is then untouched.
bool ParseAlignmentMatrix(std::string_view text, Matrix4& matrix, std::string& error);
