// Any bytes as a camera picture: the read fails cleanly or gives a buffer of
// exactly rows x rowBytes bytes, all of which may be read.

#include <cstdint>
#include <cstdlib>

#include "document/PpmReader.h"
#include "tests/fuzz/FuzzScratch.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = WriteScratchFile("picture.ppm", data, size);
    TextureImage image;
    if (ReadPpmImage(path, image) != 1) {
        return 0;
    }
    if (image.kind != 1 || image.rows <= 0 || image.cols <= 0 || image.rowBytes != image.cols * 4 ||
        image.microseconds < 0 || image.microseconds > 999999) {
        std::abort();
    }
    // Touch the blue, green and red byte of every pixel so that the sanitizer
    // sees a buffer smaller than the record claims.
    unsigned sum = 0;
    const std::size_t bytes = std::size_t(image.rows) * image.rowBytes;
    for (std::size_t i = 0; i < bytes; i += 4) {
        sum += image.buffers[0][i] + image.buffers[0][i + 1] + image.buffers[0][i + 2];
    }
    volatile unsigned keep = sum;
    (void)keep;
    FreeTextureImage(image);
    return 0;
}
