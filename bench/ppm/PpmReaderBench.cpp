// Reading a 1024 x 1024 camera picture, raw and text, against reading the
// same file's bytes in one piece: the ratio is the reader's own cost.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/support/BaselineRatio.h"
#include "bench/support/ScratchFolder.h"
#include "document/PpmReader.h"

namespace {

constexpr int SIZE = 1024;

// Made on first use and kept until the program ends, so the paths into it stay usable for every
// benchmark.
const ScratchFolder& Folder() {
    static const ScratchFolder folder;
    return folder;
}

std::string WritePicture(bool textForm) {
    const std::string path = Folder().File(textForm ? "text.ppm" : "raw.ppm");
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << (textForm ? "P3" : "P6") << "\n# time = 1234.5\n" << SIZE << " " << SIZE << "\n255\n";
    for (int i = 0; i < SIZE * SIZE * 3; ++i) {
        // The mask keeps samples within 0..255, the maximum the header declares. i * 31 alone
        // would repeat every 256 samples; i / 4099 shifts the pattern by one every 4099, so sample
        // 4099 is 127070 & 0xff = 94.
        const int sample = (i * 31 + i / 4099) & 0xff;
        if (textForm) {
            // Fifteen samples, five pixels, go on a line: the first ends at i = 14. With at most
            // three digits and a separator each, that is 60 characters, within the 70 that plain
            // PPM advises.
            out << sample << ((i % 15 == 14) ? '\n' : ' ');
        } else {
            out.put(static_cast<char>(sample));
        }
    }
    // Returning destroys the stream, which flushes and closes the file before its size is taken or
    // it is read.
    return path;
}

// Each picture is written once per run, for its baseline and its reading.
const std::string& Picture(bool textForm) {
    // The first call writes both pictures, whichever form it asks for. Callers fetch the path
    // ahead of their loop, so the writing is never timed.
    static const std::string raw = WritePicture(false);
    static const std::string text = WritePicture(true);
    return textForm ? text : raw;
}

void ReadWholeFile(benchmark::State& state, bool textForm) {
    const std::string& path = Picture(textForm);
    const std::size_t bytes = std::filesystem::file_size(path);
    // One buffer serves all passes, so the loop times only open, read and close.
    auto* buffer = static_cast<char*>(std::malloc(bytes));
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "rb");
        benchmark::DoNotOptimize(std::fread(buffer, 1, bytes, file));
        std::fclose(file);
        benchmark::ClobberMemory();
    }
    std::free(buffer);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void ReadPicture(benchmark::State& state, bool textForm) {
    const std::string& path = Picture(textForm);
    for (auto _ : state) {
        TextureImage image;
        if (ReadPpmImage(path, image) != 1) {
            state.SkipWithError("the picture was not read");
            break;
        }
        benchmark::DoNotOptimize(image.buffers[0]);
        // Freed in every pass, and inside the timing, so images don't pile up over the iterations.
        FreeTextureImage(image);
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * std::filesystem::file_size(path)));
}

// Function and capture name join as "ReadWholeFile/raw_baseline"; the pairs in main must use the
// same spelling.
BENCHMARK_CAPTURE(ReadWholeFile, raw_baseline, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPicture, raw, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadWholeFile, text_baseline, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadPicture, text, true)->Unit(benchmark::kMillisecond);

}  // namespace

// Below 1: the reader takes longer than reading the bytes, by the inverse.
int main(int argc, char** argv) {
    return RunBenchmarksWithRatios(argc, argv,
                                   {{"ReadPicture/raw", "ReadWholeFile/raw_baseline"},
                                    {"ReadPicture/text", "ReadWholeFile/text_baseline"}});
}
