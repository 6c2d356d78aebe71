#pragma once

#include <string>

// path made absolute against the current folder, with "." and ".." steps and
// doubled slashes taken out by their spelling alone (no links are followed),
// as the viewer's toolkit spells the path of a scan named on its command
// line. Sidecar names are formed from the end of this path, so every
// spelling of one file ("a.pts", "./a.pts", its absolute path) finds the same
// sidecars. Gives path unchanged when the current folder cannot be told.
std::string AbsolutePath(const std::string& path);
