#pragma once

class MeshVertex;

// An edge between two vertices; owns neither.
class MeshEdge {
  public:
    MeshEdge(MeshVertex* first, MeshVertex* second) : first(first), second(second) {}
    virtual ~MeshEdge() = default;

    MeshVertex* GetFirstVertex() const { return first; }
    MeshVertex* GetSecondVertex() const { return second; }

  private:
    MeshVertex* first;
    MeshVertex* second;
};
