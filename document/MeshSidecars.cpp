#include "document/MeshSidecars.h"

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

#include "document/IndexFileReader.h"
#include "files/RegularFileReader.h"
#include "geometry/ChunkedFile.h"
#include "geometry/ParallelWork.h"

namespace {

// The file's size in bytes, 0 when it cannot be told (then the progress
// stays at the start of the file until it has been read).
std::uint64_t FileSize(std::FILE* file) {
    if (fseeko(file, 0, SEEK_END) != 0) {
        return 0;
    }
    const off_t size = ftello(file);
    std::rewind(file);
    return size > 0 ? std::uint64_t(size) : 0;
}

// The indices of the used lines, in file order, in one or more runs.
using IndexRuns = TriangleMesh::IndexRuns;

// The used lines of a regular file, chunk by chunk on several threads, one run
// a chunk. False when the file is better read as a stream or a read error
// stopped a chunk (nothing is added then); cancelled when progress asked to stop.
bool ReadInChunks(std::FILE* file, int arity, int pointCount, IndexRuns& runs,
                  const SidecarProgress& progress, bool& cancelled) {
    const std::optional<ChunkedFile> planned = ChunkedFile::Plan(fileno(file));
    if (!planned) {
        return false;
    }
    const ChunkedFile& chunks = *planned;
    const std::size_t count = chunks.GetChunkCount();
    IndexRuns parts(count);
    std::vector<unsigned char> failed(count, 0);
    const bool finished = RunPieces(
        count,
        [&](std::size_t k) {
            // The same reading of each piece as IndexFileReader's.
            IndexFileReader reader(arity, pointCount);
            std::vector<std::int32_t>& part = parts[k];
            // The shortest used line ("0 1\n", "0 1 2\n") takes two bytes an
            // index: room that is never written costs no memory.
            part.reserve(chunks.GetChunkBytes() / 2 + 16);
            failed[k] = !chunks.ReadChunk(k, [&](std::string_view piece) {
                reader.ReadPiece(piece.data(), piece.size(),
                                 [&part, arity](const std::int32_t* index) {
                                     part.insert(part.end(), index, index + arity);
                                 });
            });
        },
        [&](std::size_t done) { return !progress || progress(double(done) / double(count)); });
    if (!finished) {
        cancelled = true;
        return true;
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (failed[k] != 0) {
            return false;
        }
    }
    runs = std::move(parts);
    return true;
}

// The indices of every used line of the file at path, arity a line, in file
// order. A file that does not open gives none. False only when progress asked
// to stop.
bool ReadIndexSidecar(const std::string& path, int arity, int pointCount, IndexRuns& runs,
                      const SidecarProgress& progress) {
    if (path.empty()) {
        return true;
    }
    // A FIFO or a device (a link to /dev/zero) would never end: passed over
    // like a missing file.
    std::FILE* file = OpenRegularFileForReading(path, "r");
    if (file == nullptr) {
        return true;
    }
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    bool cancelled = false;
    if (ReadInChunks(file, arity, pointCount, runs, progress, cancelled)) {
        return !cancelled;
    }
    runs.assign(1, {});
    std::vector<std::int32_t>& indices = runs.front();
    const std::uint64_t size = FileSize(file);
    IndexFileReader::ByteProgress byteProgress;
    if (progress) {
        byteProgress = [&](std::uint64_t bytesRead) {
            return progress(size > 0 && bytesRead < size ? double(bytesRead) / double(size) : 1.0);
        };
    }
    IndexFileReader reader(arity, pointCount);
    return reader.Read(
        file,
        [&indices, arity](const std::int32_t* index) {
            indices.insert(indices.end(), index, index + arity);
        },
        byteProgress);
}

}  // namespace

bool ReadEdgeSidecar(const std::string& path, TriangleMesh& mesh, const SidecarProgress& progress) {
    IndexRuns runs;
    if (!ReadIndexSidecar(path, 2, mesh.GetVertexCount(), runs, progress)) {
        return false;
    }
    mesh.AddEdges(runs);
    return true;
}

bool ReadTriangleSidecar(const std::string& path, TriangleMesh& mesh,
                         const SidecarProgress& progress) {
    IndexRuns runs;
    if (!ReadIndexSidecar(path, 3, mesh.GetVertexCount(), runs, progress)) {
        return false;
    }
    mesh.AddTriangles(runs);
    return true;
}
