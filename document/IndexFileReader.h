#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

#include "document/IndexLineParser.h"
#include "geometry/LinePieceReader.h"

// Reads an edge (.edg, two indices a line) or triangle (.trg, three) file.
//
// Lines are taken as a 512-byte line buffer would take them: a line of up to
// 510 characters plus its newline is one piece, a longer one is cut into
// pieces of 511 bytes, and every piece is parsed as a line of its own
// (ParseIndexLine). A piece is used only when all its indices convert and lie
// in 0 .. pointCount - 1; every other piece is ignored silently.
//
// The file is read in large blocks through one buffer that lives as long as
// the reader: nothing is allocated per line.
class IndexFileReader {
  public:
    // Given the indices of each used line, in file order.
    using LineSink = std::function<void(const std::int32_t* indices)>;
    // Told the bytes read so far after each block; gives false to stop reading.
    using ByteProgress = std::function<bool(std::uint64_t bytesRead)>;

    // Index files are cut into pieces exactly as point files are.
    static constexpr std::size_t kPieceBytes = LinePieceReader::kMaxPieceLength;

    IndexFileReader(int arity, int pointCount);
    virtual ~IndexFileReader() = default;

    // Reads from the current position to the end of the file; a read error
    // ends the reading as the end of the file would. False only when progress
    // asked to stop.
    bool Read(std::FILE* file, const LineSink& onLine, const ByteProgress& progress = {});

    // Parses data as the whole of a file (for tests and fuzzing).
    void ReadBuffer(const char* data, std::size_t size, const LineSink& onLine);
    // Parses one piece as cut by LinePieceReader (a reader of a file's chunk
    // on another thread cuts the pieces itself).
    template <class OnLine>
    void ReadPiece(const char* piece, std::size_t length, const OnLine& onLine) {
        std::int32_t indices[kMaxIndicesPerLine];
        if (!ParseUsedPiece(piece, length, indices)) {
            return;
        }
        onLine(static_cast<const std::int32_t*>(indices));
    }

    long long GetUsedLineCount() const { return usedLines; }
    long long GetIgnoredLineCount() const { return ignoredLines; }

  private:
    // Hands every complete piece of data to ParsePiece and gives the bytes
    // consumed. Unless atEnd, a trailing piece that may still grow is kept.
    std::size_t SplitPieces(const char* data, std::size_t size, bool atEnd, const LineSink& onLine);
    void ParsePiece(const char* piece, std::size_t length, const LineSink& onLine);
    // Parses the piece and counts it; true when it is used.
    bool ParseUsedPiece(const char* piece, std::size_t length, std::int32_t* indices);

    int arity;
    int pointCount;
    long long usedLines = 0;
    long long ignoredLines = 0;
    std::vector<char> block;
};
