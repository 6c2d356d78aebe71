#pragma once

#include <string>

#include "document/TextureImage.h"

// Reads a P3 (text) or P6 (raw) PPM file into image: 1 when read and filled;
// 0 otherwise, with the record untouched and nothing allocated. The time stamp
// comes from a first comment " time = <seconds>".
int ReadPpmImage(const std::string& path, TextureImage& image);

// Frees the record's buffers by kind: 1 for kinds 1 and 2, 0 (nothing freed)
// for any other kind. The fields are not reset. The buffers are std::malloc
// blocks (the reader's are), released with std::free.
int FreeTextureImage(TextureImage& image);
