#include "document/formats/ObjFiles.h"

#include "document/ExportSequence.h"
#include "document/formats/ExportedScan.h"
#include "document/formats/ObjWriter.h"
#include "document/formats/PngEncoder.h"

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
    WriteObj(files.GetWriter(), scan, FileNamePart(materialPath));
    WriteMtl(*material, FileNamePart(picturePath));
    WritePngPicture(*picture, scan.picture);
}
