/*
 * Exports the document's scan in one of four formats. ExportScanToFile collects the data into an
 * ExportedScan, creates the output file, lets the format's writer fill it and commits it last. OBJ
 * takes its own path through ExportFiles, because it may need three files created before any is
 * written. Every failure is returned as an ExportResult.
 */
#include "document/formats/ScanExport.h"

#include <memory>
#include <vector>

#include "document/ExportFile.h"
#include "document/formats/ExportedScan.h"
#include "document/formats/GltfWriter.h"
#include "document/formats/ObjWriter.h"
#include "document/formats/PlyWriter.h"
#include "document/formats/PngEncoder.h"

namespace {

// The files of one export, made together and put in place together.
class ExportFiles {
  public:
    // False when any of them cannot be made; none is kept then.
    bool Create(const std::vector<std::string>& paths) {
        for (const std::string& path : paths) {
            files.push_back(std::make_unique<ExportFile>());
            if (!files.back()->Create(path)) {
                // Also destroys the files already created for earlier paths.
                files.clear();
                return false;
            }
        }
        return true;
    }

    // The index is the place in the list given to Create; ExportObj has 0 for the .obj, 1 for the
    // .mtl and 2 for the .png.
    ExportWriter& Writer(std::size_t i) { return files[i]->GetWriter(); }

    // The companions first, the file the user named last, so that the named
    // file never stands without what it refers to.
    bool Commit() {
        bool committed = true;
        // The test comes before the decrement, so the unsigned index stops cleanly at 0: three
        // files go 2, 1, 0.
        for (std::size_t i = files.size(); i-- > 0;) {
            committed = files[i]->Commit() && committed;
        }
        return committed;
    }

  private:
    std::vector<std::unique_ptr<ExportFile>> files;
};

ExportResult ExportObj(const ExportedScan& scan, const std::string& path) {
    // A picture is of use only when points have coordinates into it; without both, the .obj is
    // written alone and names no material library.
    const bool withPicture = scan.hasTexCoords && !scan.picture.Empty();
    std::vector<std::string> paths = {path};
    if (withPicture) {
        paths.push_back(SiblingPath(path, "mtl"));
        paths.push_back(SiblingPath(path, "png"));
    }
    ExportFiles files;
    if (!files.Create(paths)) {
        return ExportResult::CouldNotOpen;
    }
    if (withPicture) {
        WriteObj(files.Writer(0), scan, FileNamePart(paths[1]));
        WriteMtl(files.Writer(1), FileNamePart(paths[2]));
        if (!WritePngPicture(files.Writer(2), scan.picture)) {
            // Returns before Commit is called on any of the three files.
            return ExportResult::WriteFailed;
        }
    } else {
        WriteObj(files.Writer(0), scan, {});
    }
    return files.Commit() ? ExportResult::Written : ExportResult::WriteFailed;
}

}  // namespace

ExportResult ExportScanToFile(ScanFormat format, const DocumentData& data,
                              const std::string& path) {
    // Asked first, so that an empty scan creates no file.
    if (!HasScanToExport(data)) {
        return ExportResult::NothingToExport;
    }
    const ExportedScan scan = CollectExportedScan(data);
    // Must branch off before the single file below is created, as ExportObj creates its own file
    // for the same path.
    if (format == ScanFormat::Obj) {
        return ExportObj(scan, path);
    }
    ExportFile file;
    if (!file.Create(path)) {
        return ExportResult::CouldNotOpen;
    }
    // Only WriteGlb reports a result of its own; WritePly returns nothing, so the outcome of its
    // writes has to come from Commit.
    bool encoded = true;
    switch (format) {
        case ScanFormat::Ply:
            WritePly(file.GetWriter(), scan, PlyEncoding::BinaryLittleEndian);
            break;
        case ScanFormat::PlyAscii:
            WritePly(file.GetWriter(), scan, PlyEncoding::Ascii);
            break;
        case ScanFormat::Gltf:
            encoded = WriteGlb(file.GetWriter(), scan);
            break;
        // Already handled above; listed so that the switch names every ScanFormat.
        case ScanFormat::Obj:
            break;
    }
    if (!encoded) {
        return ExportResult::WriteFailed;
    }
    return file.Commit() ? ExportResult::Written : ExportResult::WriteFailed;
}
