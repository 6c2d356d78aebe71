#pragma once

#include <string>

#include "interaction/Matrix4.h"

// The alignment file: the matrix as four lines of four numbers separated by
// single spaces, each line ending in '\n', the plain text 4 x 4 layout that
// CloudCompare, PCL and Open3D read. Each number is the shortest text that
// reads back to the same double, with a '.' whatever the locale.
std::string FormatAlignmentMatrix(const Matrix4& matrix);
