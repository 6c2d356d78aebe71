// The buffered export writers against one fprintf per piece, on a scan of a
// million points and two million triangles. Both write the same bytes (checked
// before anything is timed) into /dev/null, so that the figures are those of
// formatting and system calls, not of a disk.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include <benchmark/benchmark.h>

#include "FprintfExport.h"
#include "bench/support/BaselineRatio.h"
#include "document/ExportWriter.h"
#include "document/TextListWriters.h"
#include "document/VrmlWriter.h"
#include "geometry/ImagePoint.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

namespace {

constexpr int kColumns = 1000;
constexpr int kRows = 1000;

// A centred, domed 1000 x 1000 sheet of image points, 0.5 apart, two
// triangles per cell, with a hole now and then whose corners keep no normal.
struct Scan {
    // Point (r, c) gets index r * 1000 + c and the vertices are added in the same order, so
    // points, vertices and triangle corners share one numbering. The normals come last because
    // they are computed from the finished triangles.
    Scan() {
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                // c runs from 0 to 999, so x goes from -250 to 249.5 apart from the ripple.
                // Without the ripple every x and y would be a multiple of 0.5 and print mostly
                // zeros after the point.
                const double x = (c - kColumns / 2) * 0.5 + 0.013 * std::sin(r * 0.7);
                const double y = (r - kRows / 2) * 0.5 + 0.011 * std::cos(c * 0.3);
                const double z = 40.0 - (x * x + y * y) / 2000.0;
                // The remainder, 0 to 255, is scaled to 0 to 1: r = 1, c = 20 gives 267 % 256 = 11
                // and a grey of about 0.043.
                const double grey = ((r * 7 + c * 13) % 256) * 0.00392156862745098;
                cloud.AddPoint(new ImagePoint(x, y, z, grey, grey * 0.9, grey * 0.8, r, c));
            }
        }
        for (int i = 0; i < cloud.GetCount(); ++i) {
            mesh.AddVertex(cloud.GetPoint(i));
        }
        for (int r = 0; r + 1 < kRows; ++r) {
            for (int c = 0; c + 1 < kColumns; ++c) {
                // Leaves out 110 cells, where 10 rows (50, 147, up to 923) meet 11 columns (40,
                // 129, up to 930), so the mesh has 2 * (999 * 999 - 110) = 1995782 triangles.
                if (r % 97 == 50 && c % 89 == 40) {
                    continue;
                }
                // For r = 1, c = 2 the triangles are (1002, 1003, 2002) and (2002, 1003, 2003).
                // They run along their shared edge in opposite directions, so both have the same
                // winding.
                const int i = r * kColumns + c;
                mesh.AddTriangle(i, i + 1, i + kColumns);
                mesh.AddTriangle(i + kColumns, i + 1, i + kColumns + 1);
            }
        }
        mesh.ComputeVertexNormals();
    }

    PointCloud cloud;
    TriangleMesh mesh;
    Material material;
};

// Built on the first call and kept until the process ends. OutputsAgree makes that call, so no
// timed run pays for the building.
const Scan& TheScan() {
    static const Scan* scan = new Scan;
    return *scan;
}

// FNV-1a over everything written, with the length: enough to tell two
// outputs of 150 MB apart without holding them.
struct Digest {
    // The result depends on the bytes and their order, not on how they are cut into calls, so
    // stdio and ExportWriter may pass on pieces of different sizes. The cast matters where char is
    // signed: a negative value would be widened and flip the upper bits of the hash.
    void Add(const char* data, std::size_t size) {
        for (std::size_t i = 0; i < size; ++i) {
            hash = (hash ^ static_cast<unsigned char>(data[i])) * 1099511628211ull;
        }
        length += size;
    }
    bool operator==(const Digest&) const = default;

    std::uint64_t hash = 14695981039346656037ull;
    std::uint64_t length = 0;
};

class DigestSink : public ExportSink {
  public:
    bool WriteBytes(const char* data, std::size_t size) override {
        digest.Add(data, size);
        return true;
    }
    Digest digest;
};

class FdSink : public ExportSink {
  public:
    explicit FdSink(int fd) : fd(fd) {}
    bool WriteBytes(const char* data, std::size_t size) override {
        // write may take only part of the data, so the rest is offered again. A return of 0 counts
        // as failure, or the loop might never end.
        while (size > 0) {
            const ssize_t written = write(fd, data, size);
            if (written <= 0) {
                return false;
            }
            data += written;
            size -= static_cast<std::size_t>(written);
        }
        return true;
    }

  private:
    int fd;
};

ssize_t WriteToDigest(void* cookie, const char* data, std::size_t size) {
    static_cast<Digest*>(cookie)->Add(data, size);
    // A smaller count would tell stdio that the write failed.
    return static_cast<ssize_t>(size);
}

template <typename Write>
Digest DigestOfFprintf(Write write) {
    Digest digest;
    cookie_io_functions_t functions{nullptr, WriteToDigest, nullptr, nullptr};
    std::FILE* file = fopencookie(&digest, "w", functions);
    write(file);
    // fclose pushes out what stdio still holds, so the digest is complete only after it. The
    // digest also has to outlive the stream, which keeps its address.
    std::fclose(file);
    return digest;
}

template <typename Write>
Digest DigestOfWriter(Write write) {
    DigestSink sink;
    ExportWriter writer(sink);
    write(writer);
    writer.Flush();
    return sink.digest;
}

bool OutputsAgree() {
    const Scan& scan = TheScan();
    const bool vrml = DigestOfFprintf([&](std::FILE* f) {
                          FprintfVrml(f, scan.cloud, scan.mesh, scan.material);
                      }) == DigestOfWriter([&](ExportWriter& w) {
                          WriteVrml(w, scan.cloud, scan.mesh, scan.material);
                      });
    const bool raw = DigestOfFprintf([&](std::FILE* f) { FprintfRawTriangles(f, scan.mesh); }) ==
                     DigestOfWriter([&](ExportWriter& w) { WriteRawTriangles(w, scan.mesh); });
    if (!vrml || !raw) {
        std::fprintf(stderr, "the writers and fprintf disagree:%s%s\n", vrml ? "" : " VRML",
                     raw ? "" : " RAW");
    }
    return vrml && raw;
}

template <typename Write>
void TimeFprintf(benchmark::State& state, Write write) {
    for (auto _ : state) {
        std::FILE* file = std::fopen("/dev/null", "w+");
        write(file);
        // The last buffered bytes go out here, so closing belongs to the timed work and can still
        // report a failed write.
        if (std::fclose(file) != 0) {
            state.SkipWithError("fclose failed");
        }
    }
}

template <typename Write>
void TimeWriter(benchmark::State& state, Write write) {
    for (auto _ : state) {
        const int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
        FdSink sink(fd);
        ExportWriter writer(sink);
        write(writer);
        // Flush has to come before close, since the writer may still hold bytes for fd.
        if (!writer.Flush() || close(fd) != 0) {
            state.SkipWithError("write failed");
        }
    }
}

void VrmlFprintf(benchmark::State& state) {
    const Scan& scan = TheScan();
    TimeFprintf(state, [&](std::FILE* f) { FprintfVrml(f, scan.cloud, scan.mesh, scan.material); });
}

void VrmlWriter(benchmark::State& state) {
    const Scan& scan = TheScan();
    TimeWriter(state, [&](ExportWriter& w) { WriteVrml(w, scan.cloud, scan.mesh, scan.material); });
}

void RawFprintf(benchmark::State& state) {
    const Scan& scan = TheScan();
    TimeFprintf(state, [&](std::FILE* f) { FprintfRawTriangles(f, scan.mesh); });
}

void RawWriter(benchmark::State& state) {
    const Scan& scan = TheScan();
    TimeWriter(state, [&](ExportWriter& w) { WriteRawTriangles(w, scan.mesh); });
}

// main pairs these benchmarks by function name, so renaming one needs the same change there.
BENCHMARK(VrmlFprintf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(VrmlWriter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawFprintf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(RawWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    if (!OutputsAgree()) {
        return 1;
    }
    return RunBenchmarksWithRatios(argc, argv,
                                   {{"VrmlWriter", "VrmlFprintf"}, {"RawWriter", "RawFprintf"}});
}
