/*
 * Maps an ExportFormat to what it needs and to the writer that produces it. HasDataToExport
 * decides from the pointers in an ExportSource whether a format has enough to work on, and
 * WriteExport repeats that test before it dereferences them. Nothing is kept between calls.
 */
#include "document/Export.h"

#include "document/DocumentData.h"
#include "document/TextListWriters.h"
#include "document/VrmlWriter.h"
#include "document/formats/ExportedScan.h"
#include "document/formats/GltfWriter.h"
#include "document/formats/ObjWriter.h"
#include "document/formats/PlyWriter.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

// Copies the pointers, not the points, triangles or pixels, so the source must not be used after
// the document frees, reloads or swaps its data.
ExportSource::ExportSource(const DocumentData& data)
    : cloud(data.m_pCloud),
      mesh(data.m_pMesh),
      centroid(data.m_firstCloudCentroid),
      textureBits(data.m_pTextureBits),
      imageCols(data.m_nImageCols),
      imageRows(data.m_nImageRows) {}

bool HasDataToExport(ExportFormat format, const ExportSource& source) {
    const bool hasPoints = source.cloud != nullptr && source.cloud->GetCount() > 0;
    const bool hasTriangles = source.mesh != nullptr && source.mesh->GetTriangleCount() > 0;
    switch (format) {
        case ExportFormat::Vrml:
            // The VRML writer takes the cloud by reference as well, hence the extra null test;
            // triangles alone do not suffice.
            return hasTriangles && source.cloud != nullptr;
        case ExportFormat::RhinoPoints:
        case ExportFormat::Ply:
        case ExportFormat::PlyAscii:
        case ExportFormat::Obj:
        case ExportFormat::Gltf:
            return hasPoints;
        case ExportFormat::RhinoFaces:
        case ExportFormat::RawTriangles:
            return hasTriangles;
    }
    // Reached only by a value that matches no enumerator, as every case above returns.
    return false;
}

bool ExportUsesMaterial(ExportFormat format) {
    switch (format) {
        case ExportFormat::Vrml:
            return true;
        case ExportFormat::RhinoPoints:
        case ExportFormat::RhinoFaces:
        case ExportFormat::RawTriangles:
        case ExportFormat::Ply:
        case ExportFormat::PlyAscii:
        case ExportFormat::Obj:
        case ExportFormat::Gltf:
            return false;
    }
    return false;
}

bool ExportWritesCompanions(ExportFormat format) {
    return format == ExportFormat::Obj;
}

void WriteExport(ExportFormat format, ExportWriter& out, const ExportSource& source,
                 const Material& material) {
    // The dereferences below rely on this test: a format that passes has a non-null cloud or mesh
    // wherever its case uses one.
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
        case ExportFormat::Ply:
            // The whole-scan formats pass the test with points alone, so the mesh may still be
            // null and the source is handed over whole.
            WritePly(out, CollectExportedScan(source), PlyEncoding::BinaryLittleEndian);
            break;
        case ExportFormat::PlyAscii:
            WritePly(out, CollectExportedScan(source), PlyEncoding::Ascii);
            break;
        case ExportFormat::Obj:
            // RunExportSequence sends OBJ to WriteObjFiles instead, so this case serves direct
            // callers of WriteExport.
            WriteObj(out, CollectExportedScan(source), {});
            break;
        case ExportFormat::Gltf:
            WriteGlb(out, CollectExportedScan(source));
            break;
    }
}
