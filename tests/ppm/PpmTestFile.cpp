#include "tests/ppm/PpmTestFile.h"

#include <gtest/gtest.h>

#include <fstream>

std::string WritePpmTestFile(const std::string& name, const std::string& bytes) {
    const std::string path = testing::TempDir() + "tornesk-ppm-" + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_TRUE(out.good()) << path;
    return path;
}

std::string PpmFixture(const std::string& name) {
    return std::string(TORNESK_FIXTURE_DIR) + "/" + name;
}

TextureImage SentinelImage() {
    static unsigned char marker;
    TextureImage image;
    image.kind = 77;
    image.seconds = 78;
    image.microseconds = 79;
    image.rows = 80;
    image.cols = 81;
    image.rowBytes = 82;
    image.buffers[0] = &marker;
    image.buffers[1] = &marker;
    image.buffers[2] = &marker;
    return image;
}

bool SameImage(const TextureImage& a, const TextureImage& b) {
    return a.kind == b.kind && a.seconds == b.seconds && a.microseconds == b.microseconds &&
           a.rows == b.rows && a.cols == b.cols && a.rowBytes == b.rowBytes &&
           a.buffers[0] == b.buffers[0] && a.buffers[1] == b.buffers[1] &&
           a.buffers[2] == b.buffers[2];
}
