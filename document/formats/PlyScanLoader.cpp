#include "document/formats/PlyScanLoader.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>
#include <vector>

#include "document/formats/PlyReader.h"
#include "geometry/PointBatch.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

namespace {

// The vertices made into points as they are decoded: one batch per run, each
// filled on the worker that decodes the run; the cloud's centroid is moved
// over each batch on the caller's thread as soon as it and every one before
// it are full, and the cloud takes them all, in file order, at the end.
class CloudBatches : public PlyVertexSink {
  public:
    explicit CloudBatches(const PointCloud& cloud) : ahead(cloud) {}

    void Start(std::size_t count, bool hasColors) override {
        vertexCount = count;
        batches.resize((count + kRun - 1) / kRun);
        full = std::make_unique<std::atomic<bool>[]>(batches.size());
        colored = hasColors;
    }

    void Take(std::size_t first, std::size_t last, const double* positions,
              const double* colors) override {
        const std::size_t run = first / kRun;
        PointBatch& batch = batches[run];
        for (std::size_t i = 0; i < last - first; ++i) {
            const double* p = positions + i * 3;
            if (colored) {
                const double* c = colors + i * 3;
                batch.AddColor(p[0], p[1], p[2], c[0], c[1], c[2]);
            } else {
                batch.AddPlain(p[0], p[1], p[2]);
            }
        }
        if (last == std::min(vertexCount, (run + 1) * kRun)) {
            full[run].store(true, std::memory_order_release);
        }
    }

    void Poll() override {
        while (moved < batches.size() && full[moved].load(std::memory_order_acquire)) {
            ahead.MoveOver(batches[moved++]);
        }
    }

    // Hands every batch to the cloud this sink was made for.
    void AddTo(PointCloud& cloud) {
        Poll();
        cloud.AddPoints(std::move(batches), ahead);
    }

  private:
    std::vector<PointBatch> batches;
    std::unique_ptr<std::atomic<bool>[]> full;  // by run
    std::size_t vertexCount = 0;
    std::size_t moved = 0;
    PointCloud::CentroidAhead ahead;
    bool colored = false;
};

}  // namespace

PlyReadResult ReadPlyCloud(const std::string& path, PointCloud& cloud, PlyScan& scan,
                           std::string& error) {
    cloud.Clear();
    CloudBatches points(cloud);
    const PlyReadResult result = ReadPlyFile(path, scan, error, false, &points);
    if (result != PlyReadResult::Read) {
        return result;
    }
    points.AddTo(cloud);
    cloud.Compact();
    return PlyReadResult::Read;
}

void AddPlyMesh(const PlyScan& scan, TriangleMesh& mesh) {
    mesh.AddEdges(scan.edges.data(), scan.edges.size() / 2);
    mesh.AddTriangles(scan.triangles.data(), scan.triangles.size() / 3);
}
