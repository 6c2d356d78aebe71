#pragma once

#include <string>

#include "document/ExportResult.h"
#include "interaction/Matrix4.h"

// Writes the alignment matrix file (FormatAlignmentMatrix) at path, replacing
// a file there only once every byte is written: a failed save leaves the
// user's old file as it was. Gives CouldNotOpen or WriteFailed for the
// message to show, with failure (when given) saying why; never
// NothingToExport.
ExportResult SaveAlignmentFile(const std::string& path, const Matrix4& matrix,
                               ExportFailure* failure = nullptr);

// Reads an alignment matrix file (ParseAlignmentMatrix). False, with error
// saying why (the "could not open" message, or what is wrong with the text),
// otherwise.
bool LoadAlignmentFile(const std::string& path, Matrix4& matrix, std::string& error);
