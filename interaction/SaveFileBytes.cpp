#include "interaction/SaveFileBytes.h"

#include "document/ExportFile.h"

ExportResult SaveFileBytes(const std::string& path, std::string_view bytes) {
    ExportFile file;
    if (!file.Create(path)) {
        return ExportResult::CouldNotOpen;
    }
    file.GetWriter().Text(bytes);
    return file.Commit() ? ExportResult::Written : ExportResult::WriteFailed;
}
