/*
 * Saves and loads an alignment matrix as a small text file, leaving the text form to
 * FormatAlignmentMatrix and ParseAlignmentMatrix. Loading rules out a failed open, a failed read
 * and an oversized file before it parses anything.
 */
#include "interaction/AlignmentFile.h"

#include <fstream>

#include "document/MessageTexts.h"
#include "interaction/AlignmentText.h"
#include "interaction/SaveFileBytes.h"

ExportResult SaveAlignmentFile(const std::string& path, const Matrix4& matrix,
                               ExportFailure* failure) {
    return SaveFileBytes(path, FormatAlignmentMatrix(matrix), failure);
}

namespace {

// Far more than four lines of sixteen numbers; a larger file is not ours.
constexpr std::size_t kMaxAlignmentFileBytes = 64 * 1024;

}  // namespace

bool LoadAlignmentFile(const std::string& path, Matrix4& matrix, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = kCouldNotOpenFileMessage;
        return false;
    }
    // One byte more than the limit is requested: 65536 bytes pass, and a longer file shows itself
    // without being read whole.
    std::string text(kMaxAlignmentFileBytes + 1, '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // A short file sets the end and fail bits but not bad, so it passes.
    if (file.bad()) {
        error = kCouldNotOpenFileMessage;
        return false;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxAlignmentFileBytes) {
        error = "is too large for an alignment matrix";
        return false;
    }
    return ParseAlignmentMatrix(text, matrix, error);
}
