#pragma once

// The most numbers any line form of a point file uses (x y z red green blue
// row column).
inline constexpr int kMaxPointLineValues = 8;

// Both functions read one line piece as a C string and give the count of its
// leading numbers, 0 to kMaxPointLineValues, storing them in values[0 .. count-1]
// (values beyond the count are left unspecified). The count and the values are
// exactly those that glibc's sscanf with "%lf" conversions separated by blanks
// gives under the "C" locale, whatever the process locale is: existing point
// files were read that way, and the edge and triangle files that index their
// points rely on which lines made a point.

// Plain decimal numbers are converted directly; a piece with anything unusual
// (hexadecimal, inf or nan, a dangling exponent, a number glued to text, a value
// out of range) is handed whole to ParsePointLineWithSscanf.
int ParsePointLine(const char* piece, double values[kMaxPointLineValues]);

// The reference reading: sscanf itself, under a "C" locale object for this
// thread only, restored afterwards.
int ParsePointLineWithSscanf(const char* piece, double values[kMaxPointLineValues]);

// How many of a line's leading numbers its form uses: the longest form (8, 6,
// 4 or 3 numbers) that fits, or 0 when the line makes no point. Trying the
// forms' scans from the longest down gives the same form.
int CountUsedValues(int leadingNumbers);
