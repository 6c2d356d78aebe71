#pragma once

#include <cstdint>
#include <vector>

#include "document/ExportWriter.h"

struct ExportedPicture;

// The picture as an 8-bit RGB PNG, into the writer (so that it goes through the
// same safe file as every export) or into memory (for a PNG inside a glTF
// file). False when the encoder fails; the writer's own failures show in its
// Flush.
bool WritePngPicture(ExportWriter& out, const ExportedPicture& picture);
bool EncodePngPicture(const ExportedPicture& picture, std::vector<std::uint8_t>& png);
