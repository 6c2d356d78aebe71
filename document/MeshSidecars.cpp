#include "document/MeshSidecars.h"

#include <sys/types.h>

#include <cstdint>
#include <cstdio>

#include "document/IndexFileReader.h"
#include "files/RegularFileReader.h"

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

bool ReadIndexSidecar(const std::string& path, int arity, int pointCount,
                      const IndexFileReader::LineSink& onLine, const SidecarProgress& progress) {
    if (path.empty()) {
        return true;
    }
    // A FIFO or a device (a link to /dev/zero) would never end: passed over
    // like a missing file.
    std::FILE* file = OpenRegularFileForReading(path, "r");
    if (file == nullptr) {
        return true;
    }
    const std::uint64_t size = FileSize(file);
    IndexFileReader::ByteProgress byteProgress;
    if (progress) {
        byteProgress = [&](std::uint64_t bytesRead) {
            return progress(size > 0 && bytesRead < size ? double(bytesRead) / double(size) : 1.0);
        };
    }
    IndexFileReader reader(arity, pointCount);
    const bool finished = reader.Read(file, onLine, byteProgress);
    std::fclose(file);
    return finished;
}

}  // namespace

bool ReadEdgeSidecar(const std::string& path, TriangleMesh& mesh, const SidecarProgress& progress) {
    const bool finished = ReadIndexSidecar(
        path, 2, mesh.GetVertexCount(),
        [&mesh](const std::int32_t* index) {
            mesh.GetEdges().ReserveForNextAdd();
            mesh.AddEdge(index[0], index[1]);
        },
        progress);
    mesh.GetEdges().Compact();
    return finished;
}

bool ReadTriangleSidecar(const std::string& path, TriangleMesh& mesh,
                         const SidecarProgress& progress) {
    const bool finished = ReadIndexSidecar(
        path, 3, mesh.GetVertexCount(),
        [&mesh](const std::int32_t* index) {
            mesh.GetTriangles().ReserveForNextAdd();
            mesh.AddTriangle(index[0], index[1], index[2]);
        },
        progress);
    mesh.GetTriangles().Compact();
    return finished;
}
