#pragma once

#include "geometry/PointerArray.h"

class MeshVertex;

// The adjacency of one triangle: its three vertices in the order given.
class TopologyTriangle {
  public:
    TopologyTriangle() = default;
    virtual ~TopologyTriangle() = default;

    // Index 0, 1 or 2; null outside the range.
    MeshVertex* GetVertex(int i) const { return static_cast<MeshVertex*>(vertices.GetAt(i)); }
    void AttachVertex(MeshVertex* vertex) { vertices.Add(vertex); }

  private:
    PointerArray vertices{3, 1};
};
