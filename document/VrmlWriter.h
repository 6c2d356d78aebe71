#pragma once

#include "document/ExportMaterial.h"
#include "document/ExportWriter.h"

class PointCloud;
class TriangleMesh;

// One VRML 2.0 world: an indexed face set of the mesh's triangles over the
// cloud's points, with the points' colours, the vertex normals and the
// material. The mesh must stand on the cloud (vertex i on point i).
//
// A point without colour is written white, and a vertex in no triangle, which
// has no normal, gets (1, 0, 0), so that all three lists stay as long as the
// cloud.
void WriteVrml(ExportWriter& out, const PointCloud& cloud, const TriangleMesh& mesh,
               const Material& material);
