#pragma once

#include "geometry/TopologyVertex.h"

class NormalVector;

// A mesh vertex with its unit vertex normal (owned). The normal is null until
// ComputeNormal first finds an incident triangle; a vertex in no triangle never
// gets one.
class MeshVertex : public TopologyVertex {
  public:
    MeshVertex(Vector3* point, int index) : TopologyVertex(point, index) {}
    ~MeshVertex() override;

    const NormalVector* GetNormal() const { return normal; }
    // The normalised sum of the incident face normals; leaves the normal as it was
    // when the vertex is in no triangle.
    void ComputeNormal();

  private:
    NormalVector* normal = nullptr;
};
