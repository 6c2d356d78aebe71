/*
 * Checks how a packed four-byte image becomes the fixed square texture buffer. TestImage builds
 * pixels whose bytes tell their row and column, MakeTextureBuffer turns the record into a new
 * buffer, and ExpectTexture compares each byte with the pixel or the fill value. Images smaller
 * and larger than the texture go through this path, and records that describe no packed image must
 * give null.
 */
#include "document/TextureBuffer.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "document/DocumentData.h"

namespace {

constexpr std::size_t kRowBytes = std::size_t{TEXTURE_SIZE} * 4;

// A packed image whose pixel (r, c) holds blue r % 251, green c % 251,
// red 9 and a fourth byte 0.
struct TestImage {
    TestImage(int cols, int rows) : pixels(std::size_t(cols) * rows * 4) {
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                unsigned char* p = &pixels[(std::size_t(r) * cols + c) * 4];
                // 251 is a prime below 256, so the pattern does not repeat at powers of two: row
                // 256 holds 5, not the 0 of row 0, and a copy shifted by 256 rows would show.
                p[0] = static_cast<unsigned char>(r % 251);
                p[1] = static_cast<unsigned char>(c % 251);
                p[2] = 9;
                p[3] = 0;
            }
        }
        record.kind = 1;
        record.rows = rows;
        record.cols = cols;
        record.rowBytes = cols * 4;
        // The record only points into pixels, so the TestImage must outlive each use of the record
        // and of its copies.
        record.buffers[0] = pixels.data();
    }
    std::vector<unsigned char> pixels;
    TextureImage record;
};

// Every byte of the buffer is either the image's (r, c) pixel, for r below
// coveredRows and c below coveredCols, or TEXTURE_FILL.
void ExpectTexture(const unsigned char* bits, int coveredCols, int coveredRows) {
    for (int r = 0; r < TEXTURE_SIZE; ++r) {
        for (int c = 0; c < TEXTURE_SIZE; ++c) {
            const unsigned char* p = bits + r * kRowBytes + std::size_t(c) * 4;
            const bool covered = r < coveredRows && c < coveredCols;
            const unsigned char expected[4] = {
                covered ? static_cast<unsigned char>(r % 251) : TEXTURE_FILL,
                covered ? static_cast<unsigned char>(c % 251) : TEXTURE_FILL,
                covered ? static_cast<unsigned char>(9) : TEXTURE_FILL,
                covered ? static_cast<unsigned char>(0) : TEXTURE_FILL};
            for (int b = 0; b < 4; ++b) {
                if (p[b] != expected[b]) {
                    // FAIL returns from this void function, so a wrong buffer gives one message
                    // and not millions.
                    FAIL() << "row " << r << ", pixel " << c << ", byte " << b << ": " << int(p[b])
                           << " instead of " << int(expected[b]);
                }
            }
        }
    }
}

TEST(TextureBuffer, CopiesTheImageRowByRowAndFillsTheRest) {
    const TestImage image(640, 480);
    // The caller owns the returned array, and the array form of unique_ptr frees it with delete[].
    std::unique_ptr<unsigned char[]> bits(MakeTextureBuffer(image.record));
    ASSERT_NE(bits, nullptr);
    ExpectTexture(bits.get(), 640, 480);
}

TEST(TextureBuffer, ClipsImagesLargerThanTheTexture) {
    struct Case {
        int cols;
        int rows;
    };
    for (const Case c : {Case{1100, 3}, Case{3, 1100}, Case{1025, 1025}, Case{1024, 1024}}) {
        SCOPED_TRACE(std::to_string(c.cols) + "x" + std::to_string(c.rows));
        const TestImage image(c.cols, c.rows);
        std::unique_ptr<unsigned char[]> bits(MakeTextureBuffer(image.record));
        ASSERT_NE(bits, nullptr);
        // Each axis is capped by itself: too many columns must not change how many rows are
        // copied.
        ExpectTexture(bits.get(), std::min(c.cols, TEXTURE_SIZE), std::min(c.rows, TEXTURE_SIZE));
    }
}

TEST(TextureBuffer, RefusesRecordsWithoutAPackedImage) {
    TestImage image(4, 4);
    TextureImage noPixels = image.record;
    noPixels.buffers[0] = nullptr;
    TextureImage threeBuffers = image.record;
    threeBuffers.kind = 2;
    TextureImage shortRows = image.record;
    // Four columns of four bytes need 16 bytes a row; 12 hold only three pixels.
    shortRows.rowBytes = 12;
    TextureImage noRows = image.record;
    noRows.rows = 0;
    for (const TextureImage& record : {noPixels, threeBuffers, shortRows, noRows}) {
        EXPECT_EQ(MakeTextureBuffer(record), nullptr);
    }
}

}  // namespace
