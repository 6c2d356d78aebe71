/*
 * Turns scans into the finite, offset points the aligner works on. The moving scan needs only
 * those; the fixed one also gets a normal and a normal state per kept point, a nearest-neighbour
 * index, its box diagonal as size and a typical spacing. The three arrays stay parallel because a
 * point is added to all of them or skipped. The index needs the finished points, and the spacing
 * is measured through the index.
 */
#include "alignment/ScanSurface.h"

#include <algorithm>
#include <cmath>

#include "alignment/SurfaceNormals.h"
#include "geometry/MeshVertex.h"
#include "geometry/NormalVector.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

namespace {

// Enough points to measure the spacing well, few enough to cost nothing.
constexpr std::size_t kSpacingSamples = 2000;

bool IsFinite(const Vector3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

// Gives a unit normal, or zero when the mesh has no usable one: no mesh, index past its vertices,
// normal missing, non-finite or of zero length.
Eigen::Vector3d MeshNormal(const TriangleMesh* mesh, int index) {
    if (mesh == nullptr || index >= mesh->GetVertexCount()) {
        return Eigen::Vector3d::Zero();
    }
    const MeshVertex* vertex = mesh->GetVertex(index);
    const NormalVector* normal = vertex != nullptr ? vertex->GetNormal() : nullptr;
    if (normal == nullptr) {
        return Eigen::Vector3d::Zero();
    }
    const Eigen::Vector3d n(normal->GetX(), normal->GetY(), normal->GetZ());
    return n.allFinite() && n.norm() > 0.0 ? Eigen::Vector3d(n.normalized())
                                           : Eigen::Vector3d::Zero();
}

double BoxDiagonal(const std::vector<Eigen::Vector3d>& points) {
    if (points.empty()) {
        return 0.0;
    }
    Eigen::Vector3d low = points.front();
    Eigen::Vector3d high = points.front();
    for (const Eigen::Vector3d& p : points) {
        low = low.cwiseMin(p);
        high = high.cwiseMax(p);
    }
    return (high - low).norm();
}

// The median distance to the nearest other point over an even sample.
double TypicalSpacing(const std::vector<Eigen::Vector3d>& points, const PointIndex& index) {
    // Integer division: 5000 points give stride 2 and 2500 samples, while 3999 give stride 1 and
    // use every point.
    const std::size_t stride = std::max<std::size_t>(1, points.size() / kSpacingSamples);
    std::vector<double> distances;
    for (std::size_t i = 0; i < points.size(); i += stride) {
        std::uint32_t found[2];
        double squared[2];
        // The query point is itself in the index, so the second result is the nearest other point,
        // at distance 0 for a duplicate.
        if (index.FindNearest(points[i], 2, found, squared) == 2) {
            distances.push_back(std::sqrt(squared[1]));
        }
    }
    if (distances.empty()) {
        return 0.0;
    }
    // With an even count this is the upper middle: index 2 of 4 distances.
    const auto middle = distances.begin() + static_cast<std::ptrdiff_t>(distances.size() / 2);
    std::nth_element(distances.begin(), middle, distances.end());
    return *middle;
}

}  // namespace

std::vector<Eigen::Vector3d> CollectScanPoints(const AlignmentScan& scan) {
    std::vector<Eigen::Vector3d> points;
    if (scan.cloud == nullptr) {
        return points;
    }
    const int count = scan.cloud->GetCount();
    points.reserve(static_cast<std::size_t>(count));
    const Eigen::Vector3d offset(scan.offset.x, scan.offset.y, scan.offset.z);
    for (int i = 0; i < count; ++i) {
        const Vector3* p = scan.cloud->GetPoint(i);
        if (p != nullptr && IsFinite(*p)) {
            points.push_back(Eigen::Vector3d(p->x, p->y, p->z) + offset);
        }
    }
    return points;
}

void PrepareScanSurface(const AlignmentScan& scan, ScanSurface& surface) {
    if (scan.cloud == nullptr) {
        // An index over no points keeps the pointer valid for callers.
        surface.index = std::make_unique<PointIndex>(surface.points);
        return;
    }
    const int count = scan.cloud->GetCount();
    surface.points.reserve(static_cast<std::size_t>(count));
    surface.normals.reserve(static_cast<std::size_t>(count));
    surface.normalStates.reserve(static_cast<std::size_t>(count));
    const Eigen::Vector3d offset(scan.offset.x, scan.offset.y, scan.offset.z);
    for (int i = 0; i < count; ++i) {
        const Vector3* p = scan.cloud->GetPoint(i);
        if (p != nullptr && IsFinite(*p)) {
            surface.points.push_back(Eigen::Vector3d(p->x, p->y, p->z) + offset);
            // Looked up by the cloud's index i, since skipped points make positions in
            // surface.points fall behind it.
            const Eigen::Vector3d normal = MeshNormal(scan.mesh, i);
            surface.normals.push_back(normal);
            surface.normalStates.push_back(normal.isZero() ? kNormalUnknown : kNormalKnown);
        }
    }
    // Built after the last push_back, because the tree refers to this vector instead of copying
    // it.
    surface.index = std::make_unique<PointIndex>(surface.points);
    surface.size = BoxDiagonal(surface.points);
    surface.spacing = TypicalSpacing(surface.points, *surface.index);
}
