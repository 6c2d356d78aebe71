#pragma once

#include <string>

#include "document/formats/PlyReader.h"

class PointCloud;
class TriangleMesh;

// A PLY file read into the structures a point file makes, so that every view
// and export treats both alike: coloured vertices become colour points (their
// intensities on the point file's scale), the others plain points, in file
// order. A PLY file has no camera pixels and no picture.

// Replaces the cloud's points with the file's vertices. When the file cannot
// be opened (errno tells why) or is not a PLY file we can read (error tells
// why), the cloud is empty. The faces and edges stay in scan for AddPlyMesh.
PlyReadResult ReadPlyCloud(const std::string& path, PointCloud& cloud, PlyScan& scan,
                           std::string& error);

// Adds the file's edges, then its triangles, to a mesh built over the cloud
// (vertex i on point i), through the mesh's own checks: an index out of range
// adds nothing, as a .edg or .trg line would. Compacts both lists.
void AddPlyMesh(const PlyScan& scan, TriangleMesh& mesh);
