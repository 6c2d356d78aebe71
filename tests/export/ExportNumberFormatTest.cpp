/*
 * Holds FormatFixed6 and FormatInteger to the text that printf gives for %f and %d. Small helpers
 * turn the formatters' output and the reference into strings, which are compared over a table of
 * hard values and over many random ones. A few results are also spelled out literally, so that the
 * check does not rest on the reference helper alone.
 */
#include <locale.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "document/ExportNumberFormat.h"

namespace {

std::string Fixed(double value) {
    char text[kMaxFixedChars];
    // The returned length bounds the string, so the formatter need not end its text with a zero.
    return std::string(text, FormatFixed6(text, value));
}

std::string Integer(int value) {
    char text[kMaxIntegerChars];
    return std::string(text, FormatInteger(text, value));
}

// The reference: printf itself in the "C" locale.
std::string Printf(const char* format, double value) {
    // Made once and kept, since the random test alone asks for half a million references.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // uselocale switches this thread only and returns the locale it replaces, which is put back
    // after printing.
    const locale_t previous = uselocale(cLocale);
    char text[kMaxFixedChars + 1];
    std::snprintf(text, sizeof text, format, value);
    uselocale(previous);
    return text;
}

double FromBits(std::uint64_t bits) {
    // Copies the bytes, because reading an integer through a pointer to double is undefined
    // behaviour.
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

TEST(ExportNumberFormat, MatchesPrintfOnTheValuesWhereRoundingIsHard) {
    const double values[] = {
        0.0,
        -0.0,
        1.0,
        -2.0,
        0.5,
        0.0000005,  // just under the halfway point of the sixth decimal
        0.0000015,
        -0.0000005,  // rounds to "-0.000000": the sign stays
        -1e-7,
        0.0078125,  // exactly halfway (1/128): ties go to even, 0.007812
        0.0234375,  // exactly halfway: 0.023438
        -0.0390625,
        1.0000005,
        999999.9999995,
        0.9999995,
        9.9999995,
        0.1,
        1.0 / 3.0,
        2.0 / 3.0,
        123456789.123456789,
        4503599627370495.5,
        // Where the exact integer path hands over to the general one.
        1.8e13,
        std::nextafter(1.8e13, 0.0),
        -std::nextafter(1.8e13, 0.0),
        17999999999999.9999995,
        18446744073709.551615,
        9007199254740993.0,
        1e15,
        1e22,
        1e23,
        1e300,
        -1e300,
        DBL_MAX,
        -DBL_MAX,
        DBL_MIN,
        std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN(),
        -std::numeric_limits<double>::quiet_NaN(),
        FromBits(0x7ff0000000000001ull),  // a signalling NaN
        128.0 * 0.00392156862745098,
        51.0 * 0.00392156862745098,
    };
    for (double value : values) {
        // Seventeen digits tell any two finite doubles apart, where %f would show many of these as
        // 0.000000.
        SCOPED_TRACE(Printf("%.17g", value));
        EXPECT_EQ(Fixed(value), Printf("%f", value));
    }
}

TEST(ExportNumberFormat, SpellsTheSignAndTiesAsPrintfDoes) {
    EXPECT_EQ(Fixed(-0.0), "-0.000000");
    EXPECT_EQ(Fixed(-1e-7), "-0.000000");
    EXPECT_EQ(Fixed(0.0078125), "0.007812");
    // This lies halfway between 0.023437 and 0.023438. The even last digit wins, so the tie goes
    // up here and down for 0.0078125.
    EXPECT_EQ(Fixed(0.0234375), "0.023438");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::infinity()), "-inf");
    EXPECT_EQ(Fixed(-std::numeric_limits<double>::quiet_NaN()), "-nan");
}

TEST(ExportNumberFormat, MatchesPrintfOnManyRandomValues) {
    // The fixed seed repeats the same values on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937_64 random(20240611);
    std::uniform_real_distribution<double> scanRange(-5000.0, 5000.0);
    std::uniform_int_distribution<int> exponent(-30, 30);
    // The range spans 1.8e13, the hand-over point named in the table above, so values fall on both
    // sides of it.
    std::uniform_real_distribution<double> nearHandOver(1e12, 1e14);
    // Whole numbers up to 2^51 are exact doubles and stay exact when divided by 128. An odd count
    // gives seven decimals ending in 5, as 3 / 128 = 0.0234375, and so a tie; an even count fits
    // in six.
    std::uniform_int_distribution<std::int64_t> ticks(-(std::int64_t{1} << 51),
                                                      std::int64_t{1} << 51);
    for (int i = 0; i < 100000; ++i) {
        // Every bit pattern: huge, tiny, denormal and non-finite values alike.
        const double anyDouble = FromBits(random());
        // The coordinates, colours and normals an export really meets.
        const double scanValue = scanRange(random);
        const double scaled = scanValue * std::pow(10.0, exponent(random));
        // Multiples of 1/128 are exact in binary and often halfway at the
        // sixth decimal.
        const double halfway = static_cast<double>(ticks(random)) / 128.0;
        for (double value : {anyDouble, scanValue, scaled, halfway, nearHandOver(random)}) {
            const std::string expected = Printf("%f", value);
            const std::string actual = Fixed(value);
            // Ends the test at the first mismatch, where an EXPECT_EQ could report up to 500,000
            // of them.
            if (actual != expected) {
                FAIL() << Printf("%.17g", value) << ": " << actual << " instead of " << expected;
            }
        }
    }
}

TEST(ExportNumberFormat, IntegersMatchPrintf) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> any(INT_MIN, INT_MAX);
    // 9 and 10 lie on either side of a change in length, and INT_MIN has no positive counterpart
    // in an int, so it cannot simply be negated.
    std::vector<int> values = {0, 1, -1, 9, 10, 999999, INT_MAX, INT_MIN};
    for (int i = 0; i < 1000; ++i) {
        values.push_back(any(random));
    }
    for (int value : values) {
        char expected[kMaxIntegerChars + 1];
        std::snprintf(expected, sizeof expected, "%d", value);
        EXPECT_EQ(Integer(value), expected);
    }
}

}  // namespace
