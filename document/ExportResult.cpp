#include "document/ExportResult.h"

const char* GetExportMessage(ExportResult result) {
    switch (result) {
        case ExportResult::Written:
            return nullptr;
        case ExportResult::NothingToExport:
            return kNoDataToExportMessage;
        case ExportResult::CouldNotOpen:
            return kCouldNotOpenFileMessage;
        case ExportResult::WriteFailed:
            return kCouldNotWriteFileMessage;
    }
    return nullptr;
}

std::string DescribeExportResult(ExportResult result, const std::string& path,
                                 const FileFailure& failure) {
    const char* message = GetExportMessage(result);
    if (message == nullptr) {
        return {};
    }
    if (result == ExportResult::NothingToExport) {
        return message;
    }
    return DescribeFileFailure(message, path, failure);
}
