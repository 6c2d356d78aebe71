// Any bytes as an edge or triangle file, read three ways that must agree line
// for line: the reader on the file (in blocks), the reader on the bytes in
// memory, and fgets with a 512-byte buffer plus sscanf, the reading the files
// were made for. Only lines whose indices all lie in the cloud are used.
//
// Input: byte 0 flags (bit 0: triangles, else edges; bit 1: end the reader's
// first block inside the file), bytes 1-2 the point count, bytes 3-4 where in
// the file that block ends; the rest is the file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "document/IndexFileReader.h"
#include "tests/fuzz/BlockStraddle.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/ReferenceScan.h"

namespace {

struct Lines {
    std::vector<std::int32_t> indices;
    long long used = 0;
    long long ignored = 0;
};

IndexFileReader::LineSink Collect(std::vector<std::int32_t>& into, int arity) {
    return [&into, arity](const std::int32_t* index) {
        into.insert(into.end(), index, index + arity);
    };
}

Lines ReadWithFgets(const std::string& path, int arity, int pointCount) {
    Lines lines;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        std::abort();
    }
    char piece[512];
    while (NextPieceWithFgets(file, piece)) {
        std::int32_t index[3];
        bool used = ScanIndicesInCLocale(piece, arity, index);
        for (int i = 0; used && i < arity; ++i) {
            used = index[i] >= 0 && index[i] < pointCount;
        }
        if (used) {
            ++lines.used;
            lines.indices.insert(lines.indices.end(), index, index + arity);
        } else {
            ++lines.ignored;
        }
    }
    std::fclose(file);
    return lines;
}

void Compare(const char* name, const Lines& got, const Lines& expected) {
    if (got.indices != expected.indices || got.used != expected.used ||
        got.ignored != expected.ignored) {
        std::fprintf(stderr,
                     "%s: %lld used, %lld ignored; fgets and sscanf: %lld used, %lld ignored\n",
                     name, got.used, got.ignored, expected.used, expected.ignored);
        for (std::size_t i = 0; i < got.indices.size() || i < expected.indices.size(); ++i) {
            const long long a = i < got.indices.size() ? got.indices[i] : -1;
            const long long b = i < expected.indices.size() ? expected.indices[i] : -1;
            if (a != b) {
                std::fprintf(stderr, "first difference at index %zu: %lld, expected %lld\n", i, a,
                             b);
                break;
            }
        }
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 5) {
        return 0;
    }
    const int arity = (data[0] & 1) ? 3 : 2;
    const bool straddle = (data[0] & 2) != 0;
    const int pointCount = data[1] | (data[2] << 8);
    const char* text = reinterpret_cast<const char*>(data + 5);
    const std::size_t length = size - 5;

    long long fillerPieces = 0;
    std::string bytes;
    if (straddle) {
        bytes = BlockStraddleFiller((data[3] | (data[4] << 8)) % (length + 1), fillerPieces);
    }
    bytes.append(text, length);
    const std::string path = WriteScratchFile(
        "lines.idx", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    const Lines expected = ReadWithFgets(path, arity, pointCount);

    Lines fromFile;
    IndexFileReader reader(arity, pointCount);
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr || !reader.Read(file, Collect(fromFile.indices, arity))) {
        std::abort();
    }
    std::fclose(file);
    fromFile.used = reader.GetUsedLineCount();
    fromFile.ignored = reader.GetIgnoredLineCount();
    Compare("read from the file", fromFile, expected);

    // The bytes in memory, without the filler.
    Lines fromMemory;
    IndexFileReader buffered(arity, pointCount);
    buffered.ReadBuffer(text, length, Collect(fromMemory.indices, arity));
    fromMemory.used = buffered.GetUsedLineCount();
    fromMemory.ignored = buffered.GetIgnoredLineCount() + fillerPieces;
    Compare("read from memory", fromMemory, expected);
    return 0;
}
