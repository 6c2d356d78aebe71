#pragma once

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
