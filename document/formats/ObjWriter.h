#pragma once

#include <string>
#include <string_view>

#include "document/ExportWriter.h"

struct ExportedScan;

// A Wavefront OBJ file of the scan: "v x y z" per point in file coordinates
// (shortest text that reads back exactly), followed by "r g b" (0 to 1) where
// points have colour, "vt u v" per point where points
// have a camera pixel (v = 1 - row / rows: OBJ's origin is the picture's
// bottom-left corner), "vn" per point where the mesh has triangles, then
// the triangles as "f v/vt/vn" (1-based, one index for all three since every
// list has one entry per point) in object "scan", and the edges as "l a b" in
// object "edges". With a material library name, "mtllib NAME" comes first and
// the triangles use its material "scan".
void WriteObj(ExportWriter& out, const ExportedScan& scan, std::string_view materialLibrary);

// The material library beside it: one material "scan" whose diffuse map is the
// picture file (a name beside the library), lit as the viewer lights it.
void WriteMtl(ExportWriter& out, std::string_view pictureFile);

// The names of the files beside an OBJ target: "scan.obj" gives "scan.mtl" and
// "scan.png" (the part after the last dot replaced, or appended when the name
// has none).
std::string SiblingPath(const std::string& objPath, std::string_view extension);
// The last path component, as an OBJ or MTL file names its neighbours.
std::string_view FileNamePart(std::string_view path);
