/*
 * Checks that an image is packed and copies what fits of it into the start of a newly allocated
 * texture, leaving the fill value wherever the image does not reach.
 */
#include "document/TextureBuffer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "document/DocumentData.h"

namespace {

constexpr std::size_t kTextureRowBytes = std::size_t{TEXTURE_SIZE} * 4;

bool HoldsPackedImage(const TextureImage& image) {
    // Dividing rowBytes, rather than multiplying cols by 4, cannot overflow; it ensures that a
    // source row holds cols whole pixels.
    return image.kind == 1 && image.buffers[0] != nullptr && image.rows > 0 && image.cols > 0 &&
           image.rowBytes / 4 >= image.cols;
}

}  // namespace

unsigned char* MakeTextureBuffer(const TextureImage& image) {
    if (!HoldsPackedImage(image)) {
        return nullptr;
    }
    auto* bits = new unsigned char[TEXTURE_BYTES];
    std::memset(bits, TEXTURE_FILL, TEXTURE_BYTES);
    const int rows = std::min(image.rows, TEXTURE_SIZE);
    const std::size_t copyBytes = std::size_t(std::min(image.cols, TEXTURE_SIZE)) * 4;
    const std::size_t sourceRowBytes = std::size_t(image.rowBytes);
    for (int r = 0; r < rows; ++r) {
        // The two row strides differ, so the rows cannot go over in one copy.
        std::memcpy(bits + r * kTextureRowBytes, image.buffers[0] + r * sourceRowBytes, copyBytes);
    }
    return bits;
}
