#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "document/ExportWriter.h"

struct ExportedPicture;

// Pixels for an 8-bit RGB PNG: rows of cols pixels of bytesPerPixel bytes,
// red, green and blue first; a fourth byte (alpha) is left out of the file.
struct PngPixels {
    int cols = 0;
    int rows = 0;
    int bytesPerPixel = 3;  // 3 (RGB) or 4 (RGBA)
    const std::uint8_t* data = nullptr;
};

// How hard libpng works: a camera picture compresses little beyond the
// fastest level, which keeps the picture's share of an export small.
enum class PngCompression { Default, Fastest };

// Receives the encoded bytes in order; false stops the encoding.
using PngByteSink = std::function<bool(const std::uint8_t* data, std::size_t size)>;

// Encodes the pixels into the sink. False when the pixels are not a picture,
// libpng found no memory, or the sink refused a block.
bool EncodePng(const PngPixels& pixels, PngCompression compression, const PngByteSink& sink);

// The picture as a PNG into the writer (so that it goes through the same safe
// file as every export) or into memory (for a PNG inside a glTF file). False
// when the encoder fails; the writer's own failures show in its Flush.
bool WritePngPicture(ExportWriter& out, const ExportedPicture& picture);
bool EncodePngPicture(const ExportedPicture& picture, std::vector<std::uint8_t>& png);
