#pragma once

#include "geometry/NormalVector.h"
#include "geometry/TopologyTriangle.h"

class Vector3;

// A triangle with its unit face normal, normalise((pb - pa) x (pc - pa)) of the
// points of its corners a, b and c, a the apex. The triangle holds only its
// corners: the normal takes a few operations to make from the three points,
// which the drawing and the vertex normals read anyway, while keeping it would
// cost more than the corners themselves. The points of a mesh never move once
// it has triangles (an Open centres its cloud before it builds the mesh), so
// the normal made now is the one made when the triangle was added.
class MeshTriangle : public TopologyTriangle {
  public:
    MeshTriangle(std::int32_t a, std::int32_t b, std::int32_t c) : TopologyTriangle(a, b, c) {}

    // The unit face normal of a triangle over these points, pa the apex.
    static NormalVector NormalOf(const Vector3& pa, const Vector3& pb, const Vector3& pc);

    // This triangle's face normal, made from its corners' points.
    NormalVector ComputeNormal() const;
    // The same normal kept where it stays: for a caller that holds on to the
    // pointer. The mesh makes and keeps its triangles' normals on the first
    // such request (geometry/TriangleMesh.h); never null.
    const NormalVector* GetNormal() const;
};
