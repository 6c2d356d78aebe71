#include <atomic>
#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "geometry/ChunkedFile.h"
#include "geometry/LinePieceReader.h"
#include "geometry/ParallelWork.h"
#include "geometry/PointCloud.h"
#include "geometry/PointLineParser.h"

namespace {

// The double nearest 1/255: intensities 0 to 255 become 0 to 1.
constexpr double kColorScale = 0.00392156862745098;

bool AllFinite(const double* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// Makes the point of the piece's form in the batch; false when the piece makes
// no point. A value that is not finite (inf, nan, or a decimal beyond the range
// of a double) would poison the centroid, the centring and every normal of the
// mesh, so such a line is dropped like a malformed one; values beyond those the
// form uses do not matter.
bool AddPiecePoint(PointBatch& batch, std::string_view piece) {
    double v[kMaxPointLineValues];
    const int used = CountUsedValues(ParsePointLine(piece.data(), v));
    if (used == 0) {
        return false;
    }
    for (int i = 3; i < used && i < 6; ++i) {
        v[i] *= kColorScale;
    }
    if (!AllFinite(v, used)) {
        return false;
    }
    switch (used) {
        case 8:
            batch.AddImage(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
            break;
        case 6:
            batch.AddColor(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        case 4:
            batch.AddGrey(v[0], v[1], v[2], v[3]);
            break;
        default:
            batch.AddPlain(v[0], v[1], v[2]);
            break;
    }
    return true;
}

// The points of a regular file, chunk by chunk on several threads, one batch
// per chunk in file order; onNextBatch is given each batch on the caller's
// thread, in file order, as soon as it and every batch before it are read.
// False when the file is better read as a stream (not a regular file, small,
// one thread) or a read error stopped a chunk.
template <class OnNextBatch>
bool ReadInChunks(std::FILE* file, std::vector<PointBatch>& batches, long long& skipped,
                  OnNextBatch onNextBatch) {
    const std::optional<ChunkedFile> planned = ChunkedFile::Plan(fileno(file));
    if (!planned) {
        return false;
    }
    const ChunkedFile& chunks = *planned;
    const std::size_t count = chunks.GetChunkCount();
    batches.resize(count);
    std::vector<long long> skippedIn(count, 0);
    std::vector<unsigned char> failed(count, 0);
    const std::unique_ptr<std::atomic<bool>[]> read(new std::atomic<bool>[count]);
    for (std::size_t k = 0; k < count; ++k) {
        read[k] = false;
    }
    std::size_t handedOver = 0;
    const auto handOver = [&] {
        while (handedOver < count && read[handedOver].load(std::memory_order_acquire)) {
            onNextBatch(batches[handedOver++]);
        }
    };
    RunPieces(
        count,
        [&](std::size_t k) {
            PointBatch& batch = batches[k];
            long long& chunkSkipped = skippedIn[k];
            failed[k] = !chunks.ReadChunk(k, [&](std::string_view piece) {
                if (!AddPiecePoint(batch, piece)) {
                    ++chunkSkipped;
                }
            });
            read[k].store(true, std::memory_order_release);
        },
        [&](std::size_t) {
            handOver();
            return true;
        });
    handOver();
    for (std::size_t k = 0; k < count; ++k) {
        if (failed[k] != 0) {
            batches.clear();
            return false;
        }
        skipped += skippedIn[k];
    }
    return true;
}

}  // namespace

bool PointCloud::ReadPointFile(const std::string& path) {
    Clear();
    skippedLines = 0;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    std::vector<PointBatch> batches;
    long long skipped = 0;
    bool unreadable = false;
    // The running centroid moves over each chunk's points while later chunks
    // are still being read: it is the one step that cannot be shared out.
    const Vector3 centroidBefore = centroid;
    int centroidIndex = 0;
    const bool chunked = ReadInChunks(file, batches, skipped, [&](const PointBatch& batch) {
        for (std::size_t i = 0; i < batch.GetCount(); ++i) {
            AdvanceCentroid(centroidIndex++, *batch.GetPoint(i));
        }
    });
    if (!chunked) {
        centroid = centroidBefore;
        batches.clear();
        batches.emplace_back();
        skipped = 0;
        LinePieceReader reader(file);
        std::string_view piece;
        while (reader.NextPiece(piece)) {
            if (!AddPiecePoint(batches.back(), piece)) {
                ++skipped;
            }
        }
        // fopen succeeds on a directory and the first read fails: a path that
        // yields not one byte before an error is no file that could be opened.
        unreadable = reader.HadReadError() && reader.GetBytesRead() == 0;
    }
    AppendBatches(batches, chunked);
    skippedLines = skipped;
    Compact();
    return !unreadable;
}
