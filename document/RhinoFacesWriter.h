#pragma once

#include "document/ExportWriter.h"

class TriangleMesh;

// A Rhino command list that builds each triangle of the mesh as a face:
// "3DFace", the "x,y,z" lines of its three corners in order, "Enter".
void WriteRhinoFaces(ExportWriter& out, const TriangleMesh& mesh);
