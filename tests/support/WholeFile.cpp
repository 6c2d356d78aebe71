/*
 * Reads and writes whole files in binary mode, so no newline is translated.
 */
#include "tests/support/WholeFile.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

std::string ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string ReadExistingFile(const std::string& path) {
    // EXPECT_TRUE records the failure but does not stop the test; the caller then carries on with
    // an empty string.
    EXPECT_TRUE(std::ifstream(path, std::ios::binary).good()) << "cannot read " << path;
    return ReadWholeFile(path);
}

void WriteWholeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << "cannot write " << path;
}
