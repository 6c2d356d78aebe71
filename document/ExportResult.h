#pragma once

#include <string>

#include "files/FileFailure.h"

// How an export ended, for the message the user sees.
enum class ExportResult {
    Written,          // the whole file is in place
    NothingToExport,  // "No data to export"; no file was touched
    CouldNotOpen,     // "Could not open file"; nothing was written
    WriteFailed,      // "Could not write file"; the target is as it was before
};

constexpr const char* kNoDataToExportMessage = "No data to export";
constexpr const char* kCouldNotOpenFileMessage = "Could not open file";
constexpr const char* kCouldNotWriteFileMessage = "Could not write file";

// The message to show for a result, or null for Written.
const char* GetExportMessage(ExportResult result);
// The whole message, with the file and the reason after the fixed text:
// "Could not open file /x/y.wrl: Permission denied (write-protected)". Empty
// for Written; "No data to export" names no file, as no file was chosen.
std::string DescribeExportResult(ExportResult result, const std::string& path,
                                 const FileFailure& failure);
