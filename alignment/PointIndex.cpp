#include "alignment/PointIndex.h"

#include <limits>

#include <nanoflann.hpp>

namespace {

// What nanoflann asks of a data set, over our vector of points.
struct PointArray {
    const std::vector<Eigen::Vector3d>& points;

    std::size_t kdtree_get_point_count() const { return points.size(); }
    double kdtree_get_pt(std::size_t index, std::size_t dimension) const {
        return points[index][static_cast<Eigen::Index>(dimension)];
    }
    // No precomputed box: the tree measures the points itself.
    template <class Box>
    bool kdtree_get_bbox(Box&) const {
        return false;
    }
};

using KdTree = nanoflann::KDTreeSingleIndexAdaptor<nanoflann::L2_Simple_Adaptor<double, PointArray>,
                                                   PointArray, 3, std::uint32_t>;

// Small leaves: the queries far outnumber the points, so a deeper tree pays.
constexpr std::size_t kLeafSize = 10;

}  // namespace

struct PointIndex::Tree {
    explicit Tree(const std::vector<Eigen::Vector3d>& points)
        : data{points}, index(3, data, nanoflann::KDTreeSingleIndexAdaptorParams(kLeafSize)) {}

    PointArray data;
    KdTree index;
};

PointIndex::PointIndex(const std::vector<Eigen::Vector3d>& points)
    : tree(std::make_unique<Tree>(points)) {}

PointIndex::~PointIndex() = default;

bool PointIndex::FindNearest(const Eigen::Vector3d& query, double maxSquaredDistance,
                             std::uint32_t& index, double& squaredDistance) const {
    nanoflann::KNNResultSet<double, std::uint32_t> result(1);
    std::uint32_t found = 0;
    double distance = 0.0;
    result.init(&found, &distance);
    // The result's worst distance is the bound the search prunes with:
    // starting it at the limit skips every branch beyond it.
    distance = maxSquaredDistance;
    tree->index.findNeighbors(result, query.data(), nanoflann::SearchParams());
    if (result.size() == 0) {
        return false;
    }
    index = found;
    squaredDistance = distance;
    return true;
}

std::size_t PointIndex::FindNearest(const Eigen::Vector3d& query, std::size_t k,
                                    std::uint32_t* indices, double* squaredDistances) const {
    if (k == 0) {
        return 0;
    }
    return tree->index.knnSearch(query.data(), k, indices, squaredDistances);
}
