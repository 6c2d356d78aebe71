/*
 * Checks that a matrix is a rigid motion and converts between it and the aligner's RigidTransform.
 * IsRigidMatrix belongs before RigidTransformOf, which divides by row lengths and would turn a
 * zero row into NaN.
 */
#include "interaction/RigidMatrix.h"

#include <cmath>

namespace {

// Six written decimals of a unit number leave errors up to 5e-7 in each
// entry; sums of three products of them stay well inside this.
constexpr double kRigidTolerance = 1e-5;

double Dot(const double* a, const double* b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

void Cross(const double* a, const double* b, double* out) {
    out[0] = a[1] * b[2] - a[2] * b[1];
    out[1] = a[2] * b[0] - a[0] * b[2];
    out[2] = a[0] * b[1] - a[1] * b[0];
}

void Normalize(double* v) {
    const double length = std::sqrt(Dot(v, v));
    for (int i = 0; i < 3; ++i) {
        v[i] /= length;
    }
}

}  // namespace

bool IsRigidMatrix(const Matrix4& matrix) {
    const auto& m = matrix.m;
    // Compared exactly, since zeros and ones survive being written as decimals; the tolerance is
    // only for the rotation part.
    if (m[3][0] != 0.0 || m[3][1] != 0.0 || m[3][2] != 0.0 || m[3][3] != 1.0) {
        return false;
    }
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const double expected = i == j ? 1.0 : 0.0;
            // Written as a negated <= so that a NaN entry is rejected too.
            if (!(std::abs(Dot(m[i], m[j]) - expected) <= kRigidTolerance)) {
                return false;
            }
        }
    }
    double cross[3];
    Cross(m[0], m[1], cross);
    // A reflection such as diag(1, 1, -1) passes the tests above but gives -1 here, while a
    // rotation gives about 1.
    return Dot(cross, m[2]) > 0.0;
}

RigidTransform RigidTransformOf(const Matrix4& matrix) {
    RigidTransform transform;
    double(&r)[3][3] = transform.rotation;
    for (int i = 0; i < 2; ++i) {
        for (int j = 0; j < 3; ++j) {
            r[i][j] = matrix.m[i][j];
        }
    }
    Normalize(r[0]);
    // Taking away the part of row 1 that lies along row 0 leaves it at a right angle; row 0 must
    // have unit length by then.
    const double along = Dot(r[1], r[0]);
    for (int j = 0; j < 3; ++j) {
        r[1][j] -= along * r[0][j];
    }
    Normalize(r[1]);
    // The matrix's own third row is not read: the cross product of the first two is already unit
    // length and right-handed.
    Cross(r[0], r[1], r[2]);
    transform.translation = Vector3(matrix.m[0][3], matrix.m[1][3], matrix.m[2][3]);
    return transform;
}

Matrix4 MatrixOf(const RigidTransform& transform) {
    Matrix4 matrix = Matrix4::Identity();
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            matrix.m[i][j] = transform.rotation[i][j];
        }
    }
    matrix.m[0][3] = transform.translation.x;
    matrix.m[1][3] = transform.translation.y;
    matrix.m[2][3] = transform.translation.z;
    return matrix;
}
