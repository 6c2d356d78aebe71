#pragma once

#include "document/ExportWriter.h"

struct ExportedScan;

// The scan as one binary glTF 2.0 file (.glb): a node placed at the scan's
// centroid holding a mesh of the centred points, so that the scene shows the
// file coordinates while the vertex positions keep float precision near the
// origin (a float holds a large coordinate only to a few digits).
//
// Vertex attributes, one entry per point: POSITION, NORMAL where the mesh has
// triangles, COLOR_0 as normalised unsigned bytes (the file's 0 to 255 values
// exactly, alpha 255), TEXCOORD_0 where points have a camera pixel (glTF's
// origin is the picture's top-left corner, as the texture buffer's). The
// triangles are a TRIANGLES primitive with a material that maps the picture,
// embedded as PNG, as the viewer does (unlit, nearest texel, both sides); the
// edges a LINES primitive; a scan without triangles is a POINTS primitive.
//
// False when the library refused the model.
bool WriteGlb(ExportWriter& out, const ExportedScan& scan);
