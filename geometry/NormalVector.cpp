/*
 * Both constructors pass their components through SettleLength, which replaces a zero result and
 * sets the two flags by which GetLength and Normalize skip the square root and the division.
 */
#include "geometry/NormalVector.h"

#include <cmath>

#include "geometry/Vector3.h"

static_assert(sizeof(NormalVector) == 32, "a normal is three components and two flags");

NormalVector::NormalVector(double x, double y, double z) : x(x), y(y), z(z) {
    SettleLength();
}

NormalVector::NormalVector(const Vector3& p1, const Vector3& p2, const Vector3& p3) {
    const double ax = p2.x - p1.x;
    const double ay = p2.y - p1.y;
    const double az = p2.z - p1.z;
    const double bx = p3.x - p1.x;
    const double by = p3.y - p1.y;
    const double bz = p3.z - p1.z;
    // Corners (0, 0, 0), (1, 0, 0) and (0, 1, 0) give (0, 0, 1); swapping the last two flips the
    // sign.
    x = ay * bz - az * by;
    y = az * bx - ax * bz;
    z = ax * by - ay * bx;
    SettleLength();
}

double NormalVector::GetLength() const {
    return lengthIsOne ? 1.0 : std::sqrt(x * x + y * y + z * z);
}

void NormalVector::ComputeLength() {
    // isUnit stays set, so a later Normalize still leaves the components alone.
    lengthIsOne = false;
}

void NormalVector::Normalize() {
    if (isUnit) {
        return;
    }
    // One division, three multiplications: exports depend on these exact bits.
    const double reciprocal = 1.0 / GetLength();
    x *= reciprocal;
    y *= reciprocal;
    z *= reciprocal;
    lengthIsOne = true;
    isUnit = true;
}

// A zero vector has no direction; (1, 0, 0) stands in so that every normal can be
// normalised and drawn.
void NormalVector::SettleLength() {
    // Cleared first, or GetLength would answer 1 without measuring.
    lengthIsOne = false;
    const double length = GetLength();
    if (length == 1.0) {
        lengthIsOne = true;
        isUnit = true;
    } else if (length == 0.0) {
        // Also reached when the squares underflow, as for (1e-200, 0, 0).
        x = 1.0;
        y = 0.0;
        z = 0.0;
        lengthIsOne = true;
        isUnit = true;
    } else {
        isUnit = false;
    }
}
