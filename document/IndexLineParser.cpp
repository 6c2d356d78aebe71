#include "document/IndexLineParser.h"

#include "geometry/CCharacterClass.h"

namespace {

// One "%d": gives the position after the integer, or null when there is none
// or it does not fit in 32 bits.
const char* ParseInteger(const char* p, const char* end, std::int32_t& value) {
    while (p != end && IsCSpace(*p)) {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    if (p == end || !IsDecimalDigit(*p)) {
        return nullptr;
    }
    // Digits past the 32-bit range are still consumed, as sscanf does, but
    // the magnitude stops growing so that it cannot overflow in turn.
    constexpr std::int64_t kMagnitudeLimit = std::int64_t{1} << 31;
    std::int64_t magnitude = 0;
    for (; p != end && IsDecimalDigit(*p); ++p) {
        if (magnitude <= kMagnitudeLimit) {
            magnitude = magnitude * 10 + (*p - '0');
        }
    }
    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    if (signedValue < -kMagnitudeLimit || signedValue >= kMagnitudeLimit) {
        return nullptr;
    }
    value = static_cast<std::int32_t>(signedValue);
    return p;
}

}  // namespace

bool ParseIndexLine(const char* piece, std::size_t length, int arity, std::int32_t* indices) {
    if (arity < 1 || arity > kMaxIndicesPerLine) {
        return false;
    }
    // A NUL is neither white space, sign nor digit, so it stops the scan just
    // as the end of a C string would.
    const char* p = piece;
    const char* const end = piece + length;
    for (int i = 0; i < arity; ++i) {
        p = ParseInteger(p, end, indices[i]);
        if (p == nullptr) {
            return false;
        }
    }
    return true;
}
