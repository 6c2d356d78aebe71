#pragma once

#include "geometry/Vector3.h"

class PointCloud;
class TriangleMesh;

// One scan handed to the aligner: the points of a cloud, moved by offset (a
// centred cloud plus its centroid gives the file's coordinates), and the mesh
// whose vertex i stands on point i, whose vertex normals are then used where
// it has them. The aligner only reads them.
struct AlignmentScan {
    explicit AlignmentScan(const PointCloud* cloud, const Vector3& offset = Vector3(),
                           const TriangleMesh* mesh = nullptr)
        : cloud(cloud), offset(offset), mesh(mesh) {}

    const PointCloud* cloud = nullptr;
    Vector3 offset;
    const TriangleMesh* mesh = nullptr;
};
