#include "alignment/RefineAlignment.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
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
// The iterations start on an even sample of this many of the moving scan's
// points and, once the fit settles, finish on a sample of the second size: a
// sample finds the pose as well as the whole scan does, at a fraction of the
// searches. The RMS and the overlap are then measured on every point.
constexpr std::size_t kRoughSamplePoints = 40000;
constexpr std::size_t kFineSamplePoints = 320000;
// A stage has converged when no point moved further in the last iteration
// than this share of the fixed scan's size (a rough one while sampling), or
// than this share of the matches' RMS distance: steps that small only trade
// one set of nearest neighbours for another, and noisy scans can cycle
// through a few such sets for ever.
constexpr double kSampleTolerance = 1e-5;
constexpr double kFinalTolerance = 1e-9;
constexpr double kRmsTolerance = 1e-2;
// ICP creeps where the matches change little from one iteration to the next:
// each step then goes the same way as the last, a fixed share shorter. When
// two steps agree this well in direction, the rest of that geometric series
// is taken at once, at most this many times the last step.
constexpr double kSteadyCosine = 0.95;
constexpr double kMaxLeap = 8.0;
// Marks a moving point without a partner.
constexpr std::uint32_t kNoPartner = std::numeric_limits<std::uint32_t>::max();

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

// A fixed scramble of a point's index (splitmix64's finaliser): picking the
// indices whose scramble falls below a bound samples the scan evenly over its
// surface, where every n-th index would pick whole columns of a camera grid.
std::uint64_t Scramble(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// About wanted of the indices [0, count), in order; empty when that is all.
// Each sample holds every smaller one.
std::vector<std::uint32_t> EvenSample(std::size_t count, std::size_t wanted) {
    std::vector<std::uint32_t> sample;
    if (wanted >= count) {
        return sample;
    }
    const double share = static_cast<double>(wanted) / static_cast<double>(count);
    const auto bound = static_cast<std::uint64_t>(share * 18446744073709551616.0);
    for (std::size_t i = 0; i < count; ++i) {
        if (Scramble(i) < bound) {
            sample.push_back(static_cast<std::uint32_t>(i));
        }
    }
    return sample;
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

// Step = (turn * radius, shift), in which a turn and a shift weigh alike.
Eigen::Matrix<double, 6, 1> Scaled(const PointToPlaneSystem::Step& step, double radius) {
    Eigen::Matrix<double, 6, 1> scaled;
    scaled << step.rotation * radius, step.translation;
    return scaled;
}

// Watches the steps and leaps ahead when they settle into a steady creep.
class LeapAhead {
  public:
    // Gives true when it moved pose further.
    bool Take(const PointToPlaneSystem::Step& step, double radius, const Eigen::Vector3d& centre,
              Pose& pose) {
        const Eigen::Matrix<double, 6, 1> scaled = Scaled(step, radius);
        const double length = scaled.norm();
        const double lastLength = last.norm();
        if (length > 0.0 && lastLength > 0.0 && length < lastLength &&
            scaled.dot(last) > kSteadyCosine * length * lastLength) {
            const double ratio = length / lastLength;
            const double leap = std::min(ratio / (1.0 - ratio), kMaxLeap);
            PointToPlaneSystem::Step ahead = step;
            ahead.rotation *= leap;
            ahead.translation *= leap;
            pose = Advance(pose, ahead, centre);
            // The next two steps must agree again before another leap.
            last.setZero();
            return true;
        }
        last = scaled;
        return false;
    }

  private:
    Eigen::Matrix<double, 6, 1> last = Eigen::Matrix<double, 6, 1>::Zero();
};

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
    PointToPlaneSystem Match(const std::vector<std::uint32_t>& sample, const Pose& pose,
                             double maxDistance);
    // Finds the partners; with wantNormals, marks the normals they need.
    void FindPartners(const std::vector<std::uint32_t>& sample, const Pose& pose,
                      double maxDistance, bool wantNormals);
    AlignmentStatus Iterate(Pose& pose, AlignmentReport& report);
    // The overlap of every moving point at the final pose; the RMS of the
    // last iteration's matches, whose step was too small to change it.
    void Measure(const Pose& pose, double distance, const PointToPlaneSystem& last,
                 AlignmentReport& report);

    const AlignmentOptions& options;
    const AlignmentProgress& progress;
    const unsigned threads;
    MovingScan moving;
    ScanSurface fixed;
    // The nearest fixed point of each moving point of the sample (or of all).
    std::vector<std::uint32_t> partners;
};

// The moving point of each place in the sample, where an empty sample means
// every point.
std::uint32_t SamplePoint(const std::vector<std::uint32_t>& sample, std::size_t j) {
    return sample.empty() ? static_cast<std::uint32_t>(j) : sample[j];
}

void IcpRun::FindPartners(const std::vector<std::uint32_t>& sample, const Pose& pose,
                          double maxDistance, bool wantNormals) {
    const std::size_t count = sample.empty() ? moving.points.size() : sample.size();
    partners.assign(count, kNoPartner);
    const double maxSquared = maxDistance * maxDistance;
    ForEachChunk(count, kChunkSize, threads, [&](std::size_t, std::size_t begin, std::size_t end) {
        for (std::size_t j = begin; j < end; ++j) {
            const Eigen::Vector3d p = pose.Apply(moving.points[SamplePoint(sample, j)]);
            std::uint32_t found = 0;
            double squared = 0.0;
            if (fixed.index->FindNearest(p, maxSquared, found, squared)) {
                partners[j] = found;
                if (!wantNormals) {
                    continue;
                }
                // Many threads may ask for the same normal: each store writes
                // the same value.
                std::atomic_ref<std::uint8_t> state(fixed.normalStates[found]);
                if (state.load(std::memory_order_relaxed) == kNormalUnknown) {
                    state.store(kNormalWanted, std::memory_order_relaxed);
                }
            }
        }
    });
}

// The moving points placed by pose, matched to their nearest fixed points
// within maxDistance: the sums of one chunk of matches at a time, added up in
// chunk order.
PointToPlaneSystem IcpRun::Match(const std::vector<std::uint32_t>& sample, const Pose& pose,
                                 double maxDistance) {
    FindPartners(sample, pose, maxDistance, true);
    const std::size_t k = static_cast<std::size_t>(std::max(options.normalNeighbours, 3));
    EstimateWantedNormals(fixed.points, *fixed.index, k, threads, fixed.normalStates,
                          fixed.normals);
    const Eigen::Vector3d centre = pose.Apply(moving.centroid);
    std::vector<PointToPlaneSystem> partial(ChunkCount(partners.size(), kChunkSize));
    ForEachChunk(partners.size(), kChunkSize, threads,
                 [&](std::size_t chunk, std::size_t begin, std::size_t end) {
                     PointToPlaneSystem& sums = partial[chunk];
                     for (std::size_t j = begin; j < end; ++j) {
                         if (partners[j] == kNoPartner) {
                             continue;
                         }
                         const Eigen::Vector3d& n = fixed.normals[partners[j]];
                         if (!n.isZero()) {
                             const Eigen::Vector3d p =
                                 pose.Apply(moving.points[SamplePoint(sample, j)]);
                             sums.Add(p - centre, fixed.points[partners[j]] - centre, n);
                         }
                     }
                 });
    PointToPlaneSystem total;
    for (const PointToPlaneSystem& sums : partial) {
        total.Merge(sums);
    }
    return total;
}

AlignmentStatus IcpRun::Iterate(Pose& pose, AlignmentReport& report) {
    std::vector<std::uint32_t> sample = EvenSample(moving.points.size(), kRoughSamplePoints);
    bool rough = !sample.empty();
    double distance = options.initialDistance > 0.0 ? options.initialDistance
                                                    : kInitialDistanceShare * fixed.size;
    const double floor = kFloorSpacings * fixed.spacing;
    const int maxIterations = std::max(options.maxIterations, 1);
    LeapAhead leaps;
    PointToPlaneSystem last;
    for (int iteration = 1; iteration <= maxIterations; ++iteration) {
        // The second half of the allowed iterations is fine, so that even a
        // fit that runs out of them ends as well as it can.
        if (rough && 2 * iteration > maxIterations) {
            sample = EvenSample(moving.points.size(), kFineSamplePoints);
            rough = false;
        }
        const PointToPlaneSystem system = Match(sample, pose, distance);
        report.iterations = iteration;
        last = system;
        if (system.GetMatchCount() < static_cast<std::size_t>(kMinimumAlignmentPoints)) {
            return AlignmentStatus::NotEnoughOverlap;
        }
        const PointToPlaneSystem::Step step = system.Solve(moving.radius);
        const Eigen::Vector3d centre = pose.Apply(moving.centroid);
        pose = Advance(pose, step, centre);
        report.freeDirections = step.freeDirections;
        const bool leapt = leaps.Take(step, moving.radius, centre, pose);
        const double motion = step.translation.norm() + step.rotation.norm() * moving.radius;
        const double nextDistance =
            std::clamp(kDistanceOverRms * system.PointDistanceRms(), floor, distance);
        const bool settled = nextDistance >= kSettledShrink * distance;
        distance = nextDistance;
        const double tolerance = std::max((rough ? kSampleTolerance : kFinalTolerance) * fixed.size,
                                          kRmsTolerance * system.PointDistanceRms());
        if (settled && !leapt && motion <= tolerance) {
            if (!rough) {
                Measure(pose, distance, system, report);
                return AlignmentStatus::Converged;
            }
            sample = EvenSample(moving.points.size(), kFineSamplePoints);
            rough = false;
        }
        if (!Continue(static_cast<double>(iteration) / maxIterations)) {
            return AlignmentStatus::Cancelled;
        }
    }
    Measure(pose, distance, last, report);
    return AlignmentStatus::IterationLimit;
}

void IcpRun::Measure(const Pose& pose, double distance, const PointToPlaneSystem& last,
                     AlignmentReport& report) {
    FindPartners({}, pose, distance, false);
    const auto matched = std::count_if(partners.begin(), partners.end(),
                                       [](std::uint32_t partner) { return partner != kNoPartner; });
    report.overlap = static_cast<double>(matched) / static_cast<double>(moving.points.size());
    report.rms = last.PlaneDistanceRms();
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
