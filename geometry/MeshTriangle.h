#pragma once

#include "geometry/NormalVector.h"
#include "geometry/TopologyTriangle.h"

class Vector3;

// A triangle with its unit face normal, computed at construction from the
// points of a, b and c with a as the apex: normalise((pb - pa) x (pc - pa)).
// The normal is stored in the triangle itself.
class MeshTriangle : public TopologyTriangle {
  public:
    MeshTriangle(std::int32_t a, std::int32_t b, std::int32_t c, const Vector3& pa,
                 const Vector3& pb, const Vector3& pc)
        : TopologyTriangle(a, b, c), normal(pa, pb, pc) {
        normal.Normalize();
    }

    const NormalVector* GetNormal() const { return &normal; }

  private:
    NormalVector normal;
};
