/*
 * Attaches the three vertices in order, then builds a heap-allocated unit normal from their
 * points, deleted with the triangle.
 */
#include "geometry/MeshTriangle.h"

#include "geometry/MeshVertex.h"
#include "geometry/NormalVector.h"

MeshTriangle::MeshTriangle(MeshVertex* a, MeshVertex* b, MeshVertex* c) : normal(nullptr) {
    AttachVertex(a);
    AttachVertex(b);
    AttachVertex(c);
    normal = new NormalVector(*a->GetPoint(), *b->GetPoint(), *c->GetPoint());
    normal->Normalize();
}

MeshTriangle::~MeshTriangle() {
    delete normal;
}
