#include "geometry/LinePieceReader.h"

#include <algorithm>
#include <cstring>

LinePieceReader::LinePieceReader(std::FILE* file, std::size_t blockSize)
    : file(file), blockSize(std::max(blockSize, kMaxPieceLength + 1)) {
    buffer.resize(this->blockSize + 1);
}

bool LinePieceReader::NextPiece(std::string_view& piece) {
    RestoreByteAfterPiece();
    for (;;) {
        const std::size_t available = end - begin;
        char* start = buffer.data() + begin;
        const void* newline = std::memchr(start, '\n', std::min(available, kMaxPieceLength));
        std::size_t length = 0;
        if (newline != nullptr) {
            length = static_cast<const char*>(newline) - start + 1;
        } else if (available >= kMaxPieceLength) {
            length = kMaxPieceLength;
        } else if (!atEnd) {
            Refill();
            continue;
        } else if (readError || available == 0) {
            return false;
        } else {
            length = available;
        }
        terminatorAt = begin + length;
        byteUnderTerminator = buffer[terminatorAt];
        buffer[terminatorAt] = '\0';
        begin += length;
        piece = std::string_view(start, length);
        return true;
    }
}

void LinePieceReader::RestoreByteAfterPiece() {
    if (terminatorAt != 0) {
        buffer[terminatorAt] = byteUnderTerminator;
        terminatorAt = 0;
    }
}

// Moves the unread tail (shorter than a piece) to the front and fills the rest
// of the block. fread returns short only at end of file or on an error.
void LinePieceReader::Refill() {
    const std::size_t tail = end - begin;
    std::memmove(buffer.data(), buffer.data() + begin, tail);
    begin = 0;
    end = tail;
    const std::size_t wanted = blockSize - tail;
    const std::size_t got = std::fread(buffer.data() + end, 1, wanted, file);
    end += got;
    bytesRead += got;
    if (got < wanted) {
        atEnd = true;
        readError = std::ferror(file) != 0;
    }
}
