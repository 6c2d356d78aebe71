/*
 * Reads numbers with sscanf while the calling thread alone is switched to a "C" locale, then puts
 * the thread's former locale back, so "1.5" reads the same under a comma-decimal process locale.
 */
#include "tests/fuzz/ReferenceScan.h"

#include <locale.h>

#include <cstdlib>

namespace {

locale_t CLocale() {
    // Made once and kept for the life of the process.
    static const locale_t cLocale = [] {
        const locale_t made = newlocale(LC_ALL_MASK, "C", locale_t{});
        if (made == locale_t{}) {
            std::abort();
        }
        return made;
    }();
    return cLocale;
}

}  // namespace

int ScanDoublesInCLocale(const char* piece, double values[8]) {
    const locale_t previous = uselocale(CLocale());
    const int count =
        std::sscanf(piece, "%lf %lf %lf %lf %lf %lf %lf %lf", &values[0], &values[1], &values[2],
                    &values[3], &values[4], &values[5], &values[6], &values[7]);
    uselocale(previous);
    // sscanf gives EOF, a negative count, when the piece ends before the first conversion.
    return count < 0 ? 0 : count;
}

bool ScanIndicesInCLocale(const char* piece, int arity, std::int32_t* indices) {
    long long values[3] = {};
    const locale_t previous = uselocale(CLocale());
    const int count = std::sscanf(piece, "%lld %lld %lld", &values[0], &values[1], &values[2]);
    uselocale(previous);
    if (count < arity) {
        return false;
    }
    // Only the first arity values are checked. On failure indices may be partly written: "1
    // 99999999999" with arity 2 stores the 1, then returns false.
    for (int i = 0; i < arity; ++i) {
        if (values[i] < INT32_MIN || values[i] > INT32_MAX) {
            return false;
        }
        indices[i] = static_cast<std::int32_t>(values[i]);
    }
    return true;
}

bool NextPieceWithFgets(std::FILE* file, char (&piece)[512]) {
    // A piece holds at most 511 characters and the NUL, so a longer line comes in several pieces.
    return std::fgets(piece, sizeof piece, file) != nullptr;
}
