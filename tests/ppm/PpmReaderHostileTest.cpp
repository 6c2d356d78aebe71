#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "document/PpmReader.h"
#include "document/PpmReaderSteps.h"
#include "tests/ppm/PpmTestFile.h"
#include "tests/support/Fixtures.h"

// In the sanitizer build any allocation beyond this aborts the test program,
// so a header's claim that reached malloc unchecked would show here.
extern "C" const char* __asan_default_options() {
    return "max_allocation_size_mb=256";
}

namespace {

// Every prefix of a valid file must fail cleanly or succeed; the sanitizer
// build shows any read past a buffer on the way.
TEST(PpmReaderTruncated, EveryPrefixOfARawFileFails) {
    std::string file = "P6\n# time = 1.25\n3 2\n# between\n255\n";
    for (int i = 0; i < 18; ++i) {
        file += static_cast<char>(i * 13);
    }
    for (std::size_t length = 0; length < file.size(); ++length) {
        SCOPED_TRACE(length);
        TextureImage image = SentinelImage();
        EXPECT_EQ(ReadPpmImage(PpmScratch().Write("prefix.ppm", file.substr(0, length)), image), 0);
        EXPECT_TRUE(SameImage(image, SentinelImage()));
    }
    TextureImage image;
    ASSERT_EQ(ReadPpmImage(PpmScratch().Write("prefix.ppm", file), image), 1);
    EXPECT_EQ(image.seconds, 1);
    EXPECT_EQ(image.microseconds, 250000);
    FreeTextureImage(image);
}

// A text file cut anywhere in its last sample still holds every sample.
TEST(PpmReaderTruncated, PrefixesOfATextFileFailUntilTheLastSampleBegins) {
    const std::string file = "P3\n# time = 2\n2 2 # size\n255\n1 2 3 4 5 6\n7 8 9 10 11 123\n";
    const std::size_t lastSample = file.rfind("123");
    for (std::size_t length = 0; length <= file.size(); ++length) {
        SCOPED_TRACE(length);
        TextureImage image;
        const int read =
            ReadPpmImage(PpmScratch().Write("prefix.ppm", file.substr(0, length)), image);
        EXPECT_EQ(read, length > lastSample ? 1 : 0);
        if (read == 1) {
            EXPECT_EQ(image.buffers[0][8 + 2], 7);
            FreeTextureImage(image);
        }
    }
}

TEST(PpmReaderHostile, HeaderClaimsBeyondTheFileAreRefused) {
    for (const char* name : {"ppm-width-height-overflow.ppm", "ppm-raw-size-beyond-file.ppm",
                             "ppm-text-size-beyond-file.ppm"}) {
        SCOPED_TRACE(name);
        TextureImage image = SentinelImage();
        EXPECT_EQ(ReadPpmImage(FixturePath(name), image), 0);
        EXPECT_TRUE(SameImage(image, SentinelImage()));
    }
}

// The smallest rest of the file that can hold the pixels: one byte a raw
// sample; a digit a text sample and white space between them.
TEST(PpmReaderHostile, FileMustHoldThePixelsItClaims) {
    struct Case {
        std::int32_t rows;
        std::int32_t cols;
        bool textForm;
        std::size_t fileBytes;
        long position;  // where the pixels begin
        bool holds;
    };
    const std::vector<Case> cases = {
        {2, 3, false, 18, 0, true},    {2, 3, false, 17, 0, false}, {2, 3, false, 21, 3, true},
        {2, 3, false, 20, 3, false},   {2, 3, true, 35, 0, true},   {2, 3, true, 34, 0, false},
        {1, 1, true, 5, 0, true},      {1, 1, true, 4, 0, false},   {0, 3, false, 100, 0, false},
        {3, -1, false, 100, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << "x" << c.cols << " text " << c.textForm
                                        << " bytes " << c.fileBytes << " at " << c.position);
        const std::string path = PpmScratch().Write("holds.ppm", std::string(c.fileBytes, '1'));
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        std::fseek(file, c.position, SEEK_SET);
        EXPECT_EQ(FileCanHoldPixels(file, c.rows, c.cols, c.textForm), c.holds);
        std::fclose(file);
    }
}

// A pixel buffer must fit in 32 bits even when the file is long enough: a
// sparse file stands in for a large picture without taking the space.
TEST(PpmReaderHostile, PixelBufferMustFitInThirtyTwoBits) {
    const std::string path = PpmScratch().Write("sparse.ppm", "");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    ASSERT_EQ(truncate(path.c_str(), 0x80000000LL), 0);
    const std::int32_t largest = std::numeric_limits<std::int32_t>::max() / 4;
    EXPECT_TRUE(FileCanHoldPixels(file, 1, largest, false));
    EXPECT_FALSE(FileCanHoldPixels(file, 1, largest + 1, false));
    EXPECT_FALSE(FileCanHoldPixels(file, 65536, 65536, false));
    std::fclose(file);
    ASSERT_EQ(truncate(path.c_str(), 0), 0);
}

// A pipe has no size to check a header against, so it is refused.
TEST(PpmReaderHostile, OnlyRegularFilesAreRead) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], "123456", 6), 6);
    std::FILE* file = fdopen(ends[0], "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(FileCanHoldPixels(file, 1, 1, false));
    std::fclose(file);
    close(ends[1]);
}

TEST(PpmReaderHostile, LeadingIntegersSaturateInsteadOfOverflowing) {
    constexpr std::int32_t max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t min = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* text;
        std::int32_t value;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"0", 0, true},
        {"42abc", 42, true},
        {"+7", 7, true},
        {"-7", -7, true},
        {"", 0, true},
        {"-", 0, true},
        {"x12", 0, true},
        {"--1", 0, true},
        {"000000000000000000000042", 42, true},
        {"2147483647", max, true},
        {"2147483648", max, false},
        {"-2147483648", min, true},
        {"-2147483649", min, false},
        {"99999999999999999999999999", max, false},
        {"-99999999999999999999999999", min, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::int32_t value = 1;
        EXPECT_EQ(ParseLeadingInt(c.text, value), c.fits);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace
