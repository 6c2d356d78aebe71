/*
 * Builds the user's text for a file error from the system's error string, an optional detail and
 * the path.
 */
#include "files/FileFailure.h"

#include <cstring>

std::string FileFailure::Reason() const {
    std::string reason = std::strerror(errorNumber);
    if (!detail.empty()) {
        reason += " (" + detail + ")";
    }
    return reason;
}

std::string DescribeFileFailure(std::string_view headline, const std::string& path,
                                const FileFailure& failure) {
    std::string text(headline);
    text += " " + path;
    // Without an error number the text ends after the path.
    if (failure.Failed()) {
        text += ": " + failure.Reason();
    }
    return text;
}
