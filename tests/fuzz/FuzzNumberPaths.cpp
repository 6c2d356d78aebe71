// The fast number paths against the C library. For every line piece the
// fuzzer makes:
// - the point-line parser must give the count (and with it the line form) and
//   the values, bit for bit, that sscanf with "%lf" conversions gives in the
//   "C" locale, both its own sscanf reading and the one made here;
// - the index-line parser must give what sscanf with "%lld" conversions gives,
//   or fail where that gives an integer outside 32 bits.
// The process runs in a comma-decimal locale when one is installed, so that a
// fast path that followed the process locale would show.

#include <cinttypes>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "document/IndexLineParser.h"
#include "geometry/LinePieceReader.h"
#include "geometry/PointLineParser.h"
#include "tests/fuzz/ReferenceScan.h"

namespace {

// A piece as the line reader hands it out, then a NUL. Only the pieces the
// parsers can be given come from the reader; what they must make of them
// comes from the C library alone.
constexpr std::size_t kPieceBytes = LinePieceReader::kMaxPieceLength;

bool SameDouble(double a, double b) {
    if (std::isnan(a) && std::isnan(b)) {
        return true;
    }
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void PrintDoubles(const char* name, int count, const double* values) {
    std::fprintf(stderr, "%s: %d values:", name, count);
    for (int i = 0; i < count; ++i) {
        std::fprintf(stderr, " %a (%.17g)", values[i], values[i]);
    }
    std::fprintf(stderr, "\n");
}

void CheckPointLine(const char* piece) {
    double fast[kMaxPointLineValues];
    double reference[kMaxPointLineValues];
    double scanned[kMaxPointLineValues];
    const int fastCount = ParsePointLine(piece, fast);
    const int referenceCount = ParsePointLineWithSscanf(piece, reference);
    const int scannedCount = ScanDoublesInCLocale(piece, scanned);
    bool same = fastCount == scannedCount && referenceCount == scannedCount;
    for (int i = 0; same && i < scannedCount; ++i) {
        same = SameDouble(fast[i], scanned[i]) && SameDouble(reference[i], scanned[i]);
    }
    if (!same) {
        std::fprintf(stderr, "point line \"%s\" read differently\n", piece);
        PrintDoubles("fast path", fastCount, fast);
        PrintDoubles("its sscanf", referenceCount, reference);
        PrintDoubles("sscanf", scannedCount, scanned);
        std::abort();
    }
}

void CheckIndexLine(const char* piece, std::size_t length) {
    for (int arity = 1; arity <= kMaxIndicesPerLine; ++arity) {
        std::int32_t fast[kMaxIndicesPerLine] = {};
        std::int32_t scanned[kMaxIndicesPerLine] = {};
        const bool fastRead = ParseIndexLine(piece, length, arity, fast);
        const bool scannedRead = ScanIndicesInCLocale(piece, arity, scanned);
        if (fastRead != scannedRead ||
            (fastRead && std::memcmp(fast, scanned, arity * sizeof fast[0]) != 0)) {
            std::fprintf(stderr,
                         "index line \"%s\", %d indices: fast path %d (%" PRId32 " %" PRId32
                         " %" PRId32 "), sscanf %d (%" PRId32 " %" PRId32 " %" PRId32 ")\n",
                         piece, arity, fastRead, fast[0], fast[1], fast[2], scannedRead, scanned[0],
                         scanned[1], scanned[2]);
            std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    char piece[kPieceBytes + 1];
    const std::size_t length = size < kPieceBytes ? size : kPieceBytes;
    std::memcpy(piece, data, length);
    piece[length] = '\0';
    CheckPointLine(piece);
    CheckIndexLine(piece, length);
    return 0;
}
