#pragma once

#include <string>

#include "document/ExportResult.h"

class DocumentData;

// The exports of the whole scan into the formats other tools read.
enum class ScanFormat {
    Ply,       // binary little-endian PLY (.ply)
    PlyAscii,  // text PLY (.ply)
    Obj,       // Wavefront OBJ (.obj) with its .mtl and the picture as .png beside it
    Gltf,      // binary glTF 2.0 (.glb)
};

// Guard, safe files, bytes and commit in one call. Every file (the OBJ's
// material library and picture too) goes through the safe writer: all of them
// are made before any byte is written, so a place where one cannot be made
// leaves everything as it was. "No data to export" when there is no point.
ExportResult ExportScanToFile(ScanFormat format, const DocumentData& data, const std::string& path);
