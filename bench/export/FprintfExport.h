#pragma once

#include <cstdio>

#include "document/ExportMaterial.h"

class PointCloud;
class TriangleMesh;

// The exports written the plain way, one fprintf per piece, as the baseline
// the buffered writers are measured against. The same bytes in the "C"
// locale.
void FprintfVrml(std::FILE* file, const PointCloud& cloud, const TriangleMesh& mesh,
                 const Material& material);
void FprintfRawTriangles(std::FILE* file, const TriangleMesh& mesh);
