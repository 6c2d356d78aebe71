#pragma once

#include <cstddef>
#include <functional>

// Work over [0, count) cut into chunks of chunkSize items (the last one
// shorter). Which thread runs a chunk varies from run to run; what a chunk
// covers does not, so a caller that keeps one partial result per chunk and
// combines them in chunk order gets the same bits whatever the thread count.

std::size_t ChunkCount(std::size_t count, std::size_t chunkSize);

// Calls work(chunk, begin, end) once for every chunk, on up to threadCount
// threads (the calling thread among them), and returns when all are done.
// work must not throw.
void ForEachChunk(
    std::size_t count, std::size_t chunkSize, unsigned threadCount,
    const std::function<void(std::size_t chunk, std::size_t begin, std::size_t end)>& work);

// All cores, or 1 when the system cannot tell.
unsigned DefaultThreadCount();
