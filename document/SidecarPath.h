#pragma once

#include <string>
#include <string_view>

// The path of a sidecar file of a point file: its path with the last three
// characters replaced by suffix ("scan.pts" -> "scan.edg"; the characters are
// replaced, not the extension: "a.points" -> "a.poiedg"). Empty when the path
// is shorter than three characters: such a file has no sidecars.
std::string SidecarPath(const std::string& pointFilePath, std::string_view suffix);
