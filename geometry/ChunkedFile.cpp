/*
 * Splits a regular file into byte ranges for several threads and moves the start of each range to
 * the beginning of a line. Plan decides whether splitting is worthwhile and picks the size;
 * FindChunkStart then finds a chunk's first line without knowing its neighbours' results. It reads
 * with pread, which leaves the descriptor's offset alone, so chunks can be searched in any order.
 */
#include "geometry/ChunkedFile.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>

#include "geometry/ParallelWork.h"

namespace {

std::atomic<std::size_t> chunkBytesForTesting{0};

constexpr std::size_t kMinChunkBytes = std::size_t{1} << 20;
constexpr std::size_t kMaxChunkBytes = std::size_t{16} << 20;
// Chunks per thread: enough to even out lines of different lengths.
constexpr std::size_t kChunksPerWorker = 8;

}  // namespace

// The size is at least 1 to keep the division valid, and an empty file still has one chunk. 25
// bytes in chunks of 10 give 3.
ChunkedFile::ChunkedFile(int descriptor, std::uint64_t size, std::size_t chunkBytes)
    : descriptor(descriptor),
      chunkBytes(std::max<std::size_t>(chunkBytes, 1)),
      chunkCount(static_cast<std::size_t>(
          std::max<std::uint64_t>(1, (size + this->chunkBytes - 1) / this->chunkBytes))) {}

// Zero means do not split. With 8 workers, 256 MiB gives 4 MiB chunks, while 2 GiB would give 32
// MiB and is capped at 16.
std::size_t ChunkedFile::PlanChunkBytes(std::uint64_t size) {
    if (const std::size_t forced = chunkBytesForTesting.load()) {
        return forced;
    }
    const auto workers = static_cast<std::size_t>(GetWorkerCount());
    if (workers < 2 || size < 2 * kMinChunkBytes) {
        return 0;
    }
    const std::uint64_t even = size / (workers * kChunksPerWorker);
    return static_cast<std::size_t>(
        std::clamp<std::uint64_t>(even, kMinChunkBytes, kMaxChunkBytes));
}

void ChunkedFile::SetChunkBytesForTesting(std::size_t bytes) {
    chunkBytesForTesting.store(bytes);
}

bool ChunkedFile::FindChunkStart(std::size_t k, std::uint64_t& start) const {
    if (k == 0) {
        start = 0;
        return true;
    }
    const bool last = k + 1 == chunkCount;
    // The search starts one byte early, so a line beginning exactly on the boundary belongs to
    // this chunk. With chunks of 10, chunk 2 searches bytes 19 to 28: a newline at 19 gives start
    // 20, and one at 29 is left to chunk 3.
    std::uint64_t at = k * std::uint64_t{chunkBytes} - 1;
    const std::uint64_t limit = last ? kEmpty : (k + 1) * std::uint64_t{chunkBytes} - 1;
    std::vector<char> block(
        static_cast<std::size_t>(std::min<std::uint64_t>(std::uint64_t{64} << 10, limit - at)));
    while (at < limit) {
        const std::size_t want =
            static_cast<std::size_t>(std::min<std::uint64_t>(block.size(), limit - at));
        const ssize_t got = pread(descriptor, block.data(), want, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            break;
        }
        if (const void* newline = std::memchr(block.data(), '\n', static_cast<std::size_t>(got))) {
            start = at +
                    static_cast<std::uint64_t>(static_cast<const char*>(newline) - block.data()) +
                    1;
            return true;
        }
        at += static_cast<std::uint64_t>(got);
    }
    // No line begins in this chunk, as when one long line spans it; that line belongs to the chunk
    // where it starts.
    start = kEmpty;
    return true;
}

std::optional<ChunkedFile> ChunkedFile::Plan(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    const auto size = static_cast<std::uint64_t>(status.st_size);
    const std::size_t chunkBytes = PlanChunkBytes(size);
    if (chunkBytes == 0) {
        return std::nullopt;
    }
    return ChunkedFile(descriptor, size, chunkBytes);
}
