#pragma once

#include <cstdint>

class MeshVertex;

// The adjacency of one triangle: its three vertices in the order given, held
// as their indices in the mesh that made it (the only maker of triangles).
class TopologyTriangle {
  public:
    TopologyTriangle(std::int32_t a, std::int32_t b, std::int32_t c) : corners{a, b, c} {}

    // Index 0, 1 or 2; null outside the range.
    MeshVertex* GetVertex(int i) const;
    // The vertex index of corner 0, 1 or 2 (no check).
    std::int32_t GetVertexIndex(int i) const { return corners[i]; }

  private:
    std::int32_t corners[3];
};
