#pragma once

#include "geometry/PointerArray.h"

class Vector3;

// The adjacency layer of the triangle mesh: all vertices, edges and triangles,
// which it owns. Only TriangleMesh is ever instantiated.
class MeshTopology {
  public:
    MeshTopology() = default;
    // Deletes every vertex, then every edge, then every triangle; never a point.
    virtual ~MeshTopology();

    MeshTopology(const MeshTopology&) = delete;
    MeshTopology& operator=(const MeshTopology&) = delete;

    virtual int AddVertex(Vector3* point) = 0;

  protected:
    PointerArray vertices;
    PointerArray edges;
    PointerArray triangles;
};
