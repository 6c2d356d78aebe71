#include "document/formats/ObjFiles.h"

#include "document/ExportSequence.h"
#include "document/formats/ExportedScan.h"
#include "document/formats/ObjWriter.h"
#include "document/formats/PngEncoder.h"
#include "geometry/ParallelWork.h"

void WriteObjFiles(ExportFiles& files, const ExportSource& source) {
    const ExportedScan scan = CollectExportedScan(source);
    if (!scan.hasTexCoords || scan.picture.Empty()) {
        WriteObj(files.GetWriter(), scan, {});
        return;
    }
    const std::string materialPath = SiblingPath(files.GetPath(), "mtl");
    const std::string picturePath = SiblingPath(files.GetPath(), "png");
    ExportWriter* material = files.AddCompanion(materialPath);
    ExportWriter* picture = material != nullptr ? files.AddCompanion(picturePath) : nullptr;
    if (picture == nullptr) {
        return;
    }
    WriteMtl(*material, FileNamePart(picturePath));
    // The picture is encoded on one thread while the OBJ is formatted on the
    // others: each file has its own writer, used by one thread only.
    RunPieces(2, [&](std::size_t piece) {
        if (piece == 0) {
            WritePngPicture(*picture, scan.picture);
        } else {
            WriteObj(files.GetWriter(), scan, FileNamePart(materialPath));
        }
    });
}
