/*
 * Turns the outcome of an export into text for the user, adding the path and reason to the fixed
 * phrase when a file failed.
 */
#include "document/ExportResult.h"

const char* GetExportMessage(ExportResult result) {
    switch (result) {
        case ExportResult::Written:
        case ExportResult::Cancelled:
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

std::string DescribeExportResult(ExportResult result, const ExportFailure& failure) {
    const char* message = GetExportMessage(result);
    // Leaving here for a null message also keeps it from being converted to a std::string below.
    if (message == nullptr) {
        return {};
    }
    if (result == ExportResult::NothingToExport) {
        return message;
    }
    return DescribeFileFailure(message, failure.path, failure.reason);
}
