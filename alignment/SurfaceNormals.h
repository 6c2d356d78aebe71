#pragma once

#include <cstddef>
#include <vector>

#include <Eigen/Core>

#include "alignment/PointIndex.h"

// For every point in [begin, end) whose normal is zero: the unit normal of
// the plane through its k nearest points (itself among them), the direction
// in which they spread least. Stays zero where the neighbours fix no plane
// (fewer than three, or all on a line). Each normal depends on its
// neighbourhood only, so the thread count changes nothing.
void EstimateMissingNormals(const std::vector<Eigen::Vector3d>& points, const PointIndex& index,
                            std::size_t k, std::size_t begin, std::size_t end, unsigned threads,
                            std::vector<Eigen::Vector3d>& normals);
