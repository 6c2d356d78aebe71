#include "document/formats/PlyScanLoader.h"

#include <algorithm>
#include <climits>

#include "document/formats/PlyReader.h"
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
    cloud.Reserve(count);
    for (int i = 0; i < count; ++i) {
        const double* p = &scan.positions[std::size_t(i) * 3];
        if (scan.hasColors) {
            const double* c = &scan.colors[std::size_t(i) * 3];
            cloud.AddPoint(new ColorPoint(p[0], p[1], p[2], c[0], c[1], c[2]));
        } else {
            cloud.AddPoint(new Vector3(p[0], p[1], p[2]));
        }
    }
    cloud.Compact();
    // The points hold the positions and colours now.
    scan.positions = {};
    scan.colors = {};
    return PlyReadResult::Read;
}

void AddPlyMesh(const PlyScan& scan, TriangleMesh& mesh) {
    // The lists grow by a fixed step otherwise, copying millions of pointers
    // thousands of times; the file's counts bound them (a count past an int is
    // left to grow as it must).
    mesh.GetEdges().Reserve(
        static_cast<int>(std::min<std::size_t>(scan.edges.size() / 2, INT_MAX)));
    for (std::size_t i = 0; i + 1 < scan.edges.size(); i += 2) {
        mesh.GetEdges().ReserveForNextAdd();
        mesh.AddEdge(scan.edges[i], scan.edges[i + 1]);
    }
    mesh.GetEdges().Compact();
    mesh.GetTriangles().Reserve(
        static_cast<int>(std::min<std::size_t>(scan.triangles.size() / 3, INT_MAX)));
    for (std::size_t i = 0; i + 2 < scan.triangles.size(); i += 3) {
        mesh.GetTriangles().ReserveForNextAdd();
        mesh.AddTriangle(scan.triangles[i], scan.triangles[i + 1], scan.triangles[i + 2]);
    }
    mesh.GetTriangles().Compact();
}
