// The PLY, OBJ and glTF formats at scan sizes, each against the point-file
// reader on the same scan in the same run:
//   Read/*    a cloud of N image points from its .pts (the baseline), from the
//             binary and the text PLY export of its points, and (with Assimp)
//             the same binary PLY through Assimp's importer, which is what a
//             library reader would cost;
//   Open/*    the whole Open of the scan (points, 2N triangles, picture) from
//             the point file and its sidecars (the baseline) and from its
//             binary PLY export;
//   Export/*  a textured scan of N points with 2N triangles written to each
//             format through the safe writer, as tornesk-export does;
//   ExportInMemory/*  the same exports into a file system in memory
//             (/dev/shm), whose sync has no disk to wait for: the encoding
//             and the writing alone, so that the difference is what the
//             sync costs;
//   Write/ply_binary, WriteInMemory/ply_binary  the PLY writer alone, of the
//             scan already copied out of the document, to the disk (synced)
//             and into memory.
// The ratios printed at the end are of medians over interleaved repetitions.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/BaselineRatio.h"
#include "bench/support/ScratchFolder.h"
#include "document/DocumentData.h"
#include "document/ExportFile.h"
#include "document/ExportSequence.h"
#include "document/formats/ExportedScan.h"
#include "document/formats/PlyReader.h"
#include "document/formats/PlyScanLoader.h"
#include "document/formats/PlyWriter.h"
#include "geometry/PointCloud.h"

#ifdef TORNESK_BENCH_ASSIMP
#include <assimp/scene.h>
#include <assimp/Importer.hpp>
#endif

namespace {

constexpr int kColumns = 1000;

// A scan of rows x 1000 image points over a 1000 x rows picture, with two
// triangles per grid cell, written as the camera writes it, and opened once.
class Scan {
  public:
    explicit Scan(int points) : points(points) {
        const int rows = points / kColumns;
        pointFile = folder.File("scan.pts");
        std::FILE* file = std::fopen(pointFile.c_str(), "w");
        std::mt19937 random(7);
        std::uniform_int_distribution<int> intensity(0, 255);
        for (int i = 0; i < points; ++i) {
            const int row = i / kColumns;
            const int column = i % kColumns;
            std::fprintf(file, "%.6f %.6f %.6f %d %d %d %d %d\n", column * 0.5 - 250.0,
                         row * 0.5 - 250.0, 2000.0 + (i % 97) * 0.25, intensity(random),
                         intensity(random), intensity(random), row, column);
        }
        std::fclose(file);
        file = std::fopen(folder.File("scan.trg").c_str(), "w");
        for (int row = 0; row + 1 < rows; ++row) {
            for (int column = 0; column + 1 < kColumns; ++column) {
                const int a = row * kColumns + column;
                std::fprintf(file, "%d %d %d\n%d %d %d\n", a, a + 1, a + kColumns, a + kColumns,
                             a + 1, a + kColumns + 1);
            }
        }
        std::fclose(file);
        file = std::fopen(folder.File("scan.ppm").c_str(), "wb");
        std::fprintf(file, "P6\n%d %d\n255\n", kColumns > 1024 ? 1024 : kColumns,
                     rows > 1024 ? 1024 : rows);
        for (int i = 0; i < 3 * 1000 * (rows > 1024 ? 1024 : rows); ++i) {
            std::fputc(intensity(random), file);
        }
        std::fclose(file);
        data.OpenPointFile(pointFile);
        exported = CollectExportedScan(data);
        ExportToFile(ExportFormat::Ply, data, folder.File("scan.ply"));
        // The points alone, as the point file holds them.
        ExportedScan cloud = CollectExportedScan(data);
        cloud.triangles.clear();
        cloud.hasNormals = false;
        cloud.hasTexCoords = false;
        WritePlyFile(cloud, PlyEncoding::BinaryLittleEndian, folder.File("cloud.ply"));
        WritePlyFile(cloud, PlyEncoding::Ascii, folder.File("text.ply"));
    }

    static bool WritePlyFile(const ExportedScan& scan, PlyEncoding encoding,
                             const std::string& path) {
        ExportFile file;
        if (!file.Create(path)) {
            return false;
        }
        WritePly(file.GetWriter(), scan, encoding);
        return file.Commit();
    }

    ScratchFolder folder;
    int points;
    std::string pointFile;
    DocumentData data;
    ExportedScan exported;  // the whole scan, as the exports copy it out
};

const Scan& GetScan(int points) {
    static std::map<int, std::unique_ptr<Scan>> scans;
    std::unique_ptr<Scan>& scan = scans[points];
    if (!scan) {
        scan = std::make_unique<Scan>(points);
    }
    return *scan;
}

bool ReadPointFileCloud(const Scan& scan, std::size_t& count) {
    PointCloud cloud;
    const bool read = cloud.ReadPointFile(scan.pointFile);
    count = std::size_t(cloud.GetCount());
    return read;
}

template <const char* kFile>
bool ReadPlyFileCloud(const Scan& scan, std::size_t& count) {
    PointCloud cloud;
    PlyScan ply;
    std::string error;
    const bool read =
        ReadPlyCloud(scan.folder.File(kFile), cloud, ply, error) == PlyReadResult::Read;
    count = std::size_t(cloud.GetCount());
    return read;
}

constexpr char kBinaryPly[] = "cloud.ply";
constexpr char kTextPly[] = "text.ply";

#ifdef TORNESK_BENCH_ASSIMP
bool ReadWithAssimp(const Scan& scan, std::size_t& count) {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(scan.folder.File(kBinaryPly), 0);
    count = scene != nullptr && scene->mNumMeshes > 0 ? scene->mMeshes[0]->mNumVertices : 0;
    return scene != nullptr;
}
#endif

template <bool (*Read)(const Scan&, std::size_t&)>
void ReadCloud(benchmark::State& state) {
    const Scan& scan = GetScan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::size_t count = 0;
        if (!Read(scan, count) || count != std::size_t(scan.points)) {
            state.SkipWithError("the scan was not read whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * scan.points);
}

// The whole Open: the point file with its .trg and .ppm, or the PLY export of
// the same scan (points, colours, triangles; no sidecars).
template <bool kPly>
void OpenScan(benchmark::State& state) {
    const Scan& scan = GetScan(static_cast<int>(state.range(0)));
    const std::string path = kPly ? scan.folder.File("scan.ply") : scan.pointFile;
    for (auto _ : state) {
        DocumentData data;
        if (data.OpenPointFile(path) != OpenResult::Opened ||
            data.m_pMesh->GetTriangleCount() != scan.data.m_pMesh->GetTriangleCount()) {
            state.SkipWithError("the scan did not open whole");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * scan.points);
}

// Where files in memory can be made, or nothing.
const ScratchFolder* GetMemoryFolder() {
    static const std::unique_ptr<ScratchFolder> folder = [] {
        std::error_code error;
        return std::filesystem::is_directory("/dev/shm", error)
                   ? std::make_unique<ScratchFolder>("/dev/shm")
                   : std::unique_ptr<ScratchFolder>();
    }();
    return folder.get();
}

template <ExportFormat kFormat, bool kInMemory = false>
void ExportScan(benchmark::State& state) {
    const Scan& scan = GetScan(static_cast<int>(state.range(0)));
    const ScratchFolder* folder = kInMemory ? GetMemoryFolder() : &scan.folder;
    if (folder == nullptr) {
        state.SkipWithError("no file system in memory at /dev/shm");
        return;
    }
    const std::string target = folder->File("export.out");
    for (auto _ : state) {
        if (ExportToFile(kFormat, scan.data, target) != ExportResult::Written) {
            state.SkipWithError("the export failed");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * scan.points);
}

template <bool kInMemory>
void WriteBinaryPly(benchmark::State& state) {
    const Scan& scan = GetScan(static_cast<int>(state.range(0)));
    const ScratchFolder* folder = kInMemory ? GetMemoryFolder() : &scan.folder;
    if (folder == nullptr) {
        state.SkipWithError("no file system in memory at /dev/shm");
        return;
    }
    const std::string target = folder->File("write.ply");
    for (auto _ : state) {
        if (!Scan::WritePlyFile(scan.exported, PlyEncoding::BinaryLittleEndian, target)) {
            state.SkipWithError("the file was not written");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * scan.points);
}

void Sizes(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(1000000)->Arg(5000000)->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(ReadCloud<ReadPointFileCloud>)->Name("Read/point_file_baseline")->Apply(Sizes);
BENCHMARK(ReadCloud<ReadPlyFileCloud<kBinaryPly>>)->Name("Read/ply_binary")->Apply(Sizes);
BENCHMARK(ReadCloud<ReadPlyFileCloud<kTextPly>>)->Name("Read/ply_ascii")->Apply(Sizes);
#ifdef TORNESK_BENCH_ASSIMP
BENCHMARK(ReadCloud<ReadWithAssimp>)->Name("Read/ply_binary_assimp")->Apply(Sizes);
#endif
BENCHMARK(OpenScan<false>)->Name("Open/point_file_and_sidecars_baseline")->Apply(Sizes);
BENCHMARK(OpenScan<true>)->Name("Open/ply_binary")->Apply(Sizes);
BENCHMARK(ExportScan<ExportFormat::Ply>)->Name("Export/ply_binary")->Apply(Sizes);
BENCHMARK(ExportScan<ExportFormat::PlyAscii>)->Name("Export/ply_ascii")->Apply(Sizes);
BENCHMARK(ExportScan<ExportFormat::Obj>)->Name("Export/obj_mtl_png")->Apply(Sizes);
BENCHMARK(ExportScan<ExportFormat::Gltf>)->Name("Export/gltf_binary")->Apply(Sizes);
BENCHMARK(ExportScan<ExportFormat::Ply, true>)->Name("ExportInMemory/ply_binary")->Apply(Sizes);
BENCHMARK(WriteBinaryPly<false>)->Name("Write/ply_binary")->Apply(Sizes);
BENCHMARK(WriteBinaryPly<true>)->Name("WriteInMemory/ply_binary")->Apply(Sizes);
BENCHMARK(ExportScan<ExportFormat::PlyAscii, true>)->Name("ExportInMemory/ply_ascii")->Apply(Sizes);
BENCHMARK(ExportScan<ExportFormat::Obj, true>)->Name("ExportInMemory/obj_mtl_png")->Apply(Sizes);
BENCHMARK(ExportScan<ExportFormat::Gltf, true>)->Name("ExportInMemory/gltf_binary")->Apply(Sizes);

}  // namespace

int main(int argc, char** argv) {
    std::vector<BaselineComparison> comparisons;
    for (const char* size : {"1000000", "5000000"}) {
        const auto named = [size](const char* name) { return std::string(name) + "/" + size; };
        comparisons.push_back({named("Read/ply_binary"), named("Read/point_file_baseline")});
        comparisons.push_back({named("Read/ply_ascii"), named("Read/point_file_baseline")});
        comparisons.push_back({named("Read/ply_binary"), named("Read/ply_binary_assimp")});
        comparisons.push_back(
            {named("Open/ply_binary"), named("Open/point_file_and_sidecars_baseline")});
        // Writing the scan's binary PLY against reading its point file: with
        // the sync, and without it (encoding and writing alone).
        comparisons.push_back({named("Export/ply_binary"), named("Read/point_file_baseline")});
        comparisons.push_back(
            {named("ExportInMemory/ply_binary"), named("Read/point_file_baseline")});
        // The writer alone, of the scan already out of the document.
        comparisons.push_back({named("Write/ply_binary"), named("Read/point_file_baseline")});
        comparisons.push_back(
            {named("WriteInMemory/ply_binary"), named("Read/point_file_baseline")});
        // What the sync leaves of each export's speed.
        for (const char* format : {"ply_binary", "ply_ascii", "obj_mtl_png", "gltf_binary"}) {
            comparisons.push_back({named((std::string("Export/") + format).c_str()),
                                   named((std::string("ExportInMemory/") + format).c_str())});
        }
    }
    return RunBenchmarksWithRatios(argc, argv, comparisons);
}
