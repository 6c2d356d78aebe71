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
#include "bench/support/ScratchFolder.h"
#include "document/DocumentData.h"
#include "document/IndexFileReader.h"

namespace {

constexpr int kSide = 1000;
constexpr int kPointCount = kSide * kSide;

// The scan's files in a folder of their own, written once per run and
// removed at exit.
class LargeScan {
  public:
    LargeScan() {
        WritePoints();
        WriteIndexFiles();
        WritePicture();
    }

    std::string Path(const char* suffix) const {
        return folder.File("scan." + std::string(suffix));
    }

  private:
    void WritePoints() const {
        std::FILE* file = std::fopen(Path("pts").c_str(), "w");
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                std::fprintf(file, "%.6f %.6f %.6f %d %d %d %d %d\n", (c - 500) * 0.001,
                             (r - 500) * 0.001, 1.5 + 0.0001 * ((r * c) % 97), c % 256, r % 256,
                             (r + c) % 256, r * 480 / kSide, c * 640 / kSide);
            }
        }
        std::fclose(file);
    }

    void WriteIndexFiles() const {
        std::FILE* edges = std::fopen(Path("edg").c_str(), "w");
        std::FILE* triangles = std::fopen(Path("trg").c_str(), "w");
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                const int i = r * kSide + c;
                if (c + 1 < kSide) {
                    std::fprintf(edges, "%d %d\n", i, i + 1);
                }
                if (r + 1 < kSide) {
                    std::fprintf(edges, "%d %d\n", i, i + kSide);
                }
                if (c + 1 < kSide && r + 1 < kSide) {
                    std::fprintf(triangles, "%d %d %d\n%d %d %d\n", i, i + 1, i + kSide, i + 1,
                                 i + kSide + 1, i + kSide);
                }
            }
        }
        std::fclose(edges);
        std::fclose(triangles);
    }

    void WritePicture() const {
        std::FILE* file = std::fopen(Path("ppm").c_str(), "wb");
        std::fprintf(file, "P6\n# time = 12.5\n640 480\n255\n");
        for (int i = 0; i < 640 * 480 * 3; ++i) {
            std::fputc(i * 7 % 251, file);
        }
        std::fclose(file);
    }

    ScratchFolder folder;
};

const LargeScan& Scan() {
    static const LargeScan scan;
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
            summary.triangles != 2 * (kSide - 1) * (kSide - 1)) {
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
