#include "interaction/AlignmentFile.h"

#include "interaction/AlignmentText.h"
#include "interaction/SaveFileBytes.h"

ExportResult SaveAlignmentFile(const std::string& path, const Matrix4& matrix) {
    return SaveFileBytes(path, FormatAlignmentMatrix(matrix));
}
