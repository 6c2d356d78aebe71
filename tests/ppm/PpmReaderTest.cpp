#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/PpmReader.h"
#include "tests/ppm/PpmTestFile.h"
#include "tests/support/ScopedProcessLocale.h"

namespace {

// Reads a file made of bytes; the image is freed by the caller.
bool ReadBytes(const std::string& bytes, TextureImage& image) {
    return ReadPpmImage(PpmScratch().Write("read.ppm", bytes), image) == 1;
}

std::vector<unsigned char> Pixels(const TextureImage& image) {
    return {image.buffers[0], image.buffers[0] + std::size_t(image.rows) * image.rowBytes};
}

TEST(PpmReader, RawPixelsLandBlueGreenRed) {
    TextureImage image;
    ASSERT_TRUE(ReadBytes("P6\n2 1\n255\n\x0a\x14\x1e\x28\x32\x3c", image));
    EXPECT_EQ(image.kind, 1);
    EXPECT_EQ(image.rows, 1);
    EXPECT_EQ(image.cols, 2);
    EXPECT_EQ(image.rowBytes, 8);
    EXPECT_EQ(image.seconds, 0);
    EXPECT_EQ(image.microseconds, 0);
    const std::vector<unsigned char> pixels = Pixels(image);
    EXPECT_EQ(pixels[0], 30);
    EXPECT_EQ(pixels[1], 20);
    EXPECT_EQ(pixels[2], 10);
    EXPECT_EQ(pixels[4], 60);
    EXPECT_EQ(pixels[5], 50);
    EXPECT_EQ(pixels[6], 40);
    EXPECT_EQ(FreeTextureImage(image), 1);
}

// Larger than one read chunk, with rows of an odd length, so that every
// sample must land in its own place across chunk boundaries.
TEST(PpmReader, RawPixelsAcrossManyChunksKeepTheirPlaces) {
    const int cols = 4099;
    const int rows = 3;
    std::string bytes = "P6 " + std::to_string(cols) + " " + std::to_string(rows) + " 255\n";
    for (int i = 0; i < rows * cols * 3; ++i) {
        bytes += static_cast<char>((i * 7 + i / 251) & 0xff);
    }
    TextureImage image;
    ASSERT_TRUE(ReadBytes(bytes, image));
    ASSERT_EQ(image.rows, rows);
    ASSERT_EQ(image.cols, cols);
    const std::vector<unsigned char> pixels = Pixels(image);
    for (int p = 0; p < rows * cols; ++p) {
        for (int s = 0; s < 3; ++s) {
            const int i = p * 3 + s;
            ASSERT_EQ(pixels[p * 4 + 2 - s], (i * 7 + i / 251) & 0xff) << "pixel " << p;
        }
    }
    FreeTextureImage(image);
}

TEST(PpmReader, TextSamplesKeepLowEightBitsOfTheirLeadingInteger) {
    struct Case {
        const char* token;
        unsigned char stored;
    };
    const std::vector<Case> cases = {
        {"0", 0},
        {"255", 255},
        {"300", 44},
        {"-1", 255},
        {"+12", 12},
        {"7x", 7},
        {"abc", 0},
        {"12#3", 12},
        {"0001", 1},
        {"99999999999", 255},
        {"-99999999999", 0},
        {"2147483647", 255},
    };
    std::string samples;
    for (const Case& c : cases) {
        samples += std::string(c.token) + "\n";
    }
    const std::string header = "P3 " + std::to_string(cases.size() / 3) + " 1 255\n";
    TextureImage image;
    ASSERT_TRUE(ReadBytes(header + samples, image));
    const std::vector<unsigned char> pixels = Pixels(image);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].token);
        EXPECT_EQ(pixels[(i / 3) * 4 + 2 - i % 3], cases[i].stored);
    }
    FreeTextureImage(image);
}

TEST(PpmReader, TimeStampComesOnlyFromTheFirstComment) {
    struct Case {
        const char* header;  // everything before "1 1 255\n" and the pixel
        int seconds;
        int microseconds;
    };
    const std::vector<Case> cases = {
        {"P6\n# time = 12.5\n", 12, 500000},
        {"P6\n#time=3\n", 3, 0},
        {"P6 \t\n\n  #   time   =   7.25\n", 7, 250000},
        {"P6\n# time = 1e3 seconds\n", 1000, 0},
        {"P6\n# time = -0.25\n", -1, 750000},
        {"P6\n# time = 2147483647.5\n", 2147483647, 500000},
        {"P6\n# time = 1.0000019\n", 1, 1},
        {"P6\n# taken at time = 5\n", 0, 0},
        {"P6\n# other text\n", 0, 0},
        {"P6\n# time = x\n", 0, 0},
        {"P6\n", 0, 0},
        {"P6 1\n# time = 5\n", 0, 0},  // a later comment is skipped, not searched
        // Not representable as whole seconds in 32 bits: no time stamp.
        {"P6\n# time = 2147483648\n", 0, 0},
        {"P6\n# time = -2147483649\n", 0, 0},
        {"P6\n# time = 1e300\n", 0, 0},
        {"P6\n# time = nan\n", 0, 0},
        {"P6\n# time = -inf\n", 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.header);
        std::string header = c.header;
        // The case that puts the width before the comment gives only the height.
        const std::string rest = header.starts_with("P6 1") ? "1 255\n" : "1 1 255\n";
        TextureImage image;
        ASSERT_TRUE(ReadBytes(header + rest + "abc", image));
        EXPECT_EQ(image.seconds, c.seconds);
        EXPECT_EQ(image.microseconds, c.microseconds);
        FreeTextureImage(image);
    }
}

TEST(PpmReader, TimeStampIgnoresTheProcessLocale) {
    double scanned = 0;
    TextureImage image;
    bool read = false;
    {
        ScopedProcessLocale german("de_DE.UTF-8");
        if (!german.IsSet()) {
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        }
        // Proof that the locale is in force: here the C library stops at the dot.
        std::sscanf("12.5", "%lf", &scanned);
        read = ReadBytes("P3\n# time = 12.5\n1 1 255\n1 2 3\n", image);
    }
    EXPECT_EQ(scanned, 12.0);
    ASSERT_TRUE(read);
    EXPECT_EQ(image.seconds, 12);
    EXPECT_EQ(image.microseconds, 500000);
    FreeTextureImage(image);
}

// Only the first 249 characters of a long first comment are the comment; the
// rest of its line is read as header text.
TEST(PpmReader, LongFirstCommentLeavesItsRestToTheHeader) {
    std::string comment = " time = 4.5";
    comment.resize(249, ' ');
    TextureImage image;
    ASSERT_TRUE(ReadBytes("P6\n#" + comment + "2 1 255\nabcdef", image));
    EXPECT_EQ(image.cols, 2);
    EXPECT_EQ(image.rows, 1);
    EXPECT_EQ(image.seconds, 4);
    EXPECT_EQ(image.microseconds, 500000);
    FreeTextureImage(image);

    TextureImage untouched = SentinelImage();
    EXPECT_EQ(ReadPpmImage(PpmScratch().Write("long.ppm", "P6\n#" + comment + "x 2 1 255\nabcdef"),
                           untouched),
              0);
    EXPECT_TRUE(SameImage(untouched, SentinelImage()));
}

TEST(PpmReader, HeaderVariantsThatAreAccepted) {
    const std::string longWidth = std::string(509, '0') + "2";  // 510 characters
    const std::vector<std::string> headers = {
        "P6\n2\n# between width and height\n1\n255\n",
        "P6 2 1 255\t",
        "P6\t2\v1\f255 ",
        "P62 1 255\n",  // no white space is needed after the magic
        "P6\n# one\n# two\n2 # after the width\n1 255\n",
        "P6\n" + longWidth + " 1 255\n",
        "P6 2 1 1\n",
        "P6 +2 1 255\n",
        "P6 2px 1 255\n",
        "P6 2 1 -255\n",  // the maximum is only bounded above; it scales nothing
    };
    for (const std::string& header : headers) {
        SCOPED_TRACE(header.substr(0, 40));
        TextureImage image;
        ASSERT_TRUE(ReadBytes(header + "abcdef", image));
        EXPECT_EQ(image.cols, 2);
        EXPECT_EQ(image.rows, 1);
        EXPECT_EQ(Pixels(image)[2], 'a');
        EXPECT_EQ(Pixels(image)[4], 'f');
        FreeTextureImage(image);
    }
}

TEST(PpmReader, RefusedFilesLeaveTheRecordUntouched) {
    const std::string pixels = "abcdefabcdef";
    const std::vector<std::string> files = {
        "",
        "P",
        "P5 2 1 255\n" + pixels,
        "p6 2 1 255\n" + pixels,
        " P6 2 1 255\n" + pixels,
        "P6 2 1 256\n" + pixels,
        "P6 2 1 0\n" + pixels,
        "P6 0 1 255\n" + pixels,
        "P6 2 0 255\n" + pixels,
        "P6 abc 1 255\n" + pixels,
        "P6 -2 1 255\n" + pixels,
        "P6 2147483648 1 255\n" + pixels,
        "P6 2 1\n",
        "P6 2 # a comment without its line end",
        "P6 2 1 255",                                          // the maximum value ends the file
        "P6 " + std::string(510, '0') + "2 1 255\n" + pixels,  // a token of 511 characters
        "P6 2 1 255\nabcde",                                   // ends inside the last pixel
        "P3 2 1 255\n1 2 3 4 5",
        "P3 2 1 255\n1 2 3 4 5 # 6\n",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file.substr(0, 40));
        TextureImage image = SentinelImage();
        EXPECT_EQ(ReadPpmImage(PpmScratch().Write("refused.ppm", file), image), 0);
        EXPECT_TRUE(SameImage(image, SentinelImage()));
    }
}

TEST(PpmReader, FilesThatCannotBeReadAreRefused) {
    for (const std::string& path : {std::string("/nonexistent/tornesk.ppm"), PpmScratch().Path()}) {
        SCOPED_TRACE(path);
        TextureImage image = SentinelImage();
        EXPECT_EQ(ReadPpmImage(path, image), 0);
        EXPECT_TRUE(SameImage(image, SentinelImage()));
    }
}

// A carriage return ends the maximum value, and the newline after it is
// already the first raw sample.
TEST(PpmReader, CarriageReturnEndsTheMaximumValue) {
    TextureImage image;
    ASSERT_TRUE(ReadBytes("P6 1 1 255\r\n\x05\x06", image));
    const std::vector<unsigned char> pixels = Pixels(image);
    EXPECT_EQ(pixels[2], '\n');
    EXPECT_EQ(pixels[1], 5);
    EXPECT_EQ(pixels[0], 6);
    FreeTextureImage(image);
}

TEST(PpmReader, BytesAfterTheLastPixelAreIgnored) {
    TextureImage image;
    ASSERT_TRUE(ReadBytes("P3 1 1 255\n1 2 3 4 5 6 junk", image));
    EXPECT_EQ(Pixels(image)[0], 3);
    FreeTextureImage(image);
}

TEST(FreeTextureImage, FreesByKind) {
    TextureImage packed;
    packed.kind = 1;
    packed.buffers[0] = static_cast<unsigned char*>(std::malloc(16));
    EXPECT_EQ(FreeTextureImage(packed), 1);
    EXPECT_EQ(packed.kind, 1);  // the fields are not reset

    TextureImage separate;
    separate.kind = 2;
    separate.buffers[0] = static_cast<unsigned char*>(std::malloc(4));
    separate.buffers[2] = static_cast<unsigned char*>(std::malloc(4));
    EXPECT_EQ(FreeTextureImage(separate), 1);

    TextureImage empty;
    empty.kind = 1;
    EXPECT_EQ(FreeTextureImage(empty), 1);

    // Any other kind frees nothing: the buffer is still ours to free (the
    // sanitizer build would report a double free otherwise).
    for (int kind : {0, 3, -1}) {
        SCOPED_TRACE(kind);
        TextureImage unknown;
        unknown.kind = kind;
        unknown.buffers[0] = static_cast<unsigned char*>(std::malloc(4));
        EXPECT_EQ(FreeTextureImage(unknown), 0);
        std::free(unknown.buffers[0]);
    }
}

}  // namespace
