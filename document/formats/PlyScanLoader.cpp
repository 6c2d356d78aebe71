#include "document/formats/PlyScanLoader.h"

#include <utility>

#include "document/formats/PlyReader.h"
#include "geometry/PointBatch.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

PlyReadResult ReadPlyCloud(const std::string& path, PointCloud& cloud, PlyScan& scan,
                           std::string& error) {
    cloud.Clear();
    const PlyReadResult result = ReadPlyFile(path, scan, error);
    if (result != PlyReadResult::Read) {
        return result;
    }
    const int count = scan.VertexCount();
    PointBatch batch;
    for (int i = 0; i < count; ++i) {
        const double* p = &scan.positions[std::size_t(i) * 3];
        if (scan.hasColors) {
            const double* c = &scan.colors[std::size_t(i) * 3];
            batch.AddColor(p[0], p[1], p[2], c[0], c[1], c[2]);
        } else {
            batch.AddPlain(p[0], p[1], p[2]);
        }
    }
    cloud.AddPoints(std::move(batch));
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
