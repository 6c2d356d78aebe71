#pragma once

#include <string>

#include "tests/support/WholeFile.h"

// The path of, and the bytes in, a file of tests/fixtures. Inline, so that
// they take TORNESK_FIXTURE_DIR from the test program that includes them.
inline std::string FixturePath(const std::string& name) {
    return std::string(TORNESK_FIXTURE_DIR) + "/" + name;
}
inline std::string ReadFixture(const std::string& name) {
    return ReadExistingFile(FixturePath(name));
}
