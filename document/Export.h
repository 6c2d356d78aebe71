#pragma once

#include "document/ExportMaterial.h"
#include "document/ExportWriter.h"
#include "geometry/Vector3.h"

class DocumentData;
class PointCloud;
class TriangleMesh;

// The formats the scan can be exported to. A new format is a value here, a case
// in each function below (the compiler names every switch that misses it), its
// writer, and the ways to ask for it: a File > Export item with its file-dialog
// choice in the viewer, an option in the batch command. The sequence around the
// writer (ExportSequence) is the same for all.
enum class ExportFormat {
    Vrml,          // VRML 2.0 world (.wrl)
    RhinoPoints,   // Rhino command list of the points (.txt)
    RhinoFaces,    // Rhino command list of the triangles as faces (.txt)
    RawTriangles,  // plain list of triangles (.raw)
    Ply,           // the whole scan as binary little-endian PLY (.ply)
    PlyAscii,      // the same as text PLY (.ply)
    Obj,           // Wavefront OBJ (.obj) with its .mtl and the picture as .png beside it
    Gltf,          // binary glTF 2.0 (.glb), the picture inside
};

// What the exports read: the first cloud and the mesh over it, either of which
// may be null. A view of the document's data, made where it is used.
struct ExportSource {
    ExportSource(const PointCloud* cloud, const TriangleMesh* mesh) : cloud(cloud), mesh(mesh) {}
    // Implicit, as a view of what the document holds.
    ExportSource(const DocumentData& data);

    const PointCloud* cloud;
    const TriangleMesh* mesh;
    // What the exports of the whole scan also need: the centroid the Open
    // took away, so that they write the file's coordinates, and the texture
    // buffer with the picture's size (null and 0 without a picture).
    Vector3 centroid;
    const unsigned char* textureBits = nullptr;
    int imageCols = 0;
    int imageRows = 0;
};

// Whether there is anything to write: a cloud with at least one point for the
// Rhino points and the exports of the whole scan (PLY, OBJ, glTF); a mesh with at least one
// triangle (and, for VRML, its cloud) for the others. Asked before the save dialog; false means "No
// data to export".
bool HasDataToExport(ExportFormat format, const ExportSource& source);

// Whether the format carries a material, which the viewer asks for in the
// Material dialog and the batch command takes from its options: VRML alone.
bool ExportUsesMaterial(ExportFormat format);

// Whether the format writes files beside the chosen one (OBJ: its material
// library and picture); the sequence then hands it all its files
// (WriteExportFiles) instead of one writer.
bool ExportWritesCompanions(ExportFormat format);

// Writes the format's bytes; only when HasDataToExport. The material is used
// only where ExportUsesMaterial. For a format with companions this writes the
// chosen file alone, naming none.
void WriteExport(ExportFormat format, ExportWriter& out, const ExportSource& source,
                 const Material& material);
