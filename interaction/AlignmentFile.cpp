#include "interaction/AlignmentFile.h"

#include "document/ExportFile.h"
#include "interaction/AlignmentText.h"

ExportResult SaveAlignmentFile(const std::string& path, const Matrix4& matrix,
                               ExportFailure* failure) {
    ExportFile file;
    ExportResult result = ExportResult::Written;
    if (!file.Create(path)) {
        result = ExportResult::CouldNotOpen;
    } else {
        file.GetWriter().Text(FormatAlignmentMatrix(matrix));
        if (!file.Commit()) {
            result = ExportResult::WriteFailed;
        }
    }
    if (result != ExportResult::Written && failure != nullptr) {
        *failure = {path, file.GetFailure()};
    }
    return result;
}
