#pragma once

#include <cstdint>
#include <memory>
#include <mutex>

#include "geometry/Arena.h"
#include "geometry/MeshEdge.h"
#include "geometry/MeshTriangle.h"
#include "geometry/MeshVertex.h"

class Vector3;

// The adjacency layer of the triangle mesh: all vertices, edges and triangles,
// which it owns, in the order added, each kept in an arena of its kind
// (geometry/Arena.h): no object of its own on the heap, addresses that never
// move, and everything freed at once with the mesh. Only TriangleMesh is ever
// instantiated; a mesh is neither copied nor moved, since its elements find it
// by its address.
class MeshTopology {
  public:
    MeshTopology();
    // Drops the arenas; never touches a point.
    virtual ~MeshTopology();

    MeshTopology(const MeshTopology&) = delete;
    MeshTopology& operator=(const MeshTopology&) = delete;

    virtual int AddVertex(Vector3* point) = 0;

    // The indices of the edges (or triangles) at one vertex, in the order they
    // were added, a self edge or a triangle naming the vertex twice listed
    // twice. Built for all vertices at once, in a counting pass, on the first
    // request after the mesh last grew; valid until it grows again. Not to be
    // called while another thread adds to the mesh.
    struct IndexSpan {
        const std::int32_t* first = nullptr;
        int count = 0;
    };
    IndexSpan GetIncidentEdges(int vertex) const;
    IndexSpan GetIncidentTriangles(int vertex) const;

    // The mesh that made the element.
    static MeshTopology* OwnerOf(const MeshVertex* vertex);
    static MeshTopology* OwnerOf(const MeshEdge* edge);
    static MeshTopology* OwnerOf(const MeshTriangle* triangle);

    int GetVertexCount() const { return static_cast<int>(vertices.GetCount()); }
    int GetEdgeCount() const { return static_cast<int>(edges.GetCount()); }
    int GetTriangleCount() const { return static_cast<int>(triangles.GetCount()); }

    // Null outside the range.
    MeshVertex* GetVertex(int i) const { return IsIn(i, vertices) ? vertices.At(i) : nullptr; }
    MeshEdge* GetEdge(int i) const { return IsIn(i, edges) ? edges.At(i) : nullptr; }
    MeshTriangle* GetTriangle(int i) const {
        return IsIn(i, triangles) ? triangles.At(i) : nullptr;
    }

  protected:
    // To be called whenever an edge or triangle is added.
    void ForgetAdjacency();

    ElementArena<MeshVertex> vertices;
    ElementArena<MeshEdge> edges;
    ElementArena<MeshTriangle> triangles;

  private:
    struct Adjacency;

    template <class T>
    static bool IsIn(int i, const ElementArena<T>& list) {
        return i >= 0 && static_cast<std::size_t>(i) < list.GetCount();
    }
    const Adjacency& GetAdjacency() const;

    mutable std::mutex adjacencyMutex;
    mutable std::unique_ptr<Adjacency> adjacency;
};
