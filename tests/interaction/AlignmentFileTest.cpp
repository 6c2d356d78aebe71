/*
 * Checks the way of an alignment matrix into a text file and back. Saving is compared with the
 * text that FormatAlignmentMatrix gives, and loading with the matrix that was saved, so the two
 * directions check each other. Parsing is also fed text directly, to fix which layouts are
 * accepted and which are refused. Failures come back as a result code when saving, and as false
 * with a message when loading. Files live in a temporary directory owned by the fixture.
 */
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
    // The translation acts first and is then turned, so the last column holds about 1.337, -2.115
    // and 880, values that need many digits and test the number format better than round ones.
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
    // The old content is 4096 bytes and the new text 32, so a file that was overwritten but not
    // cut short would still end in x characters.
    const std::string path = directory.Write("scan.txt", std::string(4096, 'x'));
    ASSERT_EQ(SaveAlignmentFile(path, Matrix4::Identity()), ExportResult::Written);
    EXPECT_EQ(ReadWholeFile(path), "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n");
}

TEST_F(AlignmentFileTest, MissingDirectoryCannotBeOpened) {
    const std::string path = directory.File("no-such-folder/scan.txt");
    EXPECT_EQ(SaveAlignmentFile(path, SomeMatrix()), ExportResult::CouldNotOpen);
    // The failed save must not create the missing folder on the way.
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

TEST_F(AlignmentFileTest, ReadsBackWhatItWrote) {
    const std::string path = directory.File("scan.txt");
    ASSERT_EQ(SaveAlignmentFile(path, SomeMatrix()), ExportResult::Written);
    Matrix4 read;
    std::string error;
    ASSERT_TRUE(LoadAlignmentFile(path, read, error)) << error;
    // The texts are compared because the number format is meant to round-trip: equal text then
    // stands for equal numbers.
    EXPECT_EQ(FormatAlignmentMatrix(read), FormatAlignmentMatrix(SomeMatrix()));
}

TEST_F(AlignmentFileTest, ReadsTheLayoutOfOtherTools) {
    Matrix4 read;
    std::string error;
    // Accepted here are repeated blanks, a tab, CRLF line ends and a last line without a line end.
    ASSERT_TRUE(
        ParseAlignmentMatrix("1  0\t0 2.5\r\n0 1 0 -1e-3\r\n0 0 1 0\r\n0 0 0 1", read, error))
        << error;
    EXPECT_EQ(read.m[0][3], 2.5);
    EXPECT_EQ(read.m[1][3], -1e-3);
    EXPECT_EQ(read.m[3][3], 1.0);
}

TEST_F(AlignmentFileTest, RefusesWhatIsNotAMatrix) {
    // In order: nothing at all, too few rows, too many, a trailing blank line, too few and too
    // many columns, not a number, a number out of range, infinity, a decimal comma, a stray letter
    // and a leading plus sign.
    const char* const texts[] = {
        "",
        "1 0 0 0\n0 1 0 0\n0 0 1 0\n",
        "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n0 0 0 1\n",
        "1 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n\n",
        "1 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n",
        "1 0 0 0 0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n",
        "1 0 0 nan\n0 1 0 0\n0 0 1 0\n0 0 0 1\n",
        "1 0 0 1e999\n0 1 0 0\n0 0 1 0\n0 0 0 1\n",
        "1 0 0 inf\n0 1 0 0\n0 0 1 0\n0 0 0 1\n",
        "1 0 0 0,5\n0 1 0 0\n0 0 1 0\n0 0 0 1\n",
        "1 0 0 0x\n0 1 0 0\n0 0 1 0\n0 0 0 1\n",
        "1 0 0 +0\n0 1 0 0\n0 0 1 0\n0 0 0 1\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Matrix4 read = Matrix4::Identity();
        // The 7 is a marker: if it is still there after the refusal, the parser has not written a
        // half-read matrix into the caller's object.
        read.m[0][3] = 7.0;
        std::string error;
        EXPECT_FALSE(ParseAlignmentMatrix(text, read, error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(read.m[0][3], 7.0);
    }
}

TEST_F(AlignmentFileTest, UnreadableOrHugeFilesAreRefused) {
    // One unbroken run of 1,048,576 digits, far larger than a file of sixteen numbers needs to be.
    const std::string huge = directory.Write("huge.txt", std::string(1 << 20, '1'));
    for (const std::string& path : {directory.File("missing.txt"), directory.File(""), huge}) {
        SCOPED_TRACE(path);
        Matrix4 read;
        std::string error;
        EXPECT_FALSE(LoadAlignmentFile(path, read, error));
        EXPECT_FALSE(error.empty());
    }
}
