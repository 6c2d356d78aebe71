#pragma once

#include <algorithm>

// The size of a drawn point, in pixels. The starting size is the toolkit's
// own; + and - step it, and the Preferences dialog sets it.
constexpr int kSmallestPointSize = 1;
constexpr int kLargestPointSize = 10;

inline int ClampPointSize(int size) {
    return std::clamp(size, kSmallestPointSize, kLargestPointSize);
}
