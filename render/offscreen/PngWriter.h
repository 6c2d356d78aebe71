#pragma once

#include <string>

#include "render/offscreen/RgbaImage.h"

// Writes the picture as an 8-bit RGB PNG file; alpha is dropped, since the
// viewer's window has no alpha channel either and a snapshot should look like
// it. False, with error saying why and no partial file left behind, when the
// file cannot be written.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
