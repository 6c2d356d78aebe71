/*
 * Checks RefineAlignment on synthetic scans whose right answer is known. MakePair displaces one
 * sampled surface by the inverse of a chosen motion, Align fits it back from the identity, and the
 * result is compared with that motion by angle and by distance at one point. Further tests cover
 * thread counts, mesh normals, a plane that leaves directions undetermined, and the runs that end
 * early or are refused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "alignment/RefineAlignment.h"
#include "geometry/TriangleMesh.h"
#include "tests/support/SyntheticScan.h"

namespace {

// The sampled part of the unit square and its bumps: about 1.45 across.
constexpr double kSize = 1.45;
// Transforms are compared by where they send this point, not by their shift vectors, since a small
// turn about a distant origin changes those as well.
const Vector3 kMiddle(0.5, 0.5, 0.05);

// Owns both clouds. The scans passed to RefineAlignment are built from raw pointers into it, so
// the pair must outlive the call.
struct Pair {
    std::unique_ptr<PointCloud> moving;
    std::unique_ptr<PointCloud> fixed;
};

// The fixed scan as sampled; the moving one sampled likewise and carried off
// by the inverse of truth, so that truth brings it back.
Pair MakePair(const SurfaceSampling& fixedSampling, const SurfaceSampling& movingSampling,
              const RigidTransform& truth) {
    return {MakeCloud(Moved(SampleSurface(movingSampling), Inverse(truth))),
            MakeCloud(SampleSurface(fixedSampling))};
}

// Starts from the identity, so the fit has to find the whole of truth by itself.
AlignmentReport Align(const Pair& pair, const AlignmentOptions& options = {}) {
    return RefineAlignment(AlignmentScan(pair.moving.get()), AlignmentScan(pair.fixed.get()),
                           RigidTransform(), options);
}

// Turns in degrees about x, y and z, and a shift in the units of the surface.
struct Motion {
    const char* name;
    double degrees[3];
    Vector3 shift;
};

// Single turns and shifts come before the combination, so that a failure points to the axis at
// fault.
const Motion kMotions[] = {
    {"turn about x", {4.0, 0.0, 0.0}, {}},
    {"turn about y", {0.0, -5.0, 0.0}, {}},
    {"turn about z", {0.0, 0.0, 6.0}, {}},
    {"shift along x", {0.0, 0.0, 0.0}, {0.04, 0.0, 0.0}},
    {"shift along y and z", {0.0, 0.0, 0.0}, {0.0, -0.03, 0.02}},
    {"turns and shift", {3.0, -2.0, 4.0}, {0.02, 0.03, -0.015}},
};

// Both clouds use the same sampling, so each moving point has an exact partner. That is why the
// limits are near rounding level and the overlap must be exactly 1.
TEST(RefineAlignmentTest, UndoesKnownMotionsOfTheSamePoints) {
    for (const Motion& motion : kMotions) {
        SCOPED_TRACE(motion.name);
        const RigidTransform truth =
            TurnAndShift(motion.degrees[0], motion.degrees[1], motion.degrees[2], motion.shift);
        const Pair pair = MakePair({}, {}, truth);
        const AlignmentReport report = Align(pair);
        EXPECT_EQ(report.status, AlignmentStatus::Converged);
        EXPECT_LT(AngleBetweenDegrees(report.transform, truth), 1e-6);
        EXPECT_LT(DistanceAt(report.transform, truth, kMiddle), 1e-6 * kSize);
        EXPECT_DOUBLE_EQ(report.overlap, 1.0);
        EXPECT_LT(report.rms, 1e-6 * kSize);
        EXPECT_EQ(report.freeDirections, 0);
        // More than one step shows that the fit really iterated from the displaced start.
        EXPECT_GT(report.iterations, 1);
    }
}

// 70 % of the moving scan lies over the fixed one; the scans sample the
// surface at different places and each carries noise of 0.1 % of the size.
TEST(RefineAlignmentTest, PartialOverlapWithNoiseComesWithinTheGoal) {
    SurfaceSampling fixedSampling;
    // The fixed scan begins at 0.3 of the unit width, which leaves 0.7 of the moving scan with
    // something beneath it.
    fixedSampling.xFrom = 0.3;
    fixedSampling.columns = 42;
    fixedSampling.noise = 0.001 * kSize;
    fixedSampling.seed = 7;
    SurfaceSampling movingSampling;
    // Shifts the sampling grid so that the points have no exact partners; the fit must work from
    // the surface, not from matching points.
    movingSampling.gridOffset = 0.5;
    movingSampling.noise = 0.001 * kSize;
    // A seed different from the fixed scan's, so that the two scans do not carry the same noise.
    movingSampling.seed = 8;
    const RigidTransform truth = TurnAndShift(3.0, -4.0, 2.5, Vector3(0.03, -0.02, 0.025));
    const Pair pair = MakePair(fixedSampling, movingSampling, truth);
    const AlignmentReport report = Align(pair);
    EXPECT_EQ(report.status, AlignmentStatus::Converged);
    EXPECT_LT(AngleBetweenDegrees(report.transform, truth), 0.05);
    // The limit is 0.00145, the same figure as the noise setting.
    EXPECT_LT(DistanceAt(report.transform, truth, kMiddle), 0.001 * kSize);
    // Accepts 0.65 to 0.75, since points near the border of the overlap may fall on either side.
    EXPECT_NEAR(report.overlap, 0.7, 0.05);
    EXPECT_GT(report.rms, 0.0);
    EXPECT_LT(report.rms, 0.02 * kSize);
}

// Floating-point sums depend on the order of adding, so this holds only if the way work is divided
// among threads does not change that order.
TEST(RefineAlignmentTest, GivesTheSameBitsWithAnyThreadCount) {
    SurfaceSampling movingSampling;
    movingSampling.gridOffset = 0.3;
    movingSampling.noise = 0.002;
    const Pair pair = MakePair({}, movingSampling, TurnAndShift(2.0, 1.0, -3.0, {0.01, 0.02, 0.0}));
    AlignmentOptions options;
    options.threads = 1;
    const AlignmentReport one = Align(pair, options);
    for (unsigned threads : {2u, 5u, 16u}) {
        options.threads = threads;
        const AlignmentReport many = Align(pair, options);
        // Compares the bytes, which is stricter than comparing values: 0.0 and -0.0 would count as
        // different here.
        EXPECT_EQ(std::memcmp(&one.transform, &many.transform, sizeof one.transform), 0)
            << threads << " threads";
        EXPECT_EQ(one.rms, many.rms);
        EXPECT_EQ(one.iterations, many.iterations);
    }
}

// A mesh over the fixed scan gives the normals instead of its neighbours.
TEST(RefineAlignmentTest, UsesTheFixedScansMeshNormals) {
    SurfaceSampling sampling;
    sampling.columns = sampling.rows = 40;
    const RigidTransform truth = TurnAndShift(-2.0, 3.0, 1.0, Vector3(0.01, 0.0, -0.02));
    const Pair pair = MakePair(sampling, sampling, truth);
    TriangleMesh mesh;
    // Vertices are added in the cloud's order, so a vertex has the same index as its point, as the
    // triangles below rely on.
    for (int i = 0; i < pair.fixed->GetCount(); ++i) {
        mesh.AddVertex(pair.fixed->GetPoint(i));
    }
    // Stops one short of the last row and column, because each cell reaches to the next: 40 by 40
    // points give 39 by 39 cells and 3042 triangles.
    for (int row = 0; row + 1 < sampling.rows; ++row) {
        for (int column = 0; column + 1 < sampling.columns; ++column) {
            // Points are counted row by row: row 2, column 3 is 2 * 40 + 3 = 83.
            const int corner = row * sampling.columns + column;
            mesh.AddTriangle(corner, corner + 1, corner + sampling.columns);
            // Goes round in the same sense as the first triangle; opposite senses would make their
            // normals cancel at shared vertices.
            mesh.AddTriangle(corner + 1, corner + sampling.columns + 1, corner + sampling.columns);
        }
    }
    // Needs the finished triangles, so it comes after both loops.
    mesh.ComputeVertexNormals();
    AlignmentOptions options;
    options.normalNeighbours = 3;  // too few for a plane: only the mesh's normals can serve
    const AlignmentReport report = RefineAlignment(
        AlignmentScan(pair.moving.get()), AlignmentScan(pair.fixed.get(), Vector3(), &mesh),
        RigidTransform(), options);
    EXPECT_EQ(report.status, AlignmentStatus::Converged);
    EXPECT_LT(AngleBetweenDegrees(report.transform, truth), 1e-6);
    EXPECT_LT(DistanceAt(report.transform, truth, kMiddle), 1e-6 * kSize);
}

// A plane holds only its normal shift and its two tilts; along its two
// shifts and the turn about its normal the fit stays where it started.
TEST(RefineAlignmentTest, FlatPlaneReportsItsFreeDirectionsAndKeepsThem) {
    SurfaceSampling sampling;
    sampling.flat = true;
    // Contains only what a plane can determine, two tilts and a shift along z; a turn about z or a
    // shift in the plane could not be recovered.
    const RigidTransform truth = TurnAndShift(1.5, -1.0, 0.0, Vector3(0.0, 0.0, 0.02));
    const Pair pair = MakePair(sampling, sampling, truth);
    const AlignmentReport report = Align(pair);
    EXPECT_EQ(report.status, AlignmentStatus::Converged);
    // Three of the six directions of a rigid motion remain: two shifts and one turn.
    EXPECT_EQ(report.freeDirections, 3);
    // The largest distance from the plane z = 0 over the whole moving scan after the fit, which
    // tests the tilts and the normal shift together.
    double highest = 0.0;
    for (int i = 0; i < pair.moving->GetCount(); ++i) {
        highest = std::max(highest, std::abs(report.transform.Apply(*pair.moving->GetPoint(i)).z));
    }
    EXPECT_LT(highest, 1e-6);
    // Follows the middle point out by the inverse of truth and back by the fit; what remains in x
    // and y is sliding within the plane.
    const Vector3 moved = report.transform.Apply(Inverse(truth).Apply(kMiddle));
    EXPECT_LT(std::hypot(moved.x - kMiddle.x, moved.y - kMiddle.y), 0.01);
}

TEST(RefineAlignmentTest, RefusesScansThatCannotBeFitted) {
    // Not the identity, so that a refusal which returned a default transform instead of the given
    // start would be noticed.
    const RigidTransform start = TurnAndShift(1.0, 2.0, 3.0, Vector3(0.1, 0.2, 0.3));
    SurfaceSampling tiny;
    tiny.columns = 3;
    tiny.rows = 3;
    SurfaceSampling farAway;
    // Lies several units away from the whole scan, far more than the start's shift of 0.1 along x
    // can bridge.
    farAway.xFrom = 5.0;
    farAway.xTo = 6.0;
    const auto whole = MakeCloud(SampleSurface({}));
    const auto few = MakeCloud(SampleSurface(tiny));
    const auto away = MakeCloud(SampleSurface(farAway));
    const PointCloud empty;
    struct Case {
        const char* name;
        const PointCloud* moving;
        const PointCloud* fixed;
        AlignmentStatus status;
    };
    // An empty cloud and a null pointer are separate cases, and both must be reported as too few
    // points, not crash.
    const Case cases[] = {
        {"few moving points", few.get(), whole.get(), AlignmentStatus::TooFewPoints},
        {"few fixed points", whole.get(), few.get(), AlignmentStatus::TooFewPoints},
        {"empty moving scan", &empty, whole.get(), AlignmentStatus::TooFewPoints},
        {"no cloud", nullptr, whole.get(), AlignmentStatus::TooFewPoints},
        {"no overlap", whole.get(), away.get(), AlignmentStatus::NotEnoughOverlap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const AlignmentReport report =
            RefineAlignment(AlignmentScan(c.moving), AlignmentScan(c.fixed), start);
        EXPECT_EQ(report.status, c.status);
        EXPECT_EQ(std::memcmp(&report.transform, &start, sizeof start), 0);
    }
}

TEST(RefineAlignmentTest, CancelledFromTheProgressKeepsTheStart) {
    const Pair pair = MakePair({}, {}, TurnAndShift(2.0, 0.0, 0.0, {}));
    // With 0 the first progress call already cancels; with 2 the third does, once some work has
    // been allowed.
    for (int allowed : {0, 2}) {
        SCOPED_TRACE(allowed);
        int calls = 0;
        double last = 0.0;
        const AlignmentReport report =
            RefineAlignment(AlignmentScan(pair.moving.get()), AlignmentScan(pair.fixed.get()),
                            RigidTransform(), {}, [&](double fraction) {
                                // Progress may stand still but not run backwards.
                                EXPECT_GE(fraction, last);
                                last = fraction;
                                return ++calls <= allowed;
                            });
        EXPECT_EQ(report.status, AlignmentStatus::Cancelled);
        const RigidTransform identity;
        EXPECT_EQ(std::memcmp(&report.transform, &identity, sizeof identity), 0);
    }
}

// Unlike a cancelled run, one that reaches the limit returns how far it got: after two steps less
// than half of the starting angle may remain.
TEST(RefineAlignmentTest, StopsAtTheIterationLimitWithItsLastEstimate) {
    const RigidTransform truth = TurnAndShift(4.0, -3.0, 5.0, Vector3(0.03, 0.02, -0.02));
    const Pair pair = MakePair({}, {}, truth);
    AlignmentOptions options;
    options.maxIterations = 2;
    const AlignmentReport report = Align(pair, options);
    EXPECT_EQ(report.status, AlignmentStatus::IterationLimit);
    EXPECT_EQ(report.iterations, 2);
    EXPECT_LT(AngleBetweenDegrees(report.transform, truth),
              AngleBetweenDegrees(RigidTransform(), truth) / 2.0);
    EXPECT_GT(report.overlap, 0.9);
}

}  // namespace
