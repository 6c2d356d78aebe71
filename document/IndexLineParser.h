#pragma once

#include <cstddef>
#include <cstdint>

// The most integers one line of an index file holds (a triangle's corners).
constexpr int kMaxIndicesPerLine = 3;

// Reads `arity` (1 to kMaxIndicesPerLine) decimal integers from the start of
// one line piece into indices, exactly as sscanf(piece, "%d %d %d") reads them
// in the C locale: white space before each, an optional sign, at least one
// digit; whatever follows the last integer is ignored, and a NUL ends the
// piece. True when all of them convert.
//
// Unlike sscanf, an integer that does not fit in 32 bits fails the piece: the
// C library wraps it round, so "4294967296" would pass as index 0.
//
// Reads at most `length` bytes of piece and never allocates; safe on any bytes.
bool ParseIndexLine(const char* piece, std::size_t length, int arity, std::int32_t* indices);
