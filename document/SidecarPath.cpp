/*
 * Derives a sidecar's path by cutting the end off the point file's path and appending the suffix.
 */
#include "document/SidecarPath.h"

std::string SidecarPath(const std::string& pointFilePath, std::string_view suffix) {
    constexpr std::size_t kReplaced = 3;
    // Without this check the unsigned subtraction below would wrap around for a shorter path.
    if (pointFilePath.size() < kReplaced) {
        return {};
    }
    std::string path = pointFilePath.substr(0, pointFilePath.size() - kReplaced);
    path += suffix;
    return path;
}
