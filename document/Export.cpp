#include "document/Export.h"

#include <cerrno>
#include <new>

#include "document/DocumentData.h"
#include "document/ExportFile.h"
#include "document/RawTrianglesWriter.h"
#include "document/RhinoFacesWriter.h"
#include "document/RhinoPointsWriter.h"
#include "document/VrmlWriter.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

bool HasDataToExport(ExportFormat format, const PointCloud* cloud, const TriangleMesh* mesh) {
    const bool hasTriangles = mesh != nullptr && mesh->GetTriangleCount() > 0;
    switch (format) {
        case ExportFormat::Vrml:
            return hasTriangles && cloud != nullptr;
        case ExportFormat::RhinoPoints:
            return cloud != nullptr && cloud->GetCount() > 0;
        case ExportFormat::RhinoFaces:
        case ExportFormat::RawTriangles:
            return hasTriangles;
    }
    return false;
}

void WriteExport(ExportFormat format, ExportWriter& out, const PointCloud* cloud,
                 const TriangleMesh* mesh, const Material& material) {
    if (!HasDataToExport(format, cloud, mesh)) {
        return;
    }
    switch (format) {
        case ExportFormat::Vrml:
            WriteVrml(out, *cloud, *mesh, material);
            break;
        case ExportFormat::RhinoPoints:
            WriteRhinoPoints(out, *cloud);
            break;
        case ExportFormat::RhinoFaces:
            WriteRhinoFaces(out, *mesh);
            break;
        case ExportFormat::RawTriangles:
            WriteRawTriangles(out, *mesh);
            break;
    }
}

ExportResult ExportToFile(ExportFormat format, const PointCloud* cloud, const TriangleMesh* mesh,
                          const std::string& path, const Material& material, FileFailure* failure) {
    if (!HasDataToExport(format, cloud, mesh)) {
        return ExportResult::NothingToExport;
    }
    ExportFile file;
    const auto fail = [&](ExportResult result, const FileFailure& why) {
        if (failure != nullptr) {
            *failure = why;
        }
        return result;
    };
    try {
        if (!file.Create(path)) {
            return fail(ExportResult::CouldNotOpen, file.GetFailure());
        }
        WriteExport(format, file.GetWriter(), cloud, mesh, material);
    } catch (const std::bad_alloc&) {
        // The writer's buffer or a format's own tables found no memory: the
        // file is dropped and the target stays as it was.
        file.Discard();
        return fail(ExportResult::WriteFailed, FileFailure{ENOMEM, {}});
    }
    if (!file.Commit()) {
        return fail(ExportResult::WriteFailed, file.GetFailure());
    }
    return ExportResult::Written;
}

ExportResult ExportToFile(ExportFormat format, const DocumentData& data, const std::string& path,
                          const Material& material, FileFailure* failure) {
    return ExportToFile(format, data.m_pCloud, data.m_pMesh, path, material, failure);
}
