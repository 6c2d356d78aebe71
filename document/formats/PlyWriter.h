#pragma once

#include <string>

#include "document/ExportWriter.h"

struct ExportedScan;

enum class PlyEncoding {
    BinaryLittleEndian,
    Ascii,
};

// The PLY header for the scan, "ply" to "end_header\n". One vertex element of
// every point: x y z as double (file coordinates keep all their digits; every
// common PLY reader takes double), nx ny nz as float where the mesh has
// triangles, red green blue as uchar where points have colour, s t as float
// where points have a camera pixel (OBJ's orientation: t grows upwards, so t =
// 1 - row / rows); then the triangles as a face element (vertex_indices, a uchar
// count and int indices) and the edges as an edge element (vertex1 vertex2),
// each only when there are any.
std::string PlyHeaderText(const ExportedScan& scan, PlyEncoding encoding);

// The whole file: header and elements, in point, triangle and edge order.
void WritePly(ExportWriter& out, const ExportedScan& scan, PlyEncoding encoding);
