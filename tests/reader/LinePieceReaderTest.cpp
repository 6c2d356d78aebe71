/*
 * Runs LinePieceReader beside fgets with a 512-byte buffer and expects the same pieces from both.
 * Each stream is a FILE* built from a string, and the pieces are collected into vectors of strings
 * so that bytes and cuts are compared together. Reading moves the stream's position, so a stream
 * has to be rewound, or built anew, before it is read a second time. The last test swaps the
 * temporary file for a custom stream that fails after its text.
 */
#include "geometry/LinePieceReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// The stream's pieces as fgets with a 512-byte buffer returns them; ftell gives
// each piece's length, which strlen cannot when the piece holds a NUL.
std::vector<std::string> PiecesByFgets(std::FILE* file) {
    std::vector<std::string> pieces;
    char buffer[512];
    long before = std::ftell(file);
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        const long after = std::ftell(file);
        // The length comes from the stream's movement and leaves out the NUL that fgets appends:
        // "1 2 3\n" read at offset 0 gives after = 6, so six bytes are kept.
        pieces.emplace_back(buffer, static_cast<std::size_t>(after - before));
        before = after;
    }
    return pieces;
}

std::vector<std::string> PiecesByReader(std::FILE* file, std::size_t blockSize) {
    std::vector<std::string> pieces;
    LinePieceReader reader(file, blockSize);
    std::string_view piece;
    while (reader.NextPiece(piece)) {
        // Parsers read the piece as a C string, so it must be terminated.
        EXPECT_EQ(piece.data()[piece.size()], '\0');
        pieces.emplace_back(piece);
    }
    // NextPiece gives false at the end of the stream and after a failed read alike, so this check
    // is what tells a complete reading from one broken off.
    EXPECT_FALSE(reader.HadReadError());
    return pieces;
}

// The caller owns the stream and must close it, which also deletes the temporary file. The rewind
// is required between the write and the first read on the same stream, and it puts reading at
// offset 0.
std::FILE* TemporaryFileWith(const std::string& bytes) {
    std::FILE* file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    std::rewind(file);
    return file;
}

std::vector<std::size_t> Lengths(const std::vector<std::string>& pieces) {
    std::vector<std::size_t> lengths;
    for (const std::string& piece : pieces) {
        lengths.push_back(piece.size());
    }
    return lengths;
}

}  // namespace

TEST(LinePieceReader, CutsLongLinesLikeFgets) {
    struct Case {
        std::size_t lineLength;  // characters before the '\n'
        std::vector<std::size_t> pieceLengths;
    };
    // A piece holds at most 511 bytes, since fgets keeps one of its 512 for the NUL. A line of 510
    // characters plus '\n' just fits; with 511 the '\n' is left over as a piece of its own; 1023
    // plus '\n' is 1024 bytes, cut into 511, 511 and 2.
    const std::vector<Case> cases = {
        {0, {1}},        {509, {510}},       {510, {511}},          {511, {511, 1}},
        {512, {511, 2}}, {1021, {511, 511}}, {1022, {511, 511, 1}}, {1023, {511, 511, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line of " + std::to_string(c.lineLength));
        const std::string line = std::string(c.lineLength, '7') + "\n";
        std::FILE* file = TemporaryFileWith(line + "1 2 3\n");
        std::vector<std::size_t> expected = c.pieceLengths;
        // The six bytes of "1 2 3\n" follow each long line, to show that reading goes on at the
        // right byte after a cut.
        expected.push_back(6);
        EXPECT_EQ(Lengths(PiecesByReader(file, LinePieceReader::kDefaultBlockSize)), expected);
        std::fclose(file);
    }
}

TEST(LinePieceReader, LastLineWithoutNewlineAndEmptyFile) {
    std::FILE* file = TemporaryFileWith("1 2 3\n4 5");
    EXPECT_EQ(PiecesByReader(file, 512), (std::vector<std::string>{"1 2 3\n", "4 5"}));
    std::fclose(file);

    file = TemporaryFileWith("");
    EXPECT_TRUE(PiecesByReader(file, 512).empty());
    std::fclose(file);
}

// Random streams with lines around the cutting lengths, NULs, carriage returns
// and a missing last newline, read with blocks that end at every kind of place
// within a piece.
TEST(LinePieceReader, MatchesFgetsOnRandomStreams) {
    // The fixed seed and the plain % keep the streams the same on each run; the standard's
    // distributions may give other numbers with another library.
    std::mt19937 random(20240611);
    const std::vector<std::size_t> lengthChoices = {0,   1,   2,    5,    509,  510,  511, 512,
                                                    513, 600, 1021, 1022, 1023, 1024, 1533};
    // The count of 16 covers the characters written out, and the NUL is added separately because a
    // string built from a bare literal would stop at it.
    const std::string alphabet = std::string("0123456789 .-e\t\r", 16) + std::string(1, '\0');
    for (int stream = 0; stream < 40; ++stream) {
        std::string bytes;
        const int lines = 1 + static_cast<int>(random() % 30);
        for (int line = 0; line < lines; ++line) {
            std::size_t length = lengthChoices[random() % lengthChoices.size()];
            if (random() % 4 == 0) {
                length = random() % 2000;
            }
            for (std::size_t i = 0; i < length; ++i) {
                bytes.push_back(alphabet[random() % alphabet.size()]);
            }
            if (line + 1 < lines || random() % 2 == 0) {
                bytes.push_back('\n');
            }
        }
        std::FILE* file = TemporaryFileWith(bytes);
        const std::vector<std::string> expected = PiecesByFgets(file);
        for (std::size_t blockSize : {std::size_t{1}, std::size_t{513}, std::size_t{1000},
                                      std::size_t{4096}, LinePieceReader::kDefaultBlockSize}) {
            SCOPED_TRACE("stream " + std::to_string(stream) + ", block " +
                         std::to_string(blockSize));
            // fgets, and then each reader, leaves the stream at its end, so without this the next
            // reader would find nothing.
            std::rewind(file);
            EXPECT_EQ(PiecesByReader(file, blockSize), expected);
        }
        std::fclose(file);
    }
}

namespace {

// A stream that delivers its text and then fails, as a disk or a network file
// system may in the middle of a file.
struct FailingSource {
    std::string text;
    std::size_t position = 0;
};

// Follows the fopencookie convention for reads: a count of bytes, 0 for end of file, -1 for an
// error. The text is handed out in full first and the error comes on a later call, so a caller has
// good bytes in hand when the failure arrives.
ssize_t ReadThenFail(void* cookie, char* buffer, std::size_t size) {
    auto* source = static_cast<FailingSource*>(cookie);
    if (source->position == source->text.size()) {
        errno = EIO;
        return -1;
    }
    const std::size_t n = std::min(size, source->text.size() - source->position);
    source->text.copy(buffer, n, source->position);
    source->position += n;
    return static_cast<ssize_t>(n);
}

// The stream keeps only a pointer to source, which must therefore outlive it. With the close
// function left null, fclose does nothing to source.
std::FILE* OpenFailingStream(FailingSource& source) {
    cookie_io_functions_t functions = {};
    functions.read = ReadThenFail;
    return fopencookie(&source, "r", functions);
}

}  // namespace

TEST(LinePieceReader, ReadErrorEndsReadingAndDropsTheInterruptedPiece) {
    FailingSource forFgets{"1 2 3\n4 5 6\n7 8"};
    std::FILE* file = OpenFailingStream(forFgets);
    std::vector<std::string> byFgets;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, file) != nullptr) {
        byFgets.emplace_back(buffer);
    }
    std::fclose(file);

    // A fresh source is needed because the first one's position already stands at the end of its
    // text.
    FailingSource forReader{forFgets.text};
    file = OpenFailingStream(forReader);
    LinePieceReader reader(file, 512);
    std::vector<std::string> pieces;
    std::string_view piece;
    while (reader.NextPiece(piece)) {
        pieces.emplace_back(piece);
    }
    std::fclose(file);

    EXPECT_EQ(pieces, (std::vector<std::string>{"1 2 3\n", "4 5 6\n"}));
    EXPECT_EQ(pieces, byFgets);
    EXPECT_TRUE(reader.HadReadError());
    // All 15 bytes count as read, including the three of "7 8" that were never handed out as a
    // piece.
    EXPECT_EQ(reader.GetBytesRead(), forReader.text.size());
}
