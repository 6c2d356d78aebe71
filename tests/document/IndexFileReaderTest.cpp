#include "document/IndexFileReader.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::vector<std::int32_t>>;

Lines ReadAll(const std::string& text, int arity, int pointCount) {
    Lines lines;
    IndexFileReader reader(arity, pointCount);
    reader.ReadBuffer(text.data(), text.size(), [&](const std::int32_t* indices) {
        lines.emplace_back(indices, indices + arity);
    });
    EXPECT_EQ(reader.GetUsedLineCount(), static_cast<long long>(lines.size()));
    return lines;
}

Lines ReadThroughFile(const std::string& text, int arity, int pointCount) {
    Lines lines;
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    EXPECT_NE(file, nullptr);
    IndexFileReader reader(arity, pointCount);
    EXPECT_TRUE(reader.Read(
        file, [&](const std::int32_t* indices) { lines.emplace_back(indices, indices + arity); }));
    std::fclose(file);
    return lines;
}

TEST(IndexFileReader, UsesOnlyLinesWithEveryIndexInRange) {
    const std::string edges =
        "3 -1\n"   // negative
        "3 7\n"    // 7 is not below the point count
        "5 6 9\n"  // the third number is ignored
        "1,2\n"    // no white space: does not parse
        "0 6\n"
        "\n"
        "4294967296 1\n"  // would wrap round to 0 1 in the C library
        "2 2";            // last line without newline
    EXPECT_EQ(ReadAll(edges, 2, 7), (Lines{{5, 6}, {0, 6}, {2, 2}}));

    const std::string triangles = "0 1 2\n1 2 7\n4 5 6\n";
    EXPECT_EQ(ReadAll(triangles, 3, 7), (Lines{{0, 1, 2}, {4, 5, 6}}));
    EXPECT_EQ(ReadAll(triangles, 3, 0), Lines{});
}

TEST(IndexFileReader, CutsLongLinesIntoPiecesOf511Bytes) {
    // 510 characters and a newline: one piece, one line.
    const std::string whole = "1 2" + std::string(507, ' ') + "\n3 4\n";
    EXPECT_EQ(ReadAll(whole, 2, 10), (Lines{{1, 2}, {3, 4}}));

    // 511 characters before the newline: the first 511 are one piece and the
    // newline alone the next, so a following line still starts clean.
    const std::string exact = "1 2" + std::string(508, 'x') + "\n5 6\n";
    EXPECT_EQ(ReadAll(exact, 2, 10), (Lines{{1, 2}, {5, 6}}));

    // A longer line: its second piece starts at byte 511 and is parsed alone.
    const std::string cut = "1 2" + std::string(508, 'x') + "7 8 junk\n";
    EXPECT_EQ(ReadAll(cut, 2, 10), (Lines{{1, 2}, {7, 8}}));

    // A piece ends at its newline or after 511 bytes, never at a NUL.
    const std::string withNul = std::string("1\0 2\n3 4\0 9\n", 12);
    EXPECT_EQ(ReadAll(withNul, 2, 10), (Lines{{3, 4}}));
}

// Many lines of every length, so that lines and over-long pieces fall across
// the reader's block boundaries: reading the file block by block must give
// what reading it whole gives.
TEST(IndexFileReader, BlockBoundariesDoNotChangeThePieces) {
    std::string text;
    unsigned state = 1;
    while (text.size() < 3u * 1024 * 1024) {
        state = state * 1103515245u + 12345u;
        const unsigned n = state >> 8;
        text += std::to_string(n % 1000) + " " + std::to_string((n / 1000) % 1000) + " " +
                std::to_string((n / 7) % 1000);
        text.append((n >> 4) % 1200, n % 3 == 0 ? ' ' : 'x');
        text += '\n';
    }
    const Lines whole = ReadAll(text, 3, 1000);
    EXPECT_GT(whole.size(), 1000u);
    EXPECT_EQ(ReadThroughFile(text, 3, 1000), whole);
}

TEST(IndexFileReader, ReportsBytesAndStopsWhenAsked) {
    const std::string text(3u * 1024 * 1024, '\n');
    std::FILE* file = fmemopen(const_cast<char*>(text.data()), text.size(), "r");
    ASSERT_NE(file, nullptr);
    std::vector<std::uint64_t> reported;
    IndexFileReader reader(2, 10);
    const bool finished = reader.Read(
        file, [](const std::int32_t*) {},
        [&](std::uint64_t bytes) {
            reported.push_back(bytes);
            return reported.size() < 2;
        });
    std::fclose(file);
    EXPECT_FALSE(finished);
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_GT(reported[0], 0u);
    EXPECT_GT(reported[1], reported[0]);
    EXPECT_LT(reported[1], text.size());
}

}  // namespace
