#pragma once

#include "geometry/MeshEdge.h"
#include "geometry/MeshTopology.h"
#include "geometry/MeshTriangle.h"
#include "geometry/MeshVertex.h"

// The mesh over the first cloud: one vertex per point (vertex i stands on point
// i when built in point order), edges and triangles added by vertex index, a
// unit face normal per triangle and, after ComputeVertexNormals, a unit vertex
// normal per vertex that is in a triangle.
class TriangleMesh : public MeshTopology {
  public:
    TriangleMesh() = default;

    // Makes a vertex over the point (not owned) and gives its index.
    int AddVertex(Vector3* point) override;
    // False, with nothing created, when an index is out of range.
    bool AddEdge(int a, int b);
    bool AddTriangle(int a, int b, int c);
    void ComputeVertexNormals();

    int GetVertexCount() const { return vertices.GetCount(); }
    int GetEdgeCount() const { return edges.GetCount(); }
    int GetTriangleCount() const { return triangles.GetCount(); }

    // Null outside the range.
    MeshVertex* GetVertex(int i) const { return static_cast<MeshVertex*>(vertices.GetAt(i)); }
    MeshEdge* GetEdge(int i) const { return static_cast<MeshEdge*>(edges.GetAt(i)); }
    MeshTriangle* GetTriangle(int i) const {
        return static_cast<MeshTriangle*>(triangles.GetAt(i));
    }

    // The lists themselves; the document compacts them once each is complete.
    PointerArray& GetVertices() { return vertices; }
    PointerArray& GetEdges() { return edges; }
    PointerArray& GetTriangles() { return triangles; }
};
