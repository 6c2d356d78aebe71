#pragma once

#include <string>
#include <string_view>

// Writes bytes (NULs and all) to a file of that name in the test's scratch
// folder and gives its path.
std::string WriteScratchFile(const std::string& name, std::string_view bytes);

// The path of, and the bytes in, a file of tests/fixtures.
std::string FixturePath(const std::string& name);
std::string ReadFixture(const std::string& name);
