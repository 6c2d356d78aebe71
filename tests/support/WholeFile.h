#pragma once

#include <string>
#include <string_view>

// The bytes of a file, NULs and all; empty when it cannot be read.
std::string ReadWholeFile(const std::string& path);
// The same for a file that must be there: one that cannot be read is a test
// failure.
std::string ReadExistingFile(const std::string& path);

// Writes bytes (NULs and all) to path, replacing what was there; a failed
// write is a test failure.
void WriteWholeFile(const std::string& path, std::string_view bytes);
