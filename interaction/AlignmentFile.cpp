#include "interaction/AlignmentFile.h"

#include "document/ExportFile.h"
#include "interaction/AlignmentText.h"

ExportResult SaveAlignmentFile(const std::string& path, const Matrix4& matrix) {
    ExportFile file;
    if (!file.Create(path)) {
        return ExportResult::CouldNotOpen;
    }
    file.GetWriter().Text(FormatAlignmentMatrix(matrix));
    return file.Commit() ? ExportResult::Written : ExportResult::WriteFailed;
}
