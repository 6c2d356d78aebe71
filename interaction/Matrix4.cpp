/*
 * Builds 4 x 4 transforms from shifts and single-axis rotations, multiplies them and applies them
 * to points. The rotations take their sine and cosine from SinCosDegrees and write them into an
 * identity matrix, so a non-finite angle shows up as NaN in four entries.
 */
#include "interaction/Matrix4.h"

#include <cmath>
#include <limits>
#include <numbers>

void SinCosDegrees(double degrees, double& sine, double& cosine) {
    if (!std::isfinite(degrees)) {
        // NaN or infinity would otherwise reach the cast of quarters to int below, which is
        // undefined for such values.
        sine = cosine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    // fmod is exact, so the reduction to one turn adds no error.
    double reduced = std::fmod(degrees, 360.0);
    // fmod keeps the sign of its argument: -90 stays -90 here and becomes 270.
    if (reduced < 0.0) {
        reduced += 360.0;
    }
    // Split into whole quarter turns and a remainder in [0, 90).
    const double quarters = std::floor(reduced / 90.0);
    const double rest = reduced - quarters * 90.0;
    const double radians = rest * (std::numbers::pi / 180.0);
    const double s = rest == 0.0 ? 0.0 : std::sin(radians);
    const double c = rest == 0.0 ? 1.0 : std::cos(radians);
    // 450 degrees reduces to 90, so quarters is 1 and rest 0, giving sine 1 and cosine 0. A tiny
    // negative angle can round up to exactly 360 above; quarters is then 4, and the mask takes it
    // back to case 0.
    switch (static_cast<int>(quarters) & 3) {
        case 0:
            sine = s;
            cosine = c;
            break;
        case 1:
            sine = c;
            cosine = -s;
            break;
        case 2:
            sine = -s;
            cosine = -c;
            break;
        default:
            sine = -c;
            cosine = s;
            break;
    }
    // No negative zeros in a written matrix.
    sine += 0.0;
    cosine += 0.0;
}

Matrix4 Matrix4::Identity() {
    Matrix4 result;
    for (int i = 0; i < 4; ++i) {
        result.m[i][i] = 1.0;
    }
    return result;
}

Matrix4 Matrix4::Translation(const Vector3& offset) {
    Matrix4 result = Identity();
    result.m[0][3] = offset.x;
    result.m[1][3] = offset.y;
    result.m[2][3] = offset.z;
    return result;
}

Matrix4 Matrix4::RotationX(double degrees) {
    double s = 0.0;
    double c = 1.0;
    SinCosDegrees(degrees, s, c);
    Matrix4 result = Identity();
    result.m[1][1] = c;
    result.m[1][2] = -s;
    result.m[2][1] = s;
    result.m[2][2] = c;
    return result;
}

Matrix4 Matrix4::RotationY(double degrees) {
    double s = 0.0;
    double c = 1.0;
    SinCosDegrees(degrees, s, c);
    Matrix4 result = Identity();
    result.m[0][0] = c;
    result.m[0][2] = s;
    result.m[2][0] = -s;
    result.m[2][2] = c;
    return result;
}

Matrix4 Matrix4::RotationZ(double degrees) {
    double s = 0.0;
    double c = 1.0;
    SinCosDegrees(degrees, s, c);
    Matrix4 result = Identity();
    result.m[0][0] = c;
    result.m[0][1] = -s;
    result.m[1][0] = s;
    result.m[1][1] = c;
    return result;
}

Matrix4 Matrix4::operator*(const Matrix4& right) const {
    // The product is built in a separate matrix, so either operand may also be the target of the
    // assignment.
    Matrix4 result;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            // Starting from +0.0 also turns a -0.0, which negating a zero sine leaves in a
            // rotation, into a plain zero.
            double sum = 0.0;
            for (int k = 0; k < 4; ++k) {
                sum += m[row][k] * right.m[k][column];
            }
            result.m[row][column] = sum;
        }
    }
    return result;
}

Vector3 Matrix4::Apply(const Vector3& v) const {
    double out[3];
    for (int row = 0; row < 3; ++row) {
        out[row] = m[row][0] * v.x + m[row][1] * v.y + m[row][2] * v.z + m[row][3];
    }
    return Vector3(out[0], out[1], out[2]);
}
