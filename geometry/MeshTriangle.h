#pragma once

#include "geometry/TopologyTriangle.h"

class NormalVector;

// A triangle with its unit face normal (owned), computed at construction from
// the points of a, b and c with a as the apex: normalise((pb - pa) x (pc - pa)).
class MeshTriangle : public TopologyTriangle {
  public:
    MeshTriangle(MeshVertex* a, MeshVertex* b, MeshVertex* c);
    ~MeshTriangle() override;

    const NormalVector* GetNormal() const { return normal; }

  private:
    NormalVector* normal;
};
