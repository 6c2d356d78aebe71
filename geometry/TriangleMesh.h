#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

#include "geometry/MeshTopology.h"

class PointCloud;

// The mesh over the first cloud: one vertex per point (vertex i stands on point
// i when built in point order), edges and triangles added by vertex index, a
// unit face normal per triangle and, after ComputeVertexNormals, a unit vertex
// normal per vertex that is in a triangle. The face normals are made from the
// points when they are needed (MeshTriangle); the mesh keeps them only once
// some caller asks for one by pointer.
//
// Building: AddVertex / AddEdge / AddTriangle one at a time, or AddVertices /
// AddEdges / AddTriangles for many at once (the same result as the single
// calls in the same order, built on several threads). Elements are only ever
// added; the lists themselves are never handed out.
class TriangleMesh : public MeshTopology {
  public:
    TriangleMesh();

    // Makes a vertex over the point (not owned) and gives its index; -1 for a
    // null point.
    int AddVertex(Vector3* point) override;
    // One vertex over each point of the cloud, in cloud order, appended.
    void AddVertices(const PointCloud& cloud);
    // False, with nothing created, when an index is out of range.
    bool AddEdge(int a, int b);
    bool AddTriangle(int a, int b, int c);
    // count edges from ends[2k] to ends[2k + 1] (or triangles over corners[3k],
    // corners[3k + 1], corners[3k + 2]), in that order; an entry with an index
    // out of range is skipped, as AddEdge (AddTriangle) would refuse it. Gives
    // the number added.
    std::size_t AddEdges(const std::int32_t* ends, std::size_t count);
    std::size_t AddTriangles(const std::int32_t* corners, std::size_t count);
    // The same for runs of pairs (triples) one after another, as a reader that
    // cut its file into chunks holds them.
    using IndexRuns = std::vector<std::vector<std::int32_t>>;
    std::size_t AddEdges(const IndexRuns& runs);
    std::size_t AddTriangles(const IndexRuns& runs);

    void ComputeVertexNormals();

    // The normal of vertex i, null when it has none (for MeshVertex).
    const NormalVector* GetVertexNormal(int i) const;
    // The kept face normal of triangle i, null outside the range (for
    // MeshTriangle::GetNormal). The first request keeps the normals of every
    // triangle the mesh has, and a request after the mesh has grown those of
    // the new ones; a kept normal stays where it is for the mesh's life. Not
    // to be called while another thread adds to the mesh.
    const NormalVector* GetFaceNormal(int i) const;

  private:
    friend class MeshVertex;

    // A vertex normal, or while ComputeVertexNormals runs the sums it is
    // made from.
    union NormalSlot {
        NormalSlot() : sum{0.0, 0.0, 0.0} {}
        NormalVector normal;
        double sum[3];
    };

    void SetVertexNormal(int i, double x, double y, double z);
    // Makes sure every vertex has a normal slot.
    void ExtendNormalSlots();
    struct IndexRun {
        const std::int32_t* indices;
        std::size_t count;
    };
    std::size_t AddIndexed(int arity, std::vector<IndexRun> runs);
    // The face normal of triangle, made from its corners' points.
    NormalVector FaceNormalOf(const MeshTriangle& triangle) const;
    // For ComputeVertexNormals: adds triangle's face normal to the sum of each
    // of its corners with an index in begin .. end - 1, and marks them.
    void AddFaceNormal(const MeshTriangle& triangle, std::size_t begin, std::size_t end,
                       std::vector<unsigned char>& inTriangle);

    ElementArena<NormalSlot> vertexNormals;
    mutable std::mutex faceNormalMutex;
    mutable ElementArena<NormalVector> faceNormals;
};
