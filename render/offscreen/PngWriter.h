#pragma once

#include <string>

#include "render/offscreen/RgbaImage.h"

// Writes the picture as an 8-bit RGB PNG file through the program's safe
// writer (SafeFile); alpha is dropped, since the viewer's window has no alpha
// channel either and a snapshot should look like it. False, with error
// holding the message to show ("Could not open file PATH: reason" or "Could
// not write file PATH: reason"), when the file cannot be written: an existing
// file is then as it was, and nothing is left beside it.
bool WritePng(const std::string& path, const RgbaImage& image, std::string& error);
