#pragma once

#include <string>
#include <string_view>

#include "document/ExportResult.h"

// Writes bytes made in memory (an alignment matrix, the PNG of File > Save
// Picture) to path through the safe export file: a file there is replaced
// only once every byte is written. Gives CouldNotOpen or WriteFailed for the
// message to show, with failure (when given) saying why.
ExportResult SaveFileBytes(const std::string& path, std::string_view bytes,
                           ExportFailure* failure = nullptr);
