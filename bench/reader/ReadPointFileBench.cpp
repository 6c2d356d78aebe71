// Reading a scan of a million image points with PointCloud::ReadPointFile
// against the plain fgets-and-sscanf reading of the same file, once with the
// cloud growing 1000 slots at a time and once doubling; the ratios of the rates
// are what the block reader, the number path and the doubling buy.

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "BaselinePointReader.h"
#include "bench/support/BaselineRatio.h"
#include "bench/support/ScratchFolder.h"
#include "geometry/PointCloud.h"

namespace {

constexpr int kPoints = 1000000;

// A scan as the camera writes it: positions to six decimals, 8-bit colours and
// the pixel to a tenth. The benchmark never sets a locale, so printf writes '.'.
class ScanFile {
  public:
    ScanFile() : path(folder.File("scan.pts")) {
        std::FILE* file = std::fopen(path.c_str(), "w");
        std::mt19937 random(7);
        std::uniform_real_distribution<double> lateral(-500.0, 500.0);
        std::uniform_real_distribution<double> depth(1000.0, 3000.0);
        std::uniform_int_distribution<int> intensity(0, 255);
        for (int i = 0; i < kPoints; ++i) {
            std::fprintf(file, "%.6f %.6f %.6f %d %d %d %.1f %.1f\n", lateral(random),
                         lateral(random), depth(random), intensity(random), intensity(random),
                         intensity(random), (i / 1000) + 0.5, (i % 1000) + 0.5);
        }
        std::fclose(file);
        bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
    }

    ScratchFolder folder;  // made before the path into it
    std::string path;
    std::int64_t bytes = 0;
};

const ScanFile& GetScanFile() {
    static const ScanFile scan;
    return scan;
}

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

template <bool (*Read)(const std::string&, PointCloud&)>
void ReadScan(benchmark::State& state) {
    const ScanFile& scan = GetScanFile();
    double bytesPerPoint = 0.0;
    for (auto _ : state) {
        // A fresh cloud each time: a reused one keeps its capacity and would
        // skip the growth that a first read pays for.
        state.PauseTiming();
        auto cloud = std::make_unique<PointCloud>();
        const std::size_t heapBefore = HeapInUse();
        state.ResumeTiming();
        if (!Read(scan.path, *cloud) || cloud->GetCount() != kPoints) {
            state.SkipWithError("the scan was not read whole");
            break;
        }
        state.PauseTiming();
        bytesPerPoint = static_cast<double>(HeapInUse() - heapBefore) / kPoints;
        cloud.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPoints);
    state.SetBytesProcessed(state.iterations() * scan.bytes);
    state.counters["bytes_per_point"] = bytesPerPoint;
}

bool ReadWithPointCloud(const std::string& path, PointCloud& cloud) {
    return cloud.ReadPointFile(path);
}

BENCHMARK(ReadScan<ReadPointFileBaseline>)
    ->Name("ReadPointFile/fgets_sscanf_baseline")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(ReadScan<ReadPointFileBaselineDoubling>)
    ->Name("ReadPointFile/fgets_sscanf_doubling")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(ReadScan<ReadWithPointCloud>)
    ->Name("ReadPointFile/block_reader")
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithRatios(
        argc, argv,
        {{"ReadPointFile/block_reader", "ReadPointFile/fgets_sscanf_baseline"},
         {"ReadPointFile/block_reader", "ReadPointFile/fgets_sscanf_doubling"},
         {"ReadPointFile/fgets_sscanf_doubling", "ReadPointFile/fgets_sscanf_baseline"}});
}
