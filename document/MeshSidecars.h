#pragma once

#include <functional>
#include <string>

#include "geometry/TriangleMesh.h"

// Told the fraction of a sidecar file read so far (0 to 1); gives false to stop.
using SidecarProgress = std::function<bool(double fraction)>;

// Adds one edge per used line of the edge file at path (two indices a line,
// see IndexFileReader), in file order, then compacts the mesh's edge list. A
// file that does not open adds nothing. False only when progress asked to stop.
bool ReadEdgeSidecar(const std::string& path, TriangleMesh& mesh,
                     const SidecarProgress& progress = {});

// The same for the triangle file: three indices a line, corners in the order
// given, which fixes the direction of the face normal.
bool ReadTriangleSidecar(const std::string& path, TriangleMesh& mesh,
                         const SidecarProgress& progress = {});
