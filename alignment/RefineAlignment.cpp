#include "alignment/RefineAlignment.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <Eigen/Geometry>

#include "alignment/ChunkedParallel.h"
#include "alignment/PointToPlaneSystem.h"
#include "alignment/ScanSurface.h"
#include "alignment/SurfaceNormals.h"

namespace {

// Matches per chunk of the parallel search: small enough to spread over many
// threads, large enough that the per-chunk sums cost nothing.
constexpr std::size_t kChunkSize = 2048;
// The first match distance as a share of the fixed scan's size: a turn of a
// few degrees and a shift of a few percent move no point further.
constexpr double kInitialDistanceShare = 0.1;
// Each iteration's match distance: this many times the last one's RMS
// distance, so that the matches that fit badly drop out as the fit settles...
constexpr double kDistanceOverRms = 3.0;
// ...but never below this many point spacings of the fixed scan, inside
// which every point of the overlap finds a partner whatever the sampling.
constexpr double kFloorSpacings = 2.0;
// The match distance has settled when an iteration shrinks it by less.
constexpr double kSettledShrink = 0.99;
// Up to here the iterations use an even sample of this many of the moving
// scan's points; the last ones all of them. A sample finds the rough pose as
// well as the whole scan does, at a fraction of the searches.
constexpr std::size_t kSamplePoints = 40000;
// Converged when no point moved further in the last iteration than this
// share of the fixed scan's size (while sampling, a rough one), or than this
// share of the matches' RMS distance: steps that small only trade one set of
// nearest neighbours for another, and noisy scans can cycle through a few
// such sets for ever.
constexpr double kSampleTolerance = 1e-5;
constexpr double kFinalTolerance = 1e-9;
constexpr double kRmsTolerance = 1e-2;
// Progress: the share of the normals, the rest for the iterations.
constexpr double kNormalsShare = 0.2;
constexpr std::size_t kNormalBatches = 10;

struct Pose {
    Eigen::Matrix3d rotation = Eigen::Matrix3d::Identity();
    Eigen::Vector3d translation = Eigen::Vector3d::Zero();

    Eigen::Vector3d Apply(const Eigen::Vector3d& p) const { return rotation * p + translation; }
};

Pose PoseOf(const RigidTransform& transform) {
    Pose pose;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            pose.rotation(row, column) = transform.rotation[row][column];
        }
    }
    pose.translation =
        Eigen::Vector3d(transform.translation.x, transform.translation.y, transform.translation.z);
    return pose;
}

RigidTransform TransformOf(const Pose& pose) {
    RigidTransform transform;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            transform.rotation[row][column] = pose.rotation(row, column);
        }
    }
    transform.translation =
        Vector3(pose.translation.x(), pose.translation.y(), pose.translation.z());
    return transform;
}

Eigen::Vector3d Centroid(const std::vector<Eigen::Vector3d>& points) {
    Eigen::Vector3d sum = Eigen::Vector3d::Zero();
    for (const Eigen::Vector3d& p : points) {
        sum += p;
    }
    return points.empty() ? sum : Eigen::Vector3d(sum / static_cast<double>(points.size()));
}

double RmsRadius(const std::vector<Eigen::Vector3d>& points, const Eigen::Vector3d& centre) {
    double sum = 0.0;
    for (const Eigen::Vector3d& p : points) {
        sum += (p - centre).squaredNorm();
    }
    return points.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(points.size()));
}

// The moving scan and what the iterations need of it.
struct MovingScan {
    std::vector<Eigen::Vector3d> points;
    Eigen::Vector3d centroid;
    double radius = 0.0;
};

// Every stride-th moving point, placed by pose, matched to its nearest fixed
// point within maxDistance; the sums of one chunk of matches at a time, added
// up in chunk order.
PointToPlaneSystem MatchPoints(const MovingScan& moving, std::size_t stride, const Pose& pose,
                               const ScanSurface& fixed, double maxDistance, unsigned threads) {
    const std::size_t count = (moving.points.size() + stride - 1) / stride;
    std::vector<PointToPlaneSystem> partial(ChunkCount(count, kChunkSize));
    const Eigen::Vector3d centre = pose.Apply(moving.centroid);
    const double maxSquared = maxDistance * maxDistance;
    ForEachChunk(count, kChunkSize, threads,
                 [&](std::size_t chunk, std::size_t begin, std::size_t end) {
                     PointToPlaneSystem& sums = partial[chunk];
                     for (std::size_t j = begin; j < end; ++j) {
                         const Eigen::Vector3d p = pose.Apply(moving.points[j * stride]);
                         std::uint32_t found = 0;
                         double squared = 0.0;
                         if (!fixed.index->FindNearest(p, maxSquared, found, squared)) {
                             continue;
                         }
                         const Eigen::Vector3d& n = fixed.normals[found];
                         if (!n.isZero()) {
                             sums.Add(p - centre, fixed.points[found] - centre, n);
                         }
                     }
                 });
    PointToPlaneSystem total;
    for (const PointToPlaneSystem& sums : partial) {
        total.Merge(sums);
    }
    return total;
}

// The step's turn about the moved scan's centroid and its shift, after pose.
Pose Advance(const Pose& pose, const PointToPlaneSystem::Step& step,
             const Eigen::Vector3d& centre) {
    const double angle = step.rotation.norm();
    const Eigen::Matrix3d turn =
        angle > 0.0 ? Eigen::AngleAxisd(angle, step.rotation / angle).toRotationMatrix()
                    : Eigen::Matrix3d::Identity();
    Pose next;
    next.rotation = turn * pose.rotation;
    next.translation = turn * (pose.translation - centre) + centre + step.translation;
    return next;
}

class IcpRun {
  public:
    IcpRun(const AlignmentOptions& options, const AlignmentProgress& progress)
        : options(options),
          progress(progress),
          threads(options.threads > 0 ? options.threads : DefaultThreadCount()) {}

    AlignmentReport Run(const AlignmentScan& movingScan, const AlignmentScan& fixedScan,
                        const RigidTransform& start);

  private:
    bool Continue(double fraction) const { return !progress || progress(fraction); }
    bool EstimateNormals();
    AlignmentStatus Iterate(Pose& pose, AlignmentReport& report);

    const AlignmentOptions& options;
    const AlignmentProgress& progress;
    const unsigned threads;
    MovingScan moving;
    ScanSurface fixed;
};

bool IcpRun::EstimateNormals() {
    const std::size_t k = static_cast<std::size_t>(std::max(options.normalNeighbours, 3));
    const std::size_t batch = (fixed.points.size() + kNormalBatches - 1) / kNormalBatches;
    for (std::size_t done = 0; done < fixed.points.size(); done += batch) {
        EstimateMissingNormals(fixed.points, *fixed.index, k, done, done + batch, threads,
                               fixed.normals);
        const double share = static_cast<double>(done + batch) / fixed.points.size();
        if (!Continue(kNormalsShare * std::min(share, 1.0))) {
            return false;
        }
    }
    return true;
}

AlignmentStatus IcpRun::Iterate(Pose& pose, AlignmentReport& report) {
    const std::size_t sampleStride = std::max<std::size_t>(1, moving.points.size() / kSamplePoints);
    std::size_t stride = sampleStride;
    double distance = options.initialDistance > 0.0 ? options.initialDistance
                                                    : kInitialDistanceShare * fixed.size;
    const double floor = kFloorSpacings * fixed.spacing;
    const int maxIterations = std::max(options.maxIterations, 1);
    for (int iteration = 1; iteration <= maxIterations; ++iteration) {
        // The second half of the allowed iterations uses every point, so that
        // even a fit that runs out of iterations is measured on all of them.
        if (2 * iteration > maxIterations) {
            stride = 1;
        }
        const PointToPlaneSystem system =
            MatchPoints(moving, stride, pose, fixed, distance, threads);
        report.iterations = iteration;
        if (system.GetMatchCount() < static_cast<std::size_t>(kMinimumAlignmentPoints)) {
            return AlignmentStatus::NotEnoughOverlap;
        }
        const PointToPlaneSystem::Step step = system.Solve(moving.radius);
        const Eigen::Vector3d centre = pose.Apply(moving.centroid);
        pose = Advance(pose, step, centre);
        report.freeDirections = step.freeDirections;
        if (stride == 1) {
            report.rms = system.PointDistanceRms();
            report.overlap = static_cast<double>(system.GetMatchCount()) /
                             static_cast<double>(moving.points.size());
        }
        const double motion = step.translation.norm() + step.rotation.norm() * moving.radius;
        const double nextDistance =
            std::clamp(kDistanceOverRms * system.PointDistanceRms(), floor, distance);
        const bool settled = nextDistance >= kSettledShrink * distance;
        distance = nextDistance;
        const double tolerance =
            std::max((stride == 1 ? kFinalTolerance : kSampleTolerance) * fixed.size,
                     kRmsTolerance * system.PointDistanceRms());
        if (settled && motion <= tolerance) {
            if (stride == 1) {
                return AlignmentStatus::Converged;
            }
            stride = 1;
        }
        if (!Continue(kNormalsShare + (1.0 - kNormalsShare) * iteration / maxIterations)) {
            return AlignmentStatus::Cancelled;
        }
    }
    return AlignmentStatus::IterationLimit;
}

AlignmentReport IcpRun::Run(const AlignmentScan& movingScan, const AlignmentScan& fixedScan,
                            const RigidTransform& start) {
    AlignmentReport report;
    report.transform = start;
    moving.points = CollectScanPoints(movingScan);
    PrepareScanSurface(fixedScan, fixed);
    if (moving.points.size() < static_cast<std::size_t>(kMinimumAlignmentPoints) ||
        fixed.points.size() < static_cast<std::size_t>(kMinimumAlignmentPoints)) {
        report.status = AlignmentStatus::TooFewPoints;
        return report;
    }
    moving.centroid = Centroid(moving.points);
    moving.radius = RmsRadius(moving.points, moving.centroid);
    if (!EstimateNormals()) {
        report.status = AlignmentStatus::Cancelled;
        return report;
    }
    Pose pose = PoseOf(start);
    report.status = Iterate(pose, report);
    const bool fitted = report.status == AlignmentStatus::Converged ||
                        report.status == AlignmentStatus::IterationLimit;
    if (fitted && report.overlap < kMinimumOverlap) {
        report.status = AlignmentStatus::NotEnoughOverlap;
    }
    if (report.status == AlignmentStatus::Converged ||
        report.status == AlignmentStatus::IterationLimit) {
        report.transform = TransformOf(pose);
    }
    return report;
}

}  // namespace

AlignmentReport RefineAlignment(const AlignmentScan& moving, const AlignmentScan& fixed,
                                const RigidTransform& start, const AlignmentOptions& options,
                                const AlignmentProgress& progress) {
    return IcpRun(options, progress).Run(moving, fixed, start);
}
