#pragma once

#include <cstddef>

// Number text for the export files, the same bytes as printf's "%.6f" and
// "%d" in the "C" locale whatever the process locale is (GTK sets it from the
// environment, and a comma-decimal locale would otherwise change every file).

// Room for any double in "%.6f": a sign, 309 integer digits, the point and six
// decimals; non-finite values need far less.
constexpr std::size_t kMaxFixedChars = 320;
// Room for any int in "%d".
constexpr std::size_t kMaxIntegerChars = 12;

// Writes value as "%.6f" would from first on and gives the end; first must have
// kMaxFixedChars of room. No terminating zero.
char* FormatFixed6(char* first, double value);

// Writes value as "%d" would from first on and gives the end; first must have
// kMaxIntegerChars of room. No terminating zero.
char* FormatInteger(char* first, int value);
