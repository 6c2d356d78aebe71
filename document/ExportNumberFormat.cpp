#include "document/ExportNumberFormat.h"

#include <locale.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// printf spells infinities and NaNs its own way ("-nan" keeps the sign bit), so
// those few values go through printf itself, under a "C" locale object so that
// the thread's locale is left as it was.
char* FormatNonFinite(char* first, double value) {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    // Without a locale object the thread's own locale serves: these spellings
    // carry no decimal point, so no locale changes them in practice.
    const bool switched = cLocale != static_cast<locale_t>(0);
    const locale_t previous = switched ? uselocale(cLocale) : static_cast<locale_t>(0);
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%f", value);
    if (switched) {
        uselocale(previous);
    }
    const std::size_t size = std::min<std::size_t>(std::max(length, 0), sizeof text - 1);
    std::memcpy(first, text, size);
    return first + size;
}

}  // namespace

char* FormatFixed6(char* first, double value) {
    if (!std::isfinite(value)) {
        return FormatNonFinite(first, value);
    }
    // to_chars with a precision rounds the exact binary value as printf does
    // (ties to even), and never looks at the locale.
    return std::to_chars(first, first + kMaxFixedChars, value, std::chars_format::fixed, 6).ptr;
}

char* FormatInteger(char* first, int value) {
    return std::to_chars(first, first + kMaxIntegerChars, value).ptr;
}
