#include "document/IndexFileReader.h"

#include <cstring>

namespace {

// Large enough that reading costs little next to parsing, small enough to
// report progress now and then on a file of a few tens of megabytes.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;

}  // namespace

IndexFileReader::IndexFileReader(int arity, int pointCount)
    : arity(arity), pointCount(pointCount) {}

bool IndexFileReader::Read(std::FILE* file, const LineSink& onLine, const ByteProgress& progress) {
    // Room for one block behind the unfinished piece left over from the last.
    block.resize(kBlockBytes + kPieceBytes);
    std::size_t carried = 0;
    std::uint64_t bytesRead = 0;
    bool atEnd = false;
    while (!atEnd) {
        const std::size_t got = std::fread(block.data() + carried, 1, kBlockBytes, file);
        // fread comes back short only at the end of the file or on an error.
        atEnd = got < kBlockBytes;
        bytesRead += got;
        const std::size_t filled = carried + got;
        const std::size_t used = SplitPieces(block.data(), filled, atEnd, onLine);
        carried = filled - used;
        std::memmove(block.data(), block.data() + used, carried);
        if (progress && !progress(bytesRead)) {
            return false;
        }
    }
    return true;
}

void IndexFileReader::ReadBuffer(const char* data, std::size_t size, const LineSink& onLine) {
    SplitPieces(data, size, true, onLine);
}

std::size_t IndexFileReader::SplitPieces(const char* data, std::size_t size, bool atEnd,
                                         const LineSink& onLine) {
    std::size_t start = 0;
    while (start < size) {
        const std::size_t left = size - start;
        const std::size_t window = left < kPieceBytes ? left : kPieceBytes;
        const void* newline = std::memchr(data + start, '\n', window);
        std::size_t length;
        if (newline != nullptr) {
            length = static_cast<const char*>(newline) - (data + start) + 1;
        } else if (window == kPieceBytes || atEnd) {
            length = window;
        } else {
            break;  // the piece may go on in the next block
        }
        ParsePiece(data + start, length, onLine);
        start += length;
    }
    return start;
}

void IndexFileReader::ParsePiece(const char* piece, std::size_t length, const LineSink& onLine) {
    std::int32_t indices[kMaxIndicesPerLine];
    if (ParseUsedPiece(piece, length, indices)) {
        onLine(indices);
    }
}

bool IndexFileReader::ParseUsedPiece(const char* piece, std::size_t length, std::int32_t* indices) {
    bool used = ParseIndexLine(piece, length, arity, indices);
    for (int i = 0; used && i < arity; ++i) {
        used = indices[i] >= 0 && indices[i] < pointCount;
    }
    if (!used) {
        ++ignoredLines;
        return false;
    }
    ++usedLines;
    return true;
}
