#include "document/IndexLineParser.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct LineCase {
    std::string piece;
    int arity;
    bool converts;
    std::vector<std::int32_t> indices;
};

TEST(IndexLineParser, ReadsIntegersAsScanfDoes) {
    const std::vector<LineCase> cases = {
        {"3 4\n", 2, true, {3, 4}},
        {"  \t3\t\t4  \r\n", 2, true, {3, 4}},
        {"5 6 9\n", 2, true, {5, 6}},  // what follows the last integer is ignored
        {"5 6 junk", 2, true, {5, 6}},
        {"+7 -0", 2, true, {7, 0}},
        {"0007 08", 2, true, {7, 8}},
        {"1-2", 2, true, {1, -2}},  // the sign starts the next integer
        {"1\v\f2", 2, true, {1, 2}},
        {"1 2 3", 3, true, {1, 2, 3}},
        {"1,2", 2, false, {}},
        {"1, 2", 2, false, {}},
        {"1 x", 2, false, {}},
        {"1", 2, false, {}},
        {"", 1, false, {}},
        {"- 1 2", 2, false, {}},
        {"--1 2", 2, false, {}},
        {"x1 2", 2, false, {}},
        {"1.5 2", 2, false, {}},  // "." cannot start an integer
        {"1 2.5", 2, true, {1, 2}},
        {"0x10 3", 2, false, {}},  // decimal only: "0", then "x"
        {"1 2", 3, false, {}},
        {std::string("1\0 2", 4), 2, false, {}},  // a NUL ends the piece
        {std::string("1 2\0 3", 6), 3, false, {}},
        {std::string("1 2\0junk", 8), 2, true, {1, 2}},
        {"2147483647 -2147483648", 2, true, {2147483647, -2147483647 - 1}},
        {"2147483648 1", 2, false, {}},  // sscanf would wrap these round
        {"4294967296 1", 2, false, {}},
        {"1 -2147483649", 2, false, {}},
        {"99999999999999999999999 1", 2, false, {}},
        {"00000000000000000000005 1", 2, true, {5, 1}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE("piece \"" + c.piece + "\", arity " + std::to_string(c.arity));
        std::int32_t indices[kMaxIndicesPerLine] = {-9, -9, -9};
        ASSERT_EQ(ParseIndexLine(c.piece.data(), c.piece.size(), c.arity, indices), c.converts);
        for (int i = 0; c.converts && i < c.arity; ++i) {
            EXPECT_EQ(indices[i], c.indices[std::size_t(i)]) << "index " << i;
        }
    }
}

TEST(IndexLineParser, NeverReadsPastTheGivenLength) {
    // "12 3" cut after "12 ": the 3 lies outside the piece.
    const char bytes[] = "12 3";
    std::int32_t indices[kMaxIndicesPerLine];
    EXPECT_FALSE(ParseIndexLine(bytes, 3, 2, indices));
    EXPECT_TRUE(ParseIndexLine(bytes, 2, 1, indices));
    EXPECT_EQ(indices[0], 12);
}

// A random line of integers, signs, white space and stray characters, NULs
// included.
std::string RandomLine(std::mt19937& random) {
    static const char kSpaces[] = " \t\n\v\f\r";
    static const char kStray[] = ",.x#e+-";
    std::string line;
    const int pieces = std::uniform_int_distribution<int>(0, 7)(random);
    for (int p = 0; p < pieces; ++p) {
        switch (std::uniform_int_distribution<int>(0, 9)(random)) {
            case 0:
                line += kStray[random() % (sizeof kStray - 1)];
                break;
            case 1:
                line += random() % 8 == 0 ? '\0' : kSpaces[random() % (sizeof kSpaces - 1)];
                break;
            case 2:
            case 3:
            case 4:
                line.append(random() % 3, kSpaces[random() % (sizeof kSpaces - 1)]);
                break;
            default: {
                const int sign = int(random() % 4);
                if (sign == 1) {
                    line += '-';
                } else if (sign == 2) {
                    line += '+';
                }
                const int digits = std::uniform_int_distribution<int>(1, 9)(random);
                for (int d = 0; d < digits; ++d) {
                    line += char('0' + random() % 10);
                }
            }
        }
    }
    return line;
}

// True when no run of digits is longer than nine, so every integer fits in
// 32 bits and sscanf's result is the reference.
bool FitsIn32Bits(const std::string& line) {
    int run = 0;
    for (char c : line) {
        run = c >= '0' && c <= '9' ? run + 1 : 0;
        if (run > 9) {
            return false;
        }
    }
    return true;
}

// Under the C locale (the test's own), sscanf is the reference for every
// line whose integers all fit in 32 bits.
TEST(IndexLineParser, AgreesWithScanfOnGeneratedLines) {
    std::mt19937 random(20240611);
    const char* const formats[] = {"%d", "%d %d", "%d %d %d"};
    int agreedConverted = 0;
    int agreedRefused = 0;
    for (int n = 0; n < 30000; ++n) {
        const std::string line = RandomLine(random);
        if (!FitsIn32Bits(line)) {
            continue;
        }
        for (int arity = 1; arity <= kMaxIndicesPerLine; ++arity) {
            int expected[kMaxIndicesPerLine] = {};
            const int converted = std::sscanf(line.c_str(), formats[arity - 1], &expected[0],
                                              &expected[1], &expected[2]);
            std::int32_t indices[kMaxIndicesPerLine] = {};
            const bool ours = ParseIndexLine(line.data(), line.size(), arity, indices);
            ASSERT_EQ(ours, converted == arity) << "line \"" << line << "\", arity " << arity;
            for (int i = 0; ours && i < arity; ++i) {
                ASSERT_EQ(indices[i], expected[i]) << "line \"" << line << "\", index " << i;
            }
            ++(ours ? agreedConverted : agreedRefused);
        }
    }
    // Both outcomes must be common, or the lines prove little.
    EXPECT_GT(agreedConverted, 10000);
    EXPECT_GT(agreedRefused, 10000);
}

}  // namespace
