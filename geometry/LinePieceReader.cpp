/*
 * Hands out a stream's pieces as views into one block buffer, refilling it when the unread bytes
 * hold no complete piece. The unread bytes lie between begin and end, and each piece is given a
 * NUL written over the byte after it, which the next call puts back. A FILE and a descriptor are
 * treated differently only inside Refill.
 */
#include "geometry/LinePieceReader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

// With at least 512 bytes in a block, Refill has room to read: it is called with at most 510
// unread bytes.
LinePieceReader::LinePieceReader(std::FILE* file, std::size_t blockSize)
    : file(file), blockSize(std::max(blockSize, kMaxPieceLength + 1)) {
    buffer.resize(this->blockSize + 1);
}

LinePieceReader::LinePieceReader(int descriptor, std::uint64_t offset, std::size_t blockSize)
    : descriptor(descriptor),
      startOffset(offset),
      blockSize(std::max(blockSize, kMaxPieceLength + 1)) {
    buffer.resize(this->blockSize + 1);
}

bool LinePieceReader::NextPiece(std::string_view& piece) {
    // The NUL may sit on the first unread byte, so it must go before the search or Refill's
    // memmove reads that byte.
    RestoreByteAfterPiece();
    for (;;) {
        const std::size_t available = end - begin;
        char* start = buffer.data() + begin;
        const void* newline = std::memchr(start, '\n', std::min(available, kMaxPieceLength));
        std::size_t length = 0;
        if (newline != nullptr) {
            length = static_cast<const char*>(newline) - start + 1;
        } else if (available >= kMaxPieceLength) {
            // A 600-byte line comes out as 511 bytes and then 89.
            length = kMaxPieceLength;
        } else if (!atEnd) {
            Refill();
            continue;
        } else if (readError || available == 0) {
            // A read error shows only here, after the complete pieces buffered before it have gone
            // out.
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
    // Zero can mean that no NUL is pending, because a piece has at least one byte and so ends past
    // index 0.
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
    std::size_t got = 0;
    if (file != nullptr) {
        got = std::fread(buffer.data() + end, 1, wanted, file);
        readError = got < wanted && std::ferror(file) != 0;
    } else {
        // pread may come back short before the end; only 0 is the end.
        while (got < wanted) {
            // bytesRead grows only after the loop, so got is added to go on where a short read
            // stopped.
            const ssize_t n = pread(descriptor, buffer.data() + end + got, wanted - got,
                                    static_cast<off_t>(startOffset + bytesRead + got));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                readError = n < 0;
                break;
            }
            got += static_cast<std::size_t>(n);
        }
    }
    end += got;
    bytesRead += got;
    if (got < wanted) {
        atEnd = true;
    }
}
