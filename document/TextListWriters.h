#pragma once

#include "document/ExportWriter.h"

class PointCloud;
class TriangleMesh;

// The plain text lists of coordinates: the two Rhino command lists, which the
// Rhino modeller runs as typed commands, and the RAW list of triangles. Each
// writes the centred coordinates with six decimals; nothing else of the scan.

// A Rhino command list that places every point of the cloud: "Points", one
// "x,y,z" line per point in cloud order, "Enter".
void WriteRhinoPoints(ExportWriter& out, const PointCloud& cloud);

// A Rhino command list that builds each triangle of the mesh as a face:
// "3DFace", the "x,y,z" lines of its three corners in order, "Enter".
void WriteRhinoFaces(ExportWriter& out, const TriangleMesh& mesh);

// A RAW list of triangles: "Object1", then one line per triangle with x, y, z
// of its three corners in order, nine numbers apart by single spaces.
void WriteRawTriangles(ExportWriter& out, const TriangleMesh& mesh);
