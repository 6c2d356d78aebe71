#include "document/ExportNumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "geometry/CLocaleScope.h"

namespace {

// printf spells infinities and NaNs its own way ("-nan" keeps the sign bit), so
// those few values go through printf itself, under a "C" locale object so that
// the thread's locale is left as it was.
char* FormatNonFinite(char* first, double value) {
    char text[16];
    int length = 0;
    {
        // Should the locale object be missing, the thread's own locale serves:
        // these spellings carry no decimal point, so no locale changes them in
        // practice.
        const CLocaleScope cLocale;
        length = std::snprintf(text, sizeof text, "%f", value);
    }
    const std::size_t size = std::min<std::size_t>(std::max(length, 0), sizeof text - 1);
    std::memcpy(first, text, size);
    return first + size;
}

// 10^6 times the largest value the exact path takes: the scaled value must fit
// in 64 bits.
constexpr double kFastPathLimit = 1.8e13;

__extension__ typedef unsigned __int128 Uint128;

// The six decimals of q as two-digit pieces.
char* WriteSixDigits(char* out, unsigned fraction) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    for (unsigned divisor : {10000u, 100u, 1u}) {
        const unsigned pair = fraction / divisor % 100;
        out[0] = kPairs[2 * pair];
        out[1] = kPairs[2 * pair + 1];
        out += 2;
    }
    return out;
}

// |value| * 10^6 rounded to the nearest integer, ties to even, computed
// exactly from the binary value as printf does; |value| < kFastPathLimit.
std::uint64_t ScaledMicros(double magnitude) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    // magnitude = mantissa * 2^-shift; denormals have no hidden bit.
    const std::uint64_t mantissa = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = 1075 - (biased == 0 ? 1 : biased);
    // Below kFastPathLimit the shift is always positive; from 75 on the scaled
    // mantissa (< 2^73) is below one half, which rounds to 0.
    if (shift >= 75) {
        return 0;
    }
    const Uint128 scaled = Uint128{mantissa} * 1000000u;
    const Uint128 quotient = scaled >> shift;
    const Uint128 remainder = scaled - (quotient << shift);
    const Uint128 half = Uint128{1} << (shift - 1);
    const bool roundUp = remainder > half || (remainder == half && (quotient & 1) != 0);
    return static_cast<std::uint64_t>(quotient) + (roundUp ? 1 : 0);
}

}  // namespace

char* FormatFixed6(char* first, double value) {
    if (!std::isfinite(value)) {
        return FormatNonFinite(first, value);
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= kFastPathLimit) {
        // to_chars with a precision rounds the exact binary value as printf
        // does (ties to even), and never looks at the locale; it is only
        // slower than the path below.
        return std::to_chars(first, first + kMaxFixedChars, value, std::chars_format::fixed, 6).ptr;
    }
    // printf keeps the sign of a negative value that rounds to zero, and of -0.
    if (std::signbit(value)) {
        *first++ = '-';
    }
    const std::uint64_t micros = ScaledMicros(magnitude);
    first = std::to_chars(first, first + kMaxFixedChars, micros / 1000000).ptr;
    *first++ = '.';
    return WriteSixDigits(first, static_cast<unsigned>(micros % 1000000));
}

char* FormatInteger(char* first, int value) {
    return std::to_chars(first, first + kMaxIntegerChars, value).ptr;
}
