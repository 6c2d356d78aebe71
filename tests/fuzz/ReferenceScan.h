#pragma once

#include <cstdint>
#include <cstdio>

// The C library's own reading of line pieces, in the "C" locale whatever the
// process locale is: the reference that the fast readers must match.

// The leading numbers of piece as sscanf with up to eight "%lf" conversions
// gives them; their count (0 for a piece of white space only).
int ScanDoublesInCLocale(const char* piece, double values[8]);

// The first arity (1 to 3) integers of piece as sscanf with "%lld" gives them:
// true when all convert and fit in 32 bits. ("%d" itself would wrap a larger
// one round, which the readers refuse on purpose.)
bool ScanIndicesInCLocale(const char* piece, int arity, std::int32_t* indices);

// The next piece of file as fgets with a 512-byte buffer gives it.
bool NextPieceWithFgets(std::FILE* file, char (&piece)[512]);
