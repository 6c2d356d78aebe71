#pragma once

#include <cstdint>
#include <vector>

#include "document/Export.h"
#include "document/formats/FilledVector.h"
#include "geometry/Vector3.h"

// The camera picture as the exports write it: the part of the image the
// texture buffer holds, in its own size (at most TEXTURE_SIZE a side), red,
// green and blue bytes, top row first.
struct ExportedPicture {
    int cols = 0;
    int rows = 0;
    std::vector<std::uint8_t> rgb;

    bool Empty() const { return cols <= 0 || rows <= 0; }
};

// One scan laid out as the PLY, OBJ and glTF writers need it: flat arrays of
// one entry per point, in point order, so that vertex i of every file is point
// i of the scan and the .edg/.trg indices keep their meaning.
//
// Decisions that every writer shares are made here once:
//   - positions are kept as the viewer holds them, centred, with the centroid
//     the Open subtracted: a writer of file coordinates adds it back
//     (FilePosition), one that places the centroid itself keeps them;
//   - colours are the file's 0 to 255 values; a point without colour among
//     coloured ones is white, as in the VRML export;
//   - normals are the mesh's vertex normals, (1, 0, 0) for a vertex in no
//     triangle (the rule for a normal that cannot be computed);
//   - texture coordinates are the camera pixel over the picture's size, u
//     across from the left, v down from the top (row 0 is the image's top
//     row, as in the texture buffer); without a picture, over TEXTURE_SIZE,
//     as the viewer maps them. A point without a pixel gets (0, 0).
struct ExportedScan {
    int pointCount = 0;
    Vector3 centroid;
    FilledVector<double> centeredPositions;  // x, y, z per point, as drawn

    bool hasColors = false;
    FilledVector<std::uint8_t> colors;  // red, green, blue per point

    // Present when the mesh has triangles.
    bool hasNormals = false;
    FilledVector<float> normals;  // x, y, z per point

    // Present when any point has a camera pixel.
    bool hasTexCoords = false;
    FilledVector<float> texCoords;  // u, v per point

    FilledVector<std::int32_t> triangles;  // three point indices each, in mesh order
    FilledVector<std::int32_t> edges;      // two point indices each, in mesh order

    ExportedPicture picture;

    // Point i in the scan's file coordinates.
    void FilePosition(int i, double (&xyz)[3]) const {
        const double* p = &centeredPositions[std::size_t(i) * 3];
        xyz[0] = p[0] + centroid.x;
        xyz[1] = p[1] + centroid.y;
        xyz[2] = p[2] + centroid.z;
    }
    // All of them, x, y, z per point.
    std::vector<double> FilePositions() const;

    int TriangleCount() const { return static_cast<int>(triangles.size() / 3); }
    int EdgeCount() const { return static_cast<int>(edges.size() / 2); }
};

// Everything the writers need, copied out of the document's data; empty
// without points.
ExportedScan CollectExportedScan(const ExportSource& source);
