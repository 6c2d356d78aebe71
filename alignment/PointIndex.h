#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <Eigen/Core>

// A k-d tree over a fixed set of points for nearest-neighbour questions. The
// points must outlive the index and stay unchanged. Queries may run on many
// threads at once; the answers depend only on the points and the query.
class PointIndex {
  public:
    explicit PointIndex(const std::vector<Eigen::Vector3d>& points);
    ~PointIndex();

    PointIndex(const PointIndex&) = delete;
    PointIndex& operator=(const PointIndex&) = delete;

    // The point nearest to query at a squared distance below maxSquaredDistance:
    // false when there is none.
    bool FindNearest(const Eigen::Vector3d& query, double maxSquaredDistance, std::uint32_t& index,
                     double& squaredDistance) const;
    // Up to k nearest points, nearest first; gives how many were found.
    std::size_t FindNearest(const Eigen::Vector3d& query, std::size_t k, std::uint32_t* indices,
                            double* squaredDistances) const;

  private:
    struct Tree;
    std::unique_ptr<Tree> tree;
};
