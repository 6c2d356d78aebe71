#include "geometry/PointLineParser.h"

#include <cstdio>

#include "geometry/CCharacterClass.h"
#include "geometry/CLocaleScope.h"
#include "geometry/PlainDecimal.h"

namespace {

// Characters with which sscanf's "%lf" may begin a number in the "C" locale:
// a sign, a digit, a decimal point, or the i and n of inf and nan. Any other
// character (the terminating NUL included) ends the conversions at once.
bool CanStartNumber(char c) {
    return IsDecimalDigit(c) || c == '+' || c == '-' || c == '.' || c == 'i' || c == 'I' ||
           c == 'n' || c == 'N';
}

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
