#pragma once

#include <string>
#include <string_view>

#include "document/ExportResult.h"

// Writes bytes made in memory (an alignment matrix, the PNG of File > Save
// Picture) to path through the safe export file: an existing file is
// replaced only once every byte is written. On failure, failure (when given)
// says which file and why.
ExportResult SaveFileBytes(const std::string& path, std::string_view bytes,
                           ExportFailure* failure = nullptr);
