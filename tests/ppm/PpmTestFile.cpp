/*
 * Gives the picture tests one shared scratch folder and a marked record to compare with after a
 * failed read.
 */
#include "tests/ppm/PpmTestFile.h"

const TempDirectory& PpmScratch() {
    static const TempDirectory folder;
    return folder;
}

TextureImage SentinelImage() {
    // Static, so that its address outlives the call and is the same in each sentinel; SameImage
    // compares pointers, not pixels.
    static unsigned char marker;
    TextureImage image;
    image.kind = 77;
    image.seconds = 78;
    image.microseconds = 79;
    image.rows = 80;
    image.cols = 81;
    image.rowBytes = 82;
    image.buffers[0] = &marker;
    image.buffers[1] = &marker;
    image.buffers[2] = &marker;
    return image;
}

bool SameImage(const TextureImage& a, const TextureImage& b) {
    return a.kind == b.kind && a.seconds == b.seconds && a.microseconds == b.microseconds &&
           a.rows == b.rows && a.cols == b.cols && a.rowBytes == b.rowBytes &&
           a.buffers[0] == b.buffers[0] && a.buffers[1] == b.buffers[1] &&
           a.buffers[2] == b.buffers[2];
}
