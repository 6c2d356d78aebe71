#pragma once

#include "geometry/TopologyVertex.h"

class NormalVector;

// A mesh vertex with its unit vertex normal. The normal is null until
// ComputeNormal (or the mesh's ComputeVertexNormals) first finds an incident
// triangle; a vertex in no triangle never gets one. The normals themselves are
// kept by the mesh, so that a mesh without triangles spends nothing on them.
class MeshVertex : public TopologyVertex {
  public:
    MeshVertex(Vector3* point, std::int32_t index) : TopologyVertex(point, index) {}

    const NormalVector* GetNormal() const;
    // The normalised sum of the incident face normals; leaves the normal as it was
    // when the vertex is in no triangle.
    void ComputeNormal();

  private:
    friend class TriangleMesh;
    // Sits in the base's tail padding: a vertex is 16 bytes.
    bool hasNormal = false;
};
