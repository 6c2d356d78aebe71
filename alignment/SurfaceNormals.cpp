#include "alignment/SurfaceNormals.h"

#include <algorithm>

#include <Eigen/Eigenvalues>

#include "alignment/ChunkedParallel.h"

namespace {

constexpr std::size_t kChunkSize = 8192;
// Below this share of the largest spread, a direction counts as no spread at
// all: two such directions mean the neighbours lie on a line.
constexpr double kFlatSpread = 1e-12;

Eigen::Vector3d PlaneNormal(const std::vector<Eigen::Vector3d>& points, const PointIndex& index,
                            std::size_t point, std::size_t k, std::uint32_t* found,
                            double* squared) {
    const std::size_t count = index.FindNearest(points[point], k, found, squared);
    if (count < 3) {
        return Eigen::Vector3d::Zero();
    }
    // Centred on the neighbourhood's mean, so that the covariance keeps its
    // precision for scans far from the origin.
    Eigen::Vector3d mean = Eigen::Vector3d::Zero();
    for (std::size_t i = 0; i < count; ++i) {
        mean += points[found[i]];
    }
    mean /= static_cast<double>(count);
    Eigen::Matrix3d covariance = Eigen::Matrix3d::Zero();
    for (std::size_t i = 0; i < count; ++i) {
        const Eigen::Vector3d d = points[found[i]] - mean;
        covariance += d * d.transpose();
    }
    // The closed form: several times faster than the iterative solver, and
    // precise enough where the neighbours spread in two directions, the only
    // case that gives a normal.
    Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver;
    solver.computeDirect(covariance);
    const Eigen::Vector3d spread = solver.eigenvalues();  // ascending
    if (solver.info() != Eigen::Success || !(spread(2) > 0.0) ||
        spread(1) <= kFlatSpread * spread(2)) {
        return Eigen::Vector3d::Zero();
    }
    return solver.eigenvectors().col(0).normalized();
}

}  // namespace

void EstimateWantedNormals(const std::vector<Eigen::Vector3d>& points, const PointIndex& index,
                           std::size_t k, unsigned threads, std::vector<std::uint8_t>& states,
                           std::vector<Eigen::Vector3d>& normals) {
    ForEachChunk(
        points.size(), kChunkSize, threads, [&](std::size_t, std::size_t begin, std::size_t end) {
            std::vector<std::uint32_t> found(k);
            std::vector<double> squared(k);
            for (std::size_t i = begin; i < end; ++i) {
                if (states[i] == kNormalWanted) {
                    normals[i] = PlaneNormal(points, index, i, k, found.data(), squared.data());
                    states[i] = kNormalKnown;
                }
            }
        });
}
