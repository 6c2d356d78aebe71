#pragma once

#include "document/MessageTexts.h"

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
