/*
 * Makes point sets of known geometry and measures how far two rigid transforms differ. A test can
 * sample the surface, move the points by a transform of its choosing, wrap both sets as clouds,
 * and compare a computed transform with the known one by angle and by distance at a point. The
 * functions share no state; the noise generator is seeded afresh on each call.
 */
#include "tests/support/SyntheticScan.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

// Bumps of several sizes and no symmetry, so that every direction of motion
// is pinned down.
double BumpHeight(double x, double y) {
    const double pi = std::numbers::pi;
    return 0.08 * std::sin(2.0 * pi * 1.3 * x) * std::cos(2.0 * pi * 0.9 * y) +
           0.04 * std::sin(7.0 * x + 4.0 * y) + 0.06 * x * x - 0.03 * x * y;
}

// rotation := rotation * (a turn in the plane of axes i and j, from i to j).
void Turn(double rotation[3][3], double degrees, int i, int j) {
    const double radians = degrees * std::numbers::pi / 180.0;
    double turn[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    turn[i][i] = std::cos(radians);
    turn[i][j] = -std::sin(radians);
    turn[j][i] = std::sin(radians);
    turn[j][j] = std::cos(radians);
    // Each entry reads a whole row of the old rotation, so the product is built aside and copied
    // back at the end.
    double product[3][3];
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            product[r][c] = 0.0;
            for (int k = 0; k < 3; ++k) {
                product[r][c] += rotation[r][k] * turn[k][c];
            }
        }
    }
    std::copy(&product[0][0], &product[0][0] + 9, &rotation[0][0]);
}

}  // namespace

std::vector<Vector3> SampleSurface(const SurfaceSampling& sampling) {
    std::mt19937 random(sampling.seed);
    std::normal_distribution<double> noise(0.0, sampling.noise);
    // Zero noise bypasses the generator, leaving the samples exactly on the surface.
    const auto jitter = [&] { return sampling.noise > 0.0 ? noise(random) : 0.0; };
    std::vector<Vector3> points;
    const double cellX = (sampling.xTo - sampling.xFrom) / sampling.columns;
    const double cellY = (sampling.yTo - sampling.yFrom) / sampling.rows;
    for (int row = 0; row < sampling.rows; ++row) {
        for (int column = 0; column < sampling.columns; ++column) {
            // Samples sit at cell centres: with 60 columns over 0 to 1 the first x is 0.5/60,
            // about 0.0083, and a gridOffset of 0.5 moves it to 1/60.
            const double x = sampling.xFrom + (column + 0.5 + sampling.gridOffset) * cellX;
            const double y = sampling.yFrom + (row + 0.5 + sampling.gridOffset) * cellY;
            const double z = sampling.flat ? 0.0 : BumpHeight(x, y);
            points.emplace_back(x + jitter(), y + jitter(), z + jitter());
        }
    }
    return points;
}

RigidTransform TurnAndShift(double degreesX, double degreesY, double degreesZ,
                            const Vector3& shift) {
    RigidTransform transform;
    // Each Turn multiplies on the right, so this order of calls gives Rx * Ry * Rz; it relies on a
    // new transform starting as the identity.
    Turn(transform.rotation, degreesX, 1, 2);
    Turn(transform.rotation, degreesY, 2, 0);
    Turn(transform.rotation, degreesZ, 0, 1);
    transform.translation = shift;
    return transform;
}

RigidTransform Inverse(const RigidTransform& transform) {
    RigidTransform inverse;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            inverse.rotation[r][c] = transform.rotation[c][r];
        }
    }
    // The inverse of q = R p + t is p = R^T q - R^T t. With the translation zero, Apply just turns
    // t by R^T; negating that gives the new translation.
    inverse.translation = Vector3();
    const Vector3 back = inverse.Apply(transform.translation);
    inverse.translation = Vector3(-back.x, -back.y, -back.z);
    return inverse;
}

std::vector<Vector3> Moved(const std::vector<Vector3>& points, const RigidTransform& transform) {
    std::vector<Vector3> moved;
    moved.reserve(points.size());
    for (const Vector3& p : points) {
        // Order is kept, so point i here corresponds to point i of the input.
        moved.push_back(transform.Apply(p));
    }
    return moved;
}

std::unique_ptr<PointCloud> MakeCloud(const std::vector<Vector3>& points) {
    auto cloud = std::make_unique<PointCloud>();
    for (const Vector3& p : points) {
        cloud->AddPoint(new Vector3(p));
    }
    return cloud;
}

double AngleBetweenDegrees(const RigidTransform& a, const RigidTransform& b) {
    // trace(A * B^T) = 1 + 2 cos(angle)
    double trace = 0.0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            trace += a.rotation[r][c] * b.rotation[r][c];
        }
    }
    // Rounding can push the value slightly beyond 1 for equal rotations.
    const double cosine = std::clamp((trace - 1.0) / 2.0, -1.0, 1.0);
    // acos loses precision near 0; the sine from the skew part keeps it.
    double skew = 0.0;
    // For D = A * B^T, ab is D[i][j] and ba is D[j][i]. The three differences are 2 sin(angle)
    // times the axis components, so the root of their squares, halved, is the sine. A quarter turn
    // about z gives differences -2, 0, 0, hence sine 1, cosine 0 and 90 degrees.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        double ab = 0.0;
        double ba = 0.0;
        for (int k = 0; k < 3; ++k) {
            ab += a.rotation[i][k] * b.rotation[j][k];
            ba += a.rotation[j][k] * b.rotation[i][k];
        }
        skew += (ab - ba) * (ab - ba);
    }
    const double sine = std::sqrt(skew) / 2.0;
    return std::atan2(sine, cosine) * 180.0 / std::numbers::pi;
}

double DistanceAt(const RigidTransform& a, const RigidTransform& b, const Vector3& point) {
    const Vector3 pa = a.Apply(point);
    const Vector3 pb = b.Apply(point);
    return std::hypot(pa.x - pb.x, pa.y - pb.y, pa.z - pb.z);
}
