#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string_view>
#include <vector>

// Cuts a text stream into the pieces that fgets with a 512-byte buffer returns,
// reading the stream in large blocks. Point indices, and with them the edge and
// triangle files, are defined by these pieces: a line longer than 510
// characters plus its '\n' counts as several lines, so the cutting is exact.
class LinePieceReader {
  public:
    // fgets into 512 bytes keeps one for the terminating NUL.
    static constexpr std::size_t kMaxPieceLength = 511;
    static constexpr std::size_t kDefaultBlockSize = std::size_t{1} << 20;

    // Reads from file, which stays the caller's to close. A block smaller than
    // one piece plus one byte is enlarged to that.
    explicit LinePieceReader(std::FILE* file, std::size_t blockSize = kDefaultBlockSize);
    // Reads the open file descriptor from offset on with pread, leaving the
    // descriptor's own position alone: several readers may share one file.
    LinePieceReader(int descriptor, std::uint64_t offset,
                    std::size_t blockSize = kDefaultBlockSize);

    // The next piece: at most kMaxPieceLength bytes, ending after the first '\n'
    // within them; the last piece of a stream may lack the '\n'. piece.data() is
    // followed by a NUL, so it can be read as a C string (which ends at the
    // piece's own first NUL byte, if it has one). Valid until the next call.
    // False at end of file and after a read error; like fgets, a read error
    // drops the incomplete piece it interrupts.
    bool NextPiece(std::string_view& piece);

    bool HadReadError() const { return readError; }
    // Bytes taken from the stream so far.
    std::size_t GetBytesRead() const { return bytesRead; }
    // Where in the stream the piece last given ends (the offset given to the
    // constructor counts for a descriptor).
    std::uint64_t GetPieceEnd() const { return startOffset + bytesRead - (end - begin); }

  private:
    void RestoreByteAfterPiece();
    void Refill();

    std::FILE* file = nullptr;
    int descriptor = -1;
    std::uint64_t startOffset = 0;
    // One block of the stream plus a byte for the NUL after the last piece.
    std::vector<char> buffer;
    std::size_t blockSize;
    std::size_t begin = 0;  // first byte not yet handed out
    std::size_t end = 0;    // one past the last byte read
    std::size_t bytesRead = 0;
    // The byte that the NUL after the current piece replaced.
    std::size_t terminatorAt = 0;
    char byteUnderTerminator = '\0';
    bool atEnd = false;
    bool readError = false;
};
