#include "geometry/PointLineParser.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <system_error>

namespace {

// White space as isspace sees it in the "C" locale.
bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters with which sscanf's "%lf" may begin a number in the "C" locale:
// a sign, a digit, a decimal point, or the i and n of inf and nan. Any other
// character (the terminating NUL included) ends the conversions at once.
bool CanStartNumber(char c) {
    return IsDigit(c) || c == '+' || c == '-' || c == '.' || c == 'i' || c == 'I' || c == 'n' ||
           c == 'N';
}

const char* SkipDigits(const char* text) {
    while (IsDigit(*text)) {
        ++text;
    }
    return text;
}

// The end of a number of the form [+-]digits[.digits][(e|E)[+-]digits] (either
// digit run before the exponent may be empty, not both) that is followed by
// white space or the end of the piece, or null when the text is not of that
// form. Only then do sscanf and from_chars agree on where the number ends.
const char* FindPlainDecimalEnd(const char* text) {
    if (*text == '+' || *text == '-') {
        ++text;
    }
    const char* integerEnd = SkipDigits(text);
    bool hasDigits = integerEnd != text;
    text = integerEnd;
    if (*text == '.') {
        const char* fractionEnd = SkipDigits(text + 1);
        hasDigits = hasDigits || fractionEnd != text + 1;
        text = fractionEnd;
    }
    if (!hasDigits) {
        return nullptr;
    }
    if (*text == 'e' || *text == 'E') {
        ++text;
        if (*text == '+' || *text == '-') {
            ++text;
        }
        const char* exponentEnd = SkipDigits(text);
        if (exponentEnd == text) {
            return nullptr;
        }
        text = exponentEnd;
    }
    return (*text == '\0' || IsSpace(*text)) ? text : nullptr;
}

// Made once and kept for the life of the process. newlocale of "C" fails only
// when memory is exhausted; sscanf then runs in the process locale.
locale_t GetCLocale() {
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    return cLocale;
}

// uselocale changes the calling thread's locale only, so other threads and the
// rest of this one keep the process locale.
class CLocaleScope {
  public:
    CLocaleScope() : previous(GetCLocale() != nullptr ? uselocale(GetCLocale()) : nullptr) {}
    ~CLocaleScope() {
        if (previous != nullptr) {
            uselocale(previous);
        }
    }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    locale_t previous;
};

}  // namespace

int ParsePointLine(const char* piece, double values[kMaxPointLineValues]) {
    const char* text = piece;
    int count = 0;
    while (count < kMaxPointLineValues) {
        while (IsSpace(*text)) {
            ++text;
        }
        if (!CanStartNumber(*text)) {
            return count;
        }
        const char* numberEnd = FindPlainDecimalEnd(text);
        if (numberEnd == nullptr) {
            return ParsePointLineWithSscanf(piece, values);
        }
        // from_chars takes no leading '+'.
        const char* first = *text == '+' ? text + 1 : text;
        const auto [end, error] = std::from_chars(first, numberEnd, values[count]);
        // Out of range is left to sscanf, which gives infinity or a rounded
        // tiny value where from_chars gives only the error.
        if (error != std::errc() || end != numberEnd) {
            return ParsePointLineWithSscanf(piece, values);
        }
        ++count;
        text = numberEnd;
    }
    return count;
}

int ParsePointLineWithSscanf(const char* piece, double values[kMaxPointLineValues]) {
    CLocaleScope cLocale;
    // Each shorter line form is a prefix of this format, so one scan gives the
    // count that trying the forms from the longest down would.
    const int count =
        std::sscanf(piece, "%lf %lf %lf %lf %lf %lf %lf %lf", &values[0], &values[1], &values[2],
                    &values[3], &values[4], &values[5], &values[6], &values[7]);
    // EOF: the piece held only white space.
    return count < 0 ? 0 : count;
}
