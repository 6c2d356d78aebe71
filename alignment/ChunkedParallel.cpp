#include "alignment/ChunkedParallel.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

std::size_t ChunkCount(std::size_t count, std::size_t chunkSize) {
    return chunkSize == 0 ? 0 : (count + chunkSize - 1) / chunkSize;
}

void ForEachChunk(std::size_t count, std::size_t chunkSize, unsigned threadCount,
                  const std::function<void(std::size_t, std::size_t, std::size_t)>& work) {
    const std::size_t chunks = ChunkCount(count, chunkSize);
    if (chunks == 0) {
        return;
    }
    // Chunks are handed out one at a time, so a thread that meets a costly
    // part of the data does not hold up the others.
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        for (std::size_t chunk = next++; chunk < chunks; chunk = next++) {
            const std::size_t begin = chunk * chunkSize;
            work(chunk, begin, std::min(count, begin + chunkSize));
        }
    };
    const std::size_t helpers = std::min<std::size_t>(std::max(threadCount, 1u), chunks) - 1;
    std::vector<std::thread> threads;
    threads.reserve(helpers);
    for (std::size_t i = 0; i < helpers; ++i) {
        threads.emplace_back(drain);
    }
    drain();
    for (std::thread& thread : threads) {
        thread.join();
    }
}

unsigned DefaultThreadCount() {
    return std::max(std::thread::hardware_concurrency(), 1u);
}
