#include "document/Export.h"

#include "document/DocumentData.h"
#include "document/TextListWriters.h"
#include "document/VrmlWriter.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

ExportSource::ExportSource(const DocumentData& data) : cloud(data.m_pCloud), mesh(data.m_pMesh) {}

bool HasDataToExport(ExportFormat format, const ExportSource& source) {
    const bool hasPoints = source.cloud != nullptr && source.cloud->GetCount() > 0;
    const bool hasTriangles = source.mesh != nullptr && source.mesh->GetTriangleCount() > 0;
    switch (format) {
        case ExportFormat::Vrml:
            return hasTriangles && source.cloud != nullptr;
        case ExportFormat::RhinoPoints:
            return hasPoints;
        case ExportFormat::RhinoFaces:
        case ExportFormat::RawTriangles:
            return hasTriangles;
    }
    return false;
}

bool ExportUsesMaterial(ExportFormat format) {
    switch (format) {
        case ExportFormat::Vrml:
            return true;
        case ExportFormat::RhinoPoints:
        case ExportFormat::RhinoFaces:
        case ExportFormat::RawTriangles:
            return false;
    }
    return false;
}

void WriteExport(ExportFormat format, ExportWriter& out, const ExportSource& source,
                 const Material& material) {
    if (!HasDataToExport(format, source)) {
        return;
    }
    switch (format) {
        case ExportFormat::Vrml:
            WriteVrml(out, *source.cloud, *source.mesh, material);
            break;
        case ExportFormat::RhinoPoints:
            WriteRhinoPoints(out, *source.cloud);
            break;
        case ExportFormat::RhinoFaces:
            WriteRhinoFaces(out, *source.mesh);
            break;
        case ExportFormat::RawTriangles:
            WriteRawTriangles(out, *source.mesh);
            break;
    }
}
