#pragma once

#include <cstddef>

#include <Eigen/Core>

// The least-squares problem of one ICP iteration: move the matched points so
// that each comes onto the tangent plane of its partner, by a small rotation
// about a fixed centre and a translation. Linearised, the rotation is a vector
// w (axis times angle in radians) and each match adds the row
// [p x n, n] . (w, t) = -(p - q) . n, with p taken from the centre.
class PointToPlaneSystem {
  public:
    // One match: p the moved point minus the centre, q its partner minus the
    // centre, n the partner's unit normal.
    void Add(const Eigen::Vector3d& p, const Eigen::Vector3d& q, const Eigen::Vector3d& n);
    // Adds another system's matches, as if added here one by one (up to
    // rounding, which only depends on the order of the merges).
    void Merge(const PointToPlaneSystem& other);

    std::size_t GetMatchCount() const { return matches; }
    // The root mean square of the matched points' distances to their partners.
    double PointDistanceRms() const;
    // ...and to their partners' tangent planes, which sampling does not
    // inflate: how far apart the surfaces are.
    double PlaneDistanceRms() const;

    struct Step {
        Eigen::Vector3d rotation = Eigen::Vector3d::Zero();  // axis times angle, radians
        Eigen::Vector3d translation = Eigen::Vector3d::Zero();
        // How many of the six directions of motion the matches leave free
        // (a plane leaves three, a sphere three, a cylinder two); the step
        // does not move along those.
        int freeDirections = 0;
    };
    // The motion that best puts the matches on their planes. lengthScale (the
    // spread of the points about the centre) makes a turn comparable with a
    // shift, for telling which directions the matches hold.
    Step Solve(double lengthScale) const;

  private:
    // Upper triangle and right side of the normal equations, rotation first.
    Eigen::Matrix<double, 6, 6> normal = Eigen::Matrix<double, 6, 6>::Zero();
    Eigen::Matrix<double, 6, 1> right = Eigen::Matrix<double, 6, 1>::Zero();
    double squaredDistanceSum = 0.0;
    double squaredResidualSum = 0.0;
    std::size_t matches = 0;
};
