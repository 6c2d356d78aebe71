#pragma once

#include "geometry/Vector3.h"

// A 4 x 4 matrix of doubles acting on column vectors (x, y, z, 1), stored by
// rows: m[row][column]. Products compose the way OpenGL's matrix calls do:
// in A * B, B acts on a vertex first.
struct Matrix4 {
    double m[4][4] = {};

    static Matrix4 Identity();
    static Matrix4 Translation(const Vector3& offset);
    // Rotations by an angle in degrees about one axis, as glRotated about
    // (1, 0, 0), (0, 1, 0) and (0, 0, 1) make them.
    static Matrix4 RotationX(double degrees);
    static Matrix4 RotationY(double degrees);
    static Matrix4 RotationZ(double degrees);

    Matrix4 operator*(const Matrix4& right) const;
    // The point this matrix maps v to (w taken as 1, the last row ignored).
    Vector3 Apply(const Vector3& v) const;
};

// sin and cos of an angle in degrees. Whole quarter turns come out exact
// (cos 90 = 0, not 6e-17), so that an alignment of whole turns is written as
// a clean matrix; large accumulated angles lose no precision to the reduction.
void SinCosDegrees(double degrees, double& sine, double& cosine);
