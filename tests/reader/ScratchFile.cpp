/*
 * Supplies the reader tests with input files, by writing given bytes to the test framework's
 * temporary directory or by finding and loading a stored fixture.
 */
#include "ScratchFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

std::string WriteScratchFile(const std::string& name, std::string_view bytes) {
    const std::string path = testing::TempDir() + "reader-" + name;
    // Binary mode keeps line ends as given, and a repeated name overwrites the earlier file.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
    return path;
}

std::string FixturePath(const std::string& name) {
    return std::string(TORNESK_FIXTURE_DIR) + "/" + name;
}

std::string ReadFixture(const std::string& name) {
    std::ifstream in(FixturePath(name), std::ios::binary);
    EXPECT_TRUE(in.good()) << name;
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
