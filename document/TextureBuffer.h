#pragma once

#include "document/TextureImage.h"

// Allocates a texture buffer (TEXTURE_BYTES, every byte TEXTURE_FILL) and
// copies the image into it row by row, image row r to buffer row r. An image
// wider or taller than TEXTURE_SIZE is clipped: only the part that fits is
// copied. Null when the record holds no packed image; std::bad_alloc when
// the buffer cannot be allocated, which the Open reports as a lack of
// memory. The caller owns the buffer (delete[]).
unsigned char* MakeTextureBuffer(const TextureImage& image);
