#pragma once

// The steps of the PPM reader, one function each, for ReadPpmImage and the
// tests. Every step reads through one open file and gives success as a
// boolean; none keeps state between calls.

#include <cstdint>
#include <cstdio>
#include <string>

// The first comment is read into a buffer of this size (at most one less
// characters of text, then the terminating zero).
constexpr int PPM_COMMENT_SIZE = 250;
// Tokens are read into a buffer of this size; a token of PPM_TOKEN_SIZE - 1
// characters or more is refused.
constexpr int PPM_TOKEN_SIZE = 512;

// Opens path with "rb" and reads header and pixels into a buffer of
// rows x cols x 4 bytes allocated with std::malloc, which the caller frees.
// On failure nothing stays allocated, pixels and the sizes are not set, and
// the file is closed on every path.
bool ReadPpmFile(const std::string& path, char* comment, std::int32_t& rows, std::int32_t& cols,
                 unsigned char*& pixels);

// The magic number, the first comment, width, height and maximum value.
bool ReadPpmHeader(std::FILE* file, char* comment, std::int32_t& rows, std::int32_t& cols,
                   std::int32_t& maxValue, bool& textForm);

// Skips white space; at a "#" reads the rest of that line (at most
// PPM_COMMENT_SIZE - 1 characters) into comment, or otherwise puts the
// character back and fails. A null comment succeeds without reading.
bool ReadPpmComment(std::FILE* file, char* comment);

// One header number: positive and within 32 bits, or failure.
bool ReadHeaderInt(std::FILE* file, std::int32_t& value);

// The next token, skipping white space and comment lines; consumes the one
// white-space character that ends it. Gives its length, or 0 on failure.
int ReadToken(std::FILE* file, char* buffer, int size);

// Consumes the rest of the line, through its newline; false when the file
// ends first.
bool SkipLine(std::FILE* file);

// One text-form sample: the low 8 bits of the token's leading integer.
bool ReadAsciiSample(std::FILE* file, unsigned char& sample);

// All pixels, red, green, blue in the file, stored blue, green, red in each
// 4-byte pixel of pixels.
bool ReadAsciiPixels(std::FILE* file, std::int32_t rows, std::int32_t cols, unsigned char* pixels);
bool ReadBinaryPixels(std::FILE* file, std::int32_t rows, std::int32_t cols, unsigned char* pixels);

// The leading decimal integer of text as atoi reads it (optional sign, then
// digits; 0 when there are none), but saturated to 32 bits instead of
// undefined. False when the number does not fit.
bool ParseLeadingInt(const char* text, std::int32_t& value);

// True when the rest of a regular file, from the current position, is long
// enough for rows x cols pixels in the given form, and the pixel buffer's
// size fits in 32 bits. Keeps a header's claim from deciding an allocation
// that the file cannot fill.
bool FileCanHoldPixels(std::FILE* file, std::int32_t rows, std::int32_t cols, bool textForm);

// The time stamp of a first comment " time = <t>" as seconds and
// microseconds; 0 and 0 when there is none, or when t is not finite or its
// whole seconds do not fit in 32 bits.
void ParsePpmTimeStamp(const char* comment, std::int32_t& seconds, std::int32_t& microseconds);
