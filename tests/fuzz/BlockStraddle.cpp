/*
 * Builds filler lines that stop the given number of bytes before the end of a 2^20-byte block, so
 * that text placed after them can cross it.
 */
#include "tests/fuzz/BlockStraddle.h"

#include <algorithm>

namespace {

constexpr std::size_t kReaderBlockBytes = std::size_t{1} << 20;

}  // namespace

std::string BlockStraddleFiller(std::size_t inside, long long& pieces) {
    // The cap leaves at least one byte of filler and keeps the unsigned subtraction from wrapping.
    const std::size_t bytes = kReaderBlockBytes - std::min(inside, kReaderBlockBytes - 1);
    std::string filler;
    filler.reserve(bytes);
    pieces = 0;
    while (filler.size() < bytes) {
        const std::size_t line = std::min<std::size_t>(500, bytes - filler.size());
        filler.append(line - 1, 'x');
        filler += '\n';
        ++pieces;
    }
    return filler;
}
