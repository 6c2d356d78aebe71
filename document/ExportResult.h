#pragma once

#include <string>

#include "document/MessageTexts.h"
#include "files/FileFailure.h"

// How an export ended, for the message the user sees.
enum class ExportResult {
    Written,          // the whole file is in place
    Cancelled,        // the user chose no file; nothing was touched, nothing to say
    NothingToExport,  // "No data to export"; no file was touched
    CouldNotOpen,     // "Could not open file"; nothing was written
    WriteFailed,      // "Could not write file"; the target is as it was before
};

// The message to show for a result, or null for Written and Cancelled.
const char* GetExportMessage(ExportResult result);
// Which file of an export failed, and why; set with CouldNotOpen and
// WriteFailed.
struct ExportFailure {
    std::string path;
    FileFailure reason;
};

// The whole message, with the file and the reason after the fixed text:
// "Could not open file /x/y.wrl: Permission denied (write-protected)". Empty
// for Written and Cancelled; "No data to export" names no file, as none was
// written.
std::string DescribeExportResult(ExportResult result, const ExportFailure& failure);
