#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <Eigen/Core>

#include "alignment/PointIndex.h"

// What is known of each fixed point's normal. Normals are estimated only for
// the points that some match needs, as the matches ask for them.
enum NormalState : std::uint8_t {
    kNormalUnknown = 0,
    kNormalWanted = 1,
    kNormalKnown = 2,  // the normal is set; zero when none could be found
};

// For every point marked kNormalWanted: the unit normal of the plane through
// its k nearest points (itself among them), the direction in which they
// spread least, or zero where the neighbours fix no plane (fewer than three,
// or all on a line); the point is then kNormalKnown. Each normal depends on
// its neighbourhood only, so the thread count changes nothing.
void EstimateWantedNormals(const std::vector<Eigen::Vector3d>& points, const PointIndex& index,
                           std::size_t k, unsigned threads, std::vector<std::uint8_t>& states,
                           std::vector<Eigen::Vector3d>& normals);
