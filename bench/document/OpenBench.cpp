// The whole Open of a large scan (a 1000 x 1000 grid of image points, about
// two million edges and two million triangles, a 640 x 480 picture), and the
// index-file reader against the fgets + sscanf loop it replaces, on the same
// triangle file in the same run.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/support/BaselineRatio.h"
#include "bench/support/FullScanFiles.h"
#include "document/DocumentData.h"
#include "document/IndexFileReader.h"

namespace {

constexpr int kPointCount = FullScanFiles::kPointCount;

const FullScanFiles& Scan() {
    static const FullScanFiles scan;
    return scan;
}

double MaxResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void OpenLargeScan(benchmark::State& state) {
    const std::string path = Scan().Path("pts");
    const double residentBefore = MaxResidentMegabytes();
    double heapInUse = 0;
    for (auto _ : state) {
        DocumentData data;
        OpenSummary summary;
        if (data.OpenPointFile(path, &summary) != OpenResult::Opened ||
            summary.triangles != FullScanFiles::kTriangleCount) {
            state.SkipWithError("the scan was not read whole");
            break;
        }
        heapInUse = double(mallinfo2().uordblks) / (1024.0 * 1024.0);
    }
    // The first Open sets the peak; later ones reuse the memory it freed.
    state.counters["peak_rss_growth_MB"] = MaxResidentMegabytes() - residentBefore;
    state.counters["heap_loaded_MB"] = heapInUse;
}
BENCHMARK(OpenLargeScan)->Unit(benchmark::kSecond)->Iterations(2)->UseRealTime();

void ReportBytes(benchmark::State& state, const std::string& path) {
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(std::filesystem::file_size(path)));
}

void IndexReaderOnTriangles(benchmark::State& state) {
    const std::string path = Scan().Path("trg");
    long long used = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "r");
        IndexFileReader reader(3, kPointCount);
        long long sum = 0;
        reader.Read(file, [&sum](const std::int32_t* index) { sum += index[2]; });
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
        used = reader.GetUsedLineCount();
    }
    state.counters["lines"] = double(used);
    ReportBytes(state, path);
}
BENCHMARK(IndexReaderOnTriangles)->Unit(benchmark::kMillisecond);

// The baseline: one fgets and one sscanf per line.
void FgetsSscanfOnTriangles(benchmark::State& state) {
    const std::string path = Scan().Path("trg");
    long long used = 0;
    for (auto _ : state) {
        std::FILE* file = std::fopen(path.c_str(), "r");
        char line[512];
        long long sum = 0;
        used = 0;
        while (std::fgets(line, sizeof line, file) != nullptr) {
            int a = 0;
            int b = 0;
            int c = 0;
            if (std::sscanf(line, "%d %d %d", &a, &b, &c) == 3 && a >= 0 && a < kPointCount &&
                b >= 0 && b < kPointCount && c >= 0 && c < kPointCount) {
                sum += c;
                ++used;
            }
        }
        std::fclose(file);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lines"] = double(used);
    ReportBytes(state, path);
}
BENCHMARK(FgetsSscanfOnTriangles)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return RunBenchmarksWithRatios(argc, argv,
                                   {{"IndexReaderOnTriangles", "FgetsSscanfOnTriangles"}});
}
