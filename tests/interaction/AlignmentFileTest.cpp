#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "interaction/AlignmentFile.h"
#include "interaction/AlignmentText.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

class AlignmentFileTest : public ::testing::Test {
  protected:
    TempDirectory directory;
};

Matrix4 SomeMatrix() {
    Matrix4 matrix = Matrix4::RotationZ(30) * Matrix4::Translation(Vector3(0.1, -2.5, 880));
    return matrix;
}

}  // namespace

TEST_F(AlignmentFileTest, WritesTheMatrixText) {
    const std::string path = directory.File("scan.txt");
    ASSERT_EQ(SaveAlignmentFile(path, SomeMatrix()), ExportResult::Written);
    EXPECT_EQ(ReadWholeFile(path), FormatAlignmentMatrix(SomeMatrix()));
}

TEST_F(AlignmentFileTest, ReplacesAnOldFileWhole) {
    const std::string path = directory.Write("scan.txt", std::string(4096, 'x'));
    ASSERT_EQ(SaveAlignmentFile(path, Matrix4::Identity()), ExportResult::Written);
    EXPECT_EQ(ReadWholeFile(path), "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n");
}

TEST_F(AlignmentFileTest, MissingDirectoryCannotBeOpened) {
    const std::string path = directory.File("no-such-folder/scan.txt");
    EXPECT_EQ(SaveAlignmentFile(path, SomeMatrix()), ExportResult::CouldNotOpen);
    EXPECT_FALSE(std::filesystem::exists(path));
}

// The full device takes the open but fails every write: the save must not
// claim success.
TEST_F(AlignmentFileTest, FailedWriteIsReported) {
    const std::string full = directory.Device("full");
    if (full.empty()) {
        GTEST_SKIP() << "no usable full device";
    }
    EXPECT_EQ(SaveAlignmentFile(full, SomeMatrix()), ExportResult::WriteFailed);
}
