#include "geometry/PlainDecimal.h"

#include <cfloat>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

#include "geometry/CCharacterClass.h"

// The exact conversion below relies on every double operation rounding once,
// to double; x87 arithmetic would round twice.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must round to double");

namespace {

// Integers up to 2^53 and powers of ten up to 10^22 are exact doubles, so one
// multiplication or division of the two rounds the exact decimal value once,
// which is strtod's correctly rounded result (in the default rounding mode).
constexpr std::uint64_t kMaxExactMantissa = std::uint64_t{1} << 53;
constexpr std::ptrdiff_t kMaxExactPowerOfTen = 22;
constexpr double kPowersOfTen[kMaxExactPowerOfTen + 1] = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Up to this many digits, leading zeros included, the mantissa fits in 64 bits.
constexpr std::ptrdiff_t kMaxMantissaDigits = 19;
// Written exponents are counted only this far; beyond it the exact path is out
// of reach anyway and from_chars reads the text itself.
constexpr std::ptrdiff_t kExponentLimit = 100000;

// Appends the run of digits at text to mantissa (wrapping around when the run
// is too long for it: callers check the digit count) and gives the run's end.
const char* AccumulateDigits(const char* text, std::uint64_t& mantissa) {
    for (; IsDecimalDigit(*text); ++text) {
        mantissa = mantissa * 10 + static_cast<unsigned>(*text - '0');
    }
    return text;
}

// The written exponent after an 'e', or null when no digit follows it.
const char* ReadExponent(const char* text, std::ptrdiff_t& exponent) {
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-') {
        ++text;
    }
    if (!IsDecimalDigit(*text)) {
        return nullptr;
    }
    std::ptrdiff_t written = 0;
    for (; IsDecimalDigit(*text); ++text) {
        if (written < kExponentLimit) {
            written = written * 10 + (*text - '0');
        }
    }
    exponent = negative ? -written : written;
    return text;
}

}  // namespace

const char* ReadPlainDecimal(const char* text, double& value) {
    const char* first = text;
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-') {
        ++text;
    }
    std::uint64_t mantissa = 0;
    const char* integerStart = text;
    text = AccumulateDigits(text, mantissa);
    std::ptrdiff_t digits = text - integerStart;
    std::ptrdiff_t exponent = 0;
    if (*text == '.') {
        const char* fractionStart = ++text;
        text = AccumulateDigits(text, mantissa);
        exponent = fractionStart - text;
        digits += text - fractionStart;
    }
    if (digits == 0) {
        return nullptr;
    }
    if (*text == 'e' || *text == 'E') {
        std::ptrdiff_t written = 0;
        text = ReadExponent(text + 1, written);
        if (text == nullptr) {
            return nullptr;
        }
        exponent += written;
    }
    if (*text != '\0' && !IsCSpace(*text)) {
        return nullptr;
    }
    if (digits <= kMaxMantissaDigits && mantissa <= kMaxExactMantissa &&
        exponent >= -kMaxExactPowerOfTen && exponent <= kMaxExactPowerOfTen) {
        const double exact = static_cast<double>(mantissa);
        value = exponent < 0 ? exact / kPowersOfTen[-exponent] : exact * kPowersOfTen[exponent];
        value = negative ? -value : value;
        return text;
    }
    // Long mantissas and large exponents: from_chars rounds correctly too (it
    // takes no leading '+'). Out of range it gives only an error, where sscanf
    // would give infinity or a rounded tiny value.
    const char* parseFrom = *first == '+' ? first + 1 : first;
    const auto [parsedEnd, error] = std::from_chars(parseFrom, text, value);
    if (error != std::errc() || parsedEnd != text) {
        return nullptr;
    }
    return text;
}
