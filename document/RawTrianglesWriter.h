#pragma once

#include "document/ExportWriter.h"

class TriangleMesh;

// A RAW list of triangles: "Object1", then one line per triangle with x, y, z
// of its three corners in order, nine numbers apart by single spaces.
void WriteRawTriangles(ExportWriter& out, const TriangleMesh& mesh);
