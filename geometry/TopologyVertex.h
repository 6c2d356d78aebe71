#pragma once

#include "geometry/PointerArray.h"

class MeshEdge;
class MeshTriangle;
class Vector3;

// The adjacency of one mesh vertex: its cloud point (not owned), its incident
// edges and its incident triangles, in the order attached. An edge from the
// vertex to itself, or a triangle naming it twice, is listed twice.
class TopologyVertex {
  public:
    TopologyVertex(Vector3* point, int index);
    virtual ~TopologyVertex() = default;

    Vector3* GetPoint() const { return point; }
    // The vertex's position in the mesh's vertex list, which is also its point's
    // index in the cloud.
    int GetIndex() const { return index; }

    int GetEdgeCount() const { return edges.GetCount(); }
    MeshEdge* GetEdge(int i) const { return static_cast<MeshEdge*>(edges.GetAt(i)); }
    int GetTriangleCount() const { return triangles.GetCount(); }
    // Null outside the range.
    MeshTriangle* GetTriangle(int i) const {
        return static_cast<MeshTriangle*>(triangles.GetAt(i));
    }

    void AttachEdge(MeshEdge* edge) { edges.Add(edge); }
    void AttachTriangle(MeshTriangle* triangle) { triangles.Add(triangle); }

  private:
    Vector3* point;
    int index;
    PointerArray edges{5, 1};
    PointerArray triangles{5, 1};
};
