#pragma once

#include <cstdint>

class MeshVertex;

// An edge between two vertices of its mesh; owns neither. It is stored in the
// mesh's arena (geometry/Arena.h) and holds the vertices' indices, from which
// it finds them through the mesh that made it: only a TriangleMesh makes edges.
class MeshEdge {
  public:
    MeshEdge(std::int32_t first, std::int32_t second) : first(first), second(second) {}

    MeshVertex* GetFirstVertex() const;
    MeshVertex* GetSecondVertex() const;
    // The ends' indices in the mesh's vertex list (their points' in the cloud).
    std::int32_t GetFirstIndex() const { return first; }
    std::int32_t GetSecondIndex() const { return second; }

  private:
    std::int32_t first;
    std::int32_t second;
};
