#include "document/formats/PlyScanLoader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/formats/PlyReader.h"
#include "geometry/ParallelWork.h"
#include "geometry/PointBatch.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

namespace {

constexpr std::size_t kPointsPerBatch = 1 << 16;

}  // namespace

PlyReadResult ReadPlyCloud(const std::string& path, PointCloud& cloud, PlyScan& scan,
                           std::string& error) {
    cloud.Clear();
    const PlyReadResult result = ReadPlyFile(path, scan, error, false);
    if (result != PlyReadResult::Read) {
        return result;
    }
    // One batch per run of points, filled on several threads and handed over
    // in file order.
    const std::size_t count = std::size_t(scan.VertexCount());
    std::vector<PointBatch> batches((count + kPointsPerBatch - 1) / kPointsPerBatch);
    RunPieces(batches.size(), [&scan, &batches, count](std::size_t piece) {
        PointBatch& batch = batches[piece];
        const std::size_t end = std::min(count, (piece + 1) * kPointsPerBatch);
        for (std::size_t i = piece * kPointsPerBatch; i < end; ++i) {
            const double* p = &scan.positions[i * 3];
            if (scan.hasColors) {
                const double* c = &scan.colors[i * 3];
                batch.AddColor(p[0], p[1], p[2], c[0], c[1], c[2]);
            } else {
                batch.AddPlain(p[0], p[1], p[2]);
            }
        }
    });
    cloud.AddPoints(std::move(batches));
    cloud.Compact();
    // The points hold the positions and colours now.
    scan.positions = {};
    scan.colors = {};
    return PlyReadResult::Read;
}

void AddPlyMesh(const PlyScan& scan, TriangleMesh& mesh) {
    mesh.AddEdges(scan.edges.data(), scan.edges.size() / 2);
    mesh.AddTriangles(scan.triangles.data(), scan.triangles.size() / 3);
}
