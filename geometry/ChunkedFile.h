#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "geometry/LinePieceReader.h"

// A regular file read in chunks on several threads, piece by piece, with the
// pieces exactly those that LinePieceReader (and so fgets with 512 bytes)
// gives reading the whole file from its start.
//
// Why the cut is exact: every '\n' ends a piece, so the byte after any '\n'
// starts one. Chunk k is nominally the bytes from k * chunkBytes; it really
// starts after the first '\n' at or after its nominal start less one, provided
// that '\n' lies before the next chunk's nominal start less one (else the chunk
// is empty and its bytes belong to the chunk before), and it ends after the
// first '\n' at or after the next chunk's nominal start less one: just where
// the next non-empty chunk starts. Every byte is looked at by at most two
// chunks, so a file without line ends costs no more than one pass, only on
// fewer threads.
class ChunkedFile {
  public:
    // descriptor stays the caller's; size is the file's size when planned (a
    // file that grows meanwhile is read to its end by the last chunk).
    ChunkedFile(int descriptor, std::uint64_t size, std::size_t chunkBytes);

    // The chunks of the file open as descriptor, planned for the current thread
    // count; none when it is better read as a stream: not a regular file (a
    // pipe, a device), or small, or one thread to read it.
    static std::optional<ChunkedFile> Plan(int descriptor);
    // The chunk size for a file of size bytes on the current thread count, or
    // 0 when reading it in one piece is as quick (a small file, one thread).
    static std::size_t PlanChunkBytes(std::uint64_t size);
    // Tests: chunks of this many bytes for every file from now on (0: planned).
    static void SetChunkBytesForTesting(std::size_t bytes);

    std::size_t GetChunkCount() const { return chunkCount; }
    std::size_t GetChunkBytes() const { return chunkBytes; }

    // Gives every piece of chunk k, in order, to onPiece(std::string_view),
    // each followed by a NUL as LinePieceReader gives it. False on a read
    // error: the caller then reads the file as a whole instead, so that the
    // error is met where a reading from the start would meet it.
    template <class OnPiece>
    bool ReadChunk(std::size_t k, OnPiece&& onPiece) const {
        std::uint64_t start = 0;
        if (!FindChunkStart(k, start)) {
            return false;
        }
        if (start == kEmpty) {
            return true;
        }
        const bool last = k + 1 == chunkCount;
        const std::uint64_t nextNominal = (k + 1) * std::uint64_t{chunkBytes};
        // A chunk seldom reads far past its end: small chunks get small blocks.
        LinePieceReader reader(
            descriptor, start,
            std::min(kReaderBlockBytes, chunkBytes + 2 * LinePieceReader::kMaxPieceLength));
        std::string_view piece;
        while (reader.NextPiece(piece)) {
            onPiece(piece);
            if (!last && piece.back() == '\n' && reader.GetPieceEnd() >= nextNominal) {
                return true;
            }
        }
        return !reader.HadReadError();
    }

  private:
    static constexpr std::uint64_t kEmpty = ~std::uint64_t{0};
    // Small enough to come from the heap again for every chunk, not from fresh
    // pages.
    static constexpr std::size_t kReaderBlockBytes = std::size_t{64} << 10;

    // The offset where chunk k's first piece starts, or kEmpty; false on a
    // read error.
    bool FindChunkStart(std::size_t k, std::uint64_t& start) const;

    int descriptor;
    std::size_t chunkBytes;
    std::size_t chunkCount;
};
