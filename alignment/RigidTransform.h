#pragma once

#include "geometry/Vector3.h"

// A rotation followed by a translation, p' = rotation * p + translation, in
// plain numbers so that the aligner's users need none of its linear algebra.
struct RigidTransform {
    double rotation[3][3] = {{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}};
    Vector3 translation;

    Vector3 Apply(const Vector3& p) const;
};
