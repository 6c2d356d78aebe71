#include "geometry/PointLineParser.h"

#include "geometry/PlainDecimal.h"

#include <locale.h>
#include <cstdio>

namespace {

// Characters with which sscanf's "%lf" may begin a number in the "C" locale:
// a sign, a digit, a decimal point, or the i and n of inf and nan. Any other
// character (the terminating NUL included) ends the conversions at once.
bool CanStartNumber(char c) {
    return IsDecimalDigit(c) || c == '+' || c == '-' || c == '.' || c == 'i' || c == 'I' ||
           c == 'n' || c == 'N';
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
        while (IsCSpace(*text)) {
            ++text;
        }
        if (!CanStartNumber(*text)) {
            return count;
        }
        text = ReadPlainDecimal(text, values[count]);
        if (text == nullptr) {
            return ParsePointLineWithSscanf(piece, values);
        }
        ++count;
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

int CountUsedValues(int leadingNumbers) {
    if (leadingNumbers >= 8) {
        return 8;
    }
    if (leadingNumbers >= 6) {
        return 6;
    }
    if (leadingNumbers >= 4) {
        return 4;
    }
    return leadingNumbers == 3 ? 3 : 0;
}
