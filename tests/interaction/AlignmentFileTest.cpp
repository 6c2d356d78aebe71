#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "interaction/AlignmentFile.h"
#include "interaction/AlignmentText.h"

namespace {

class AlignmentFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        directory = std::filesystem::temp_directory_path() /
                    ("tornesk-alignment-" + std::to_string(getpid()));
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    static std::string ReadAll(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path directory;
};

Matrix4 SomeMatrix() {
    Matrix4 matrix = Matrix4::RotationZ(30) * Matrix4::Translation(Vector3(0.1, -2.5, 880));
    return matrix;
}

}  // namespace

TEST_F(AlignmentFileTest, WritesTheMatrixText) {
    const std::filesystem::path path = directory / "scan.txt";
    ASSERT_EQ(SaveAlignmentFile(path.string(), SomeMatrix()), ExportResult::Written);
    EXPECT_EQ(ReadAll(path), FormatAlignmentMatrix(SomeMatrix()));
}

TEST_F(AlignmentFileTest, ReplacesAnOldFileWhole) {
    const std::filesystem::path path = directory / "scan.txt";
    std::ofstream(path) << std::string(4096, 'x');
    ASSERT_EQ(SaveAlignmentFile(path.string(), Matrix4::Identity()), ExportResult::Written);
    EXPECT_EQ(ReadAll(path), "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n");
}

TEST_F(AlignmentFileTest, MissingDirectoryCannotBeOpened) {
    const std::filesystem::path path = directory / "no-such-folder" / "scan.txt";
    EXPECT_EQ(SaveAlignmentFile(path.string(), SomeMatrix()), ExportResult::CouldNotOpen);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// /dev/full takes the open but fails every write: the save must not claim
// success.
TEST_F(AlignmentFileTest, FailedWriteIsReported) {
    if (!std::filesystem::exists("/dev/full")) {
        GTEST_SKIP() << "no /dev/full";
    }
    EXPECT_EQ(SaveAlignmentFile("/dev/full", SomeMatrix()), ExportResult::WriteFailed);
}
