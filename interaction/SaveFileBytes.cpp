/*
 * Creates, fills and commits one export file, and reports which of the two checked steps failed.
 */
#include "interaction/SaveFileBytes.h"

#include "document/ExportFile.h"

ExportResult SaveFileBytes(const std::string& path, std::string_view bytes,
                           ExportFailure* failure) {
    ExportFile file;
    ExportResult result = ExportResult::Written;
    if (!file.Create(path)) {
        result = ExportResult::CouldNotOpen;
    } else {
        file.GetWriter().Text(bytes);
        if (!file.Commit()) {
            result = ExportResult::WriteFailed;
        }
    }
    // On success failure keeps its old contents, so look at the result first.
    if (result != ExportResult::Written && failure != nullptr) {
        *failure = {path, file.GetFailure()};
    }
    return result;
}
