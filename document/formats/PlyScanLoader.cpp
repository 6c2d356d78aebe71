#include "document/formats/PlyScanLoader.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "document/formats/PlyReader.h"
#include "geometry/PointBatch.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

namespace {

// The vertices made into points as they are decoded: one batch per run, each
// filled on the worker that decodes the run, handed to the cloud in file order.
class CloudBatches : public PlyVertexSink {
  public:
    void Start(std::size_t count, bool hasColors) override {
        batches.resize((count + kRun - 1) / kRun);
        colored = hasColors;
    }

    void Take(std::size_t first, std::size_t last, const double* positions,
              const double* colors) override {
        PointBatch& batch = batches[first / kRun];
        for (std::size_t i = 0; i < last - first; ++i) {
            const double* p = positions + i * 3;
            if (colored) {
                const double* c = colors + i * 3;
                batch.AddColor(p[0], p[1], p[2], c[0], c[1], c[2]);
            } else {
                batch.AddPlain(p[0], p[1], p[2]);
            }
        }
    }

    std::vector<PointBatch> batches;

  private:
    bool colored = false;
};

}  // namespace

PlyReadResult ReadPlyCloud(const std::string& path, PointCloud& cloud, PlyScan& scan,
                           std::string& error) {
    cloud.Clear();
    CloudBatches points;
    const PlyReadResult result = ReadPlyFile(path, scan, error, false, &points);
    if (result != PlyReadResult::Read) {
        return result;
    }
    cloud.AddPoints(std::move(points.batches));
    cloud.Compact();
    return PlyReadResult::Read;
}

void AddPlyMesh(const PlyScan& scan, TriangleMesh& mesh) {
    mesh.AddEdges(scan.edges.data(), scan.edges.size() / 2);
    mesh.AddTriangles(scan.triangles.data(), scan.triangles.size() / 3);
}
