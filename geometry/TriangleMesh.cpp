#include "geometry/TriangleMesh.h"

#include "geometry/Vector3.h"

namespace {

bool IsVertexIndex(int index, int vertexCount) {
    return index >= 0 && index < vertexCount;
}

}  // namespace

int TriangleMesh::AddVertex(Vector3* point) {
    // A vertex without a point would crash the first triangle over it.
    if (point == nullptr) {
        return -1;
    }
    auto* vertex = new MeshVertex(point, vertices.GetCount());
    const int index = vertices.Add(vertex);
    if (index < 0) {
        delete vertex;
    }
    return index;
}

bool TriangleMesh::AddEdge(int a, int b) {
    const int count = GetVertexCount();
    if (!IsVertexIndex(a, count) || !IsVertexIndex(b, count)) {
        return false;
    }
    MeshVertex* first = GetVertex(a);
    MeshVertex* second = GetVertex(b);
    auto* edge = new MeshEdge(first, second);
    if (edges.Add(edge) < 0) {
        delete edge;
        return false;
    }
    // An edge from a vertex to itself is attached to it twice, once per end.
    first->AttachEdge(edge);
    second->AttachEdge(edge);
    return true;
}

bool TriangleMesh::AddTriangle(int a, int b, int c) {
    const int count = GetVertexCount();
    if (!IsVertexIndex(a, count) || !IsVertexIndex(b, count) || !IsVertexIndex(c, count)) {
        return false;
    }
    MeshVertex* va = GetVertex(a);
    MeshVertex* vb = GetVertex(b);
    MeshVertex* vc = GetVertex(c);
    auto* triangle = new MeshTriangle(va, vb, vc);
    if (triangles.Add(triangle) < 0) {
        delete triangle;
        return false;
    }
    va->AttachTriangle(triangle);
    vb->AttachTriangle(triangle);
    vc->AttachTriangle(triangle);
    return true;
}

void TriangleMesh::ComputeVertexNormals() {
    for (int i = 0; i < GetVertexCount(); ++i) {
        GetVertex(i)->ComputeNormal();
    }
}
