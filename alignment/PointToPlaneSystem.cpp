#include "alignment/PointToPlaneSystem.h"

#include <cmath>

#include <Eigen/Eigenvalues>

namespace {

// A direction whose weight in the normal equations is below this share of
// the strongest one is taken as free. Noise in estimated normals gives a flat
// scan's sliding directions a weight of about the square of the normals'
// angular noise; real relief weighs far more.
constexpr double kFreeDirectionShare = 1e-4;

}  // namespace

void PointToPlaneSystem::Add(const Eigen::Vector3d& p, const Eigen::Vector3d& q,
                             const Eigen::Vector3d& n) {
    Eigen::Matrix<double, 6, 1> row;
    row.head<3>() = p.cross(n);
    row.tail<3>() = n;
    const double residual = (p - q).dot(n);
    normal.selfadjointView<Eigen::Upper>().rankUpdate(row);
    right += row * residual;
    squaredDistanceSum += (p - q).squaredNorm();
    squaredResidualSum += residual * residual;
    ++matches;
}

void PointToPlaneSystem::Merge(const PointToPlaneSystem& other) {
    normal += other.normal;
    right += other.right;
    squaredDistanceSum += other.squaredDistanceSum;
    squaredResidualSum += other.squaredResidualSum;
    matches += other.matches;
}

double PointToPlaneSystem::PointDistanceRms() const {
    return matches == 0 ? 0.0 : std::sqrt(squaredDistanceSum / static_cast<double>(matches));
}

double PointToPlaneSystem::PlaneDistanceRms() const {
    return matches == 0 ? 0.0 : std::sqrt(squaredResidualSum / static_cast<double>(matches));
}

PointToPlaneSystem::Step PointToPlaneSystem::Solve(double lengthScale) const {
    Step step;
    if (matches == 0 || !(lengthScale > 0.0)) {
        step.freeDirections = 6;
        return step;
    }
    // In units where a turn moves the points as far as a shift of the same
    // number: w' = w * lengthScale.
    Eigen::Matrix<double, 6, 1> scale;
    scale << 1.0 / lengthScale, 1.0 / lengthScale, 1.0 / lengthScale, 1.0, 1.0, 1.0;
    const Eigen::Matrix<double, 6, 6> full = normal.selfadjointView<Eigen::Upper>();
    const Eigen::Matrix<double, 6, 6> scaled = scale.asDiagonal() * full * scale.asDiagonal();
    const Eigen::Matrix<double, 6, 1> scaledRight = scale.cwiseProduct(right);
    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix<double, 6, 6>> solver(scaled);
    const Eigen::Matrix<double, 6, 1> weights = solver.eigenvalues();
    const double strongest = weights.maxCoeff();
    Eigen::Matrix<double, 6, 1> solution = Eigen::Matrix<double, 6, 1>::Zero();
    for (int i = 0; i < 6; ++i) {
        // The least-squares solution without the free directions: along them
        // the scans stay where they started rather than slide at random.
        if (!(weights(i) > kFreeDirectionShare * strongest)) {
            ++step.freeDirections;
            continue;
        }
        const Eigen::Matrix<double, 6, 1> direction = solver.eigenvectors().col(i);
        solution -= direction * (direction.dot(scaledRight) / weights(i));
    }
    const Eigen::Matrix<double, 6, 1> motion = scale.cwiseProduct(solution);
    step.rotation = motion.head<3>();
    step.translation = motion.tail<3>();
    return step;
}
