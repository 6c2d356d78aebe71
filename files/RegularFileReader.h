#pragma once

#include <cstdio>
#include <string>

// Opens path for reading only when it is a regular file, without waiting: a
// FIFO with no writer, a device such as /dev/zero or /dev/urandom, or a link
// to one would hang a reader that expects a file's end, so they are passed
// over like a missing file. The open itself is non-blocking (a FIFO's open
// waits for a writer otherwise); the check is made on the open descriptor, so
// nothing can be swapped in between; then the reads block again as usual.
//
// Gives null, with errno set, when the path does not open or is no regular
// file (EINVAL then). mode is an fopen read mode ("r", "rb").
std::FILE* OpenRegularFileForReading(const std::string& path, const char* mode);
