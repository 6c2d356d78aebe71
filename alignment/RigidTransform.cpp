/*
 * Rotates a point and then shifts it, computing each output coordinate from one matrix row and the
 * unchanged input.
 */
#include "alignment/RigidTransform.h"

Vector3 RigidTransform::Apply(const Vector3& p) const {
    double out[3];
    const double t[3] = {translation.x, translation.y, translation.z};
    for (int row = 0; row < 3; ++row) {
        out[row] =
            rotation[row][0] * p.x + rotation[row][1] * p.y + rotation[row][2] * p.z + t[row];
    }
    return Vector3(out[0], out[1], out[2]);
}
