#include "geometry/MeshVertex.h"

#include "geometry/MeshTriangle.h"
#include "geometry/NormalVector.h"

MeshVertex::~MeshVertex() {
    delete normal;
}

void MeshVertex::ComputeNormal() {
    const int triangleCount = GetTriangleCount();
    if (triangleCount == 0) {
        return;
    }
    // Face normals are unit vectors, so the plain sum weighs every listing alike
    // (not by area); a triangle listed twice counts twice.
    double sumX = 0.0;
    double sumY = 0.0;
    double sumZ = 0.0;
    for (int i = 0; i < triangleCount; ++i) {
        const NormalVector* face = GetTriangle(i)->GetNormal();
        sumX += face->GetX();
        sumY += face->GetY();
        sumZ += face->GetZ();
    }
    delete normal;
    normal = new NormalVector(sumX, sumY, sumZ);
    normal->Normalize();
}
