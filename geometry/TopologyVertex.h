#pragma once

#include <cstdint>

class MeshEdge;
class MeshTriangle;
class Vector3;

// The adjacency of one mesh vertex: its cloud point (not owned), its incident
// edges and its incident triangles, in the order attached. An edge from the
// vertex to itself, or a triangle naming it twice, is listed twice.
//
// The record holds only the point and the index: the neighbour lists are
// compact index spans that the mesh builds, in one counting pass over its
// edges and triangles, the first time any vertex is asked for them (and again
// after the mesh has grown). Vertices are made only by their mesh, in its
// arena, and are never deleted one by one.
class TopologyVertex {
  public:
    TopologyVertex(Vector3* point, std::int32_t index) : point(point), index(index) {}

    Vector3* GetPoint() const { return point; }
    // The vertex's position in the mesh's vertex list, which is also its point's
    // index in the cloud.
    int GetIndex() const { return index; }

    int GetEdgeCount() const;
    // Null outside the range.
    MeshEdge* GetEdge(int i) const;
    int GetTriangleCount() const;
    // Null outside the range.
    MeshTriangle* GetTriangle(int i) const;

  private:
    Vector3* point;
    std::int32_t index;
};
