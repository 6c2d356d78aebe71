#pragma once

#include <string>

#include "document/ExportMaterial.h"
#include "document/ExportResult.h"
#include "document/ExportWriter.h"
#include "files/FileFailure.h"

class DocumentData;
class PointCloud;
class TriangleMesh;

enum class ExportFormat {
    Vrml,          // VRML 2.0 world (.wrl)
    RhinoPoints,   // Rhino command list of the points (.txt)
    RhinoFaces,    // Rhino command list of the triangles as faces (.txt)
    RawTriangles,  // plain list of triangles (.raw)
};

// Whether there is anything to write: a cloud with at least one point for the
// Rhino points; a mesh with at least one triangle (and, for VRML, its cloud)
// for the others. Asked before the save dialog; false means "No data to
// export". Either pointer may be null.
bool HasDataToExport(ExportFormat format, const PointCloud* cloud, const TriangleMesh* mesh);

// Writes the format's bytes; only when HasDataToExport. The material is used
// by VRML alone.
void WriteExport(ExportFormat format, ExportWriter& out, const PointCloud* cloud,
                 const TriangleMesh* mesh, const Material& material);

// The whole export in one call, for callers that ask nothing in between: the
// guard, the safe file, the bytes and the commit. The viewer, which asks for
// the material after the file is made, takes the steps itself:
//
//   if (!HasDataToExport(...))    -> "No data to export"; no save dialog
//   ExportFile file;              (after the save dialog)
//   if (!file.Create(path))       -> "Could not open file"
//   ... the Material dialog ...
//   WriteExport(format, file.GetWriter(), cloud, mesh, material);
//   if (!file.Commit())           -> "Could not write file"
//
// failure, when given, tells why a CouldNotOpen or WriteFailed came about; a
// lack of memory while writing is a WriteFailed with ENOMEM, the target then
// as it was.
ExportResult ExportToFile(ExportFormat format, const PointCloud* cloud, const TriangleMesh* mesh,
                          const std::string& path, const Material& material = {},
                          FileFailure* failure = nullptr);
ExportResult ExportToFile(ExportFormat format, const DocumentData& data, const std::string& path,
                          const Material& material = {}, FileFailure* failure = nullptr);
