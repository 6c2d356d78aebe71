#pragma once

#include <functional>

#include "alignment/AlignmentScan.h"
#include "alignment/RigidTransform.h"

struct AlignmentOptions {
    // The iterations allowed before the aligner gives up converging.
    int maxIterations = 100;
    // How far apart two points may start and still be matched; 0: a tenth of
    // the size of the fixed scan. It shrinks as the scans come together.
    double initialDistance = 0.0;
    // Threads for the searches; 0: all cores. The result does not depend on it.
    unsigned threads = 0;
    // Neighbours of a fixed point whose plane gives its normal where the mesh
    // gives none.
    int normalNeighbours = 24;
};

enum class AlignmentStatus {
    Converged,
    // Still moving after maxIterations; the transform is the last estimate.
    IterationLimit,
    // Too few of the moving scan's points found a partner: the transform is
    // the start.
    NotEnoughOverlap,
    // A scan has fewer points than a fit needs: the transform is the start.
    TooFewPoints,
    // The progress callback asked to stop: the transform is the start.
    Cancelled,
};

struct AlignmentReport {
    AlignmentStatus status = AlignmentStatus::TooFewPoints;
    RigidTransform transform;
    // Root mean square of the distances from the matched points of the moving
    // scan to their nearest points on the fixed one, in the scans' units.
    double rms = 0.0;
    // The share of the moving scan's points that were matched, 0 to 1.
    double overlap = 0.0;
    int iterations = 0;
    // How many of the six directions of motion the surfaces leave free (a
    // plane three: its two shifts and the turn about its normal). The fit
    // does not move along them, so there the result is just the start.
    int freeDirections = 0;
};

// Told the fraction done (0 to 1) between steps, on the calling thread; gives
// false to cancel.
using AlignmentProgress = std::function<bool(double fraction)>;

// Point-to-plane ICP: the rigid transform that carries the moving scan's
// points onto the fixed scan's surface, starting from start. Points are
// matched to their nearest fixed point within a distance that shrinks as the
// fit settles, so the parts of either scan that the other lacks take no part.
// The same inputs give the same transform, bit for bit, with any thread count.
AlignmentReport RefineAlignment(const AlignmentScan& moving, const AlignmentScan& fixed,
                                const RigidTransform& start, const AlignmentOptions& options = {},
                                const AlignmentProgress& progress = {});

// The fewest points a scan needs for a fit, and the fewest matches.
constexpr int kMinimumAlignmentPoints = 10;
// Below this share of the moving scan's points matched, the scans are taken
// not to overlap.
constexpr double kMinimumOverlap = 0.1;
