// make_bench_scan: writes the large inputs of the scale benchmarks, fast and
// the same bytes on every run.
//
//   make_bench_scan points N FILE     N image points of eight numbers a line,
//                                     as a stereo camera writes them, no sidecars
//   make_bench_scan full STEM         1000 x 1000 image points on a gently domed
//                                     grid, STEM.edg (about 2M edges), STEM.trg
//                                     (about 2M triangles), STEM.ppm (640 x 480)
//   make_bench_scan grid N STEM       the same kind of grid, N triangles
//   make_bench_scan fan N STEM        N triangles and N edges that all share
//                                     vertex 0 (and N + 1 points on a rim)
//   make_bench_scan repeat N STEM     N triangles "0 0 0" and N edges "0 0"
//                                     over one point
//   make_bench_scan skipped N FILE    N lines that make no point, one long line
//                                     of N bytes without a line end, then 1000
//                                     points
//   make_bench_scan ply FILE          the full scan's points and triangles as a
//                                     binary PLY mesh, for other programs to open
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// A buffered file of text written with hand-made number formatting: fprintf
// would take minutes for the largest inputs.
class Output {
  public:
    explicit Output(const std::string& path) : file(std::fopen(path.c_str(), "wb")) {
        if (file == nullptr) {
            std::perror(path.c_str());
            std::exit(1);
        }
        buffer.reserve(kFlushAt + 256);
    }
    ~Output() {
        Flush();
        if (std::fclose(file) != 0) {
            std::perror("close");
            std::exit(1);
        }
    }
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    void Char(char c) { buffer.push_back(c); }
    void Text(const char* text) { buffer.append(text); }
    void Integer(long long value) {
        char digits[24];
        int n = 0;
        const bool negative = value < 0;
        unsigned long long magnitude = negative ? 0ULL - static_cast<unsigned long long>(value)
                                                : static_cast<unsigned long long>(value);
        do {
            digits[n++] = char('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (negative) {
            buffer.push_back('-');
        }
        while (n > 0) {
            buffer.push_back(digits[--n]);
        }
    }
    // units / 10^decimals, written with exactly that many decimals.
    void Fixed(long long units, int decimals) {
        long long scale = 1;
        for (int i = 0; i < decimals; ++i) {
            scale *= 10;
        }
        if (units < 0) {
            buffer.push_back('-');
            units = -units;
        }
        Integer(units / scale);
        if (decimals > 0) {
            buffer.push_back('.');
            long long fraction = units % scale;
            char digits[24];
            for (int i = decimals - 1; i >= 0; --i) {
                digits[i] = char('0' + fraction % 10);
                fraction /= 10;
            }
            buffer.append(digits, static_cast<std::size_t>(decimals));
        }
    }
    void EndLine() {
        buffer.push_back('\n');
        if (buffer.size() >= kFlushAt) {
            Flush();
        }
    }
    void Bytes(const void* data, std::size_t size) {
        Flush();
        if (std::fwrite(data, 1, size, file) != size) {
            std::perror("write");
            std::exit(1);
        }
    }

  private:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 20;
    void Flush() {
        if (!buffer.empty() &&
            std::fwrite(buffer.data(), 1, buffer.size(), file) != buffer.size()) {
            std::perror("write");
            std::exit(1);
        }
        buffer.clear();
    }

    std::FILE* file;
    std::string buffer;
};

void ImagePointLine(Output& out, long long x, long long y, long long z, int r, int g, int b,
                    int row, int column) {
    out.Fixed(x, 6);
    out.Char(' ');
    out.Fixed(y, 6);
    out.Char(' ');
    out.Fixed(z, 6);
    out.Char(' ');
    out.Integer(r);
    out.Char(' ');
    out.Integer(g);
    out.Char(' ');
    out.Integer(b);
    out.Char(' ');
    out.Fixed(row * 10 + 5, 1);
    out.Char(' ');
    out.Fixed(column * 10 + 5, 1);
    out.EndLine();
}

// Positions in micro-units, as the camera's six decimals give them.
void WriteRandomPoints(long long count, const std::string& path) {
    Output out(path);
    std::mt19937_64 random(7);
    std::uniform_int_distribution<long long> lateral(-500000000, 500000000);
    std::uniform_int_distribution<long long> depth(1000000000, 3000000000);
    std::uniform_int_distribution<int> intensity(0, 255);
    for (long long i = 0; i < count; ++i) {
        const long long x = lateral(random);
        const long long y = lateral(random);
        const long long z = depth(random);
        const int r = intensity(random);
        const int g = intensity(random);
        const int b = intensity(random);
        ImagePointLine(out, x, y, z, r, g, b, int(i / 640 % 480), int(i % 640));
    }
}

void WritePicture(const std::string& path) {
    Output out(path);
    out.Text("P6\n# time = 12.5\n640 480\n255\n");
    std::vector<unsigned char> pixels(640 * 480 * 3);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = static_cast<unsigned char>(i * 7 % 251);
    }
    out.Bytes(pixels.data(), pixels.size());
}

// A side x side grid of image points, domed, with its edges along the grid
// and two triangles per cell, the first `triangles` of them written.
void WriteGrid(int side, long long triangleLimit, const std::string& stem) {
    {
        Output out(stem + ".pts");
        for (int r = 0; r < side; ++r) {
            for (int c = 0; c < side; ++c) {
                const long long x = (c - side / 2) * 1000LL;
                const long long y = (r - side / 2) * 1000LL;
                const long long z = 1500000 + 100LL * ((long long)r * c % 97);
                ImagePointLine(out, x, y, z, c % 256, r % 256, (r + c) % 256,
                               int((long long)r * 480 / side), int((long long)c * 640 / side));
            }
        }
    }
    Output edges(stem + ".edg");
    Output triangles(stem + ".trg");
    long long written = 0;
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const long long i = (long long)r * side + c;
            if (c + 1 < side) {
                edges.Integer(i);
                edges.Char(' ');
                edges.Integer(i + 1);
                edges.EndLine();
            }
            if (r + 1 < side) {
                edges.Integer(i);
                edges.Char(' ');
                edges.Integer(i + side);
                edges.EndLine();
            }
            if (c + 1 < side && r + 1 < side && written < triangleLimit) {
                const long long corners[2][3] = {{i, i + 1, i + side},
                                                 {i + 1, i + side + 1, i + side}};
                for (const auto& t : corners) {
                    triangles.Integer(t[0]);
                    triangles.Char(' ');
                    triangles.Integer(t[1]);
                    triangles.Char(' ');
                    triangles.Integer(t[2]);
                    triangles.EndLine();
                }
                written += 2;
            }
        }
    }
}

void WriteFan(long long count, const std::string& stem) {
    {
        Output out(stem + ".pts");
        ImagePointLine(out, 0, 0, 1500000, 128, 128, 128, 240, 320);
        for (long long i = 0; i <= count; ++i) {
            // Round a circle in fixed steps; exactness does not matter here.
            const long long x = (i * 7919) % 2000001 - 1000000;
            const long long y = (i * 104729) % 2000001 - 1000000;
            ImagePointLine(out, x, y, 1500000, int(i % 256), 0, 0, int(i % 480), int(i % 640));
        }
    }
    Output edges(stem + ".edg");
    Output triangles(stem + ".trg");
    for (long long i = 1; i <= count; ++i) {
        edges.Text("0 ");
        edges.Integer(i);
        edges.EndLine();
        triangles.Text("0 ");
        triangles.Integer(i);
        triangles.Char(' ');
        triangles.Integer(i + 1);
        triangles.EndLine();
    }
}

void WriteRepeat(long long count, const std::string& stem) {
    {
        Output out(stem + ".pts");
        ImagePointLine(out, 0, 0, 1500000, 128, 128, 128, 240, 320);
    }
    Output edges(stem + ".edg");
    Output triangles(stem + ".trg");
    for (long long i = 0; i < count; ++i) {
        edges.Text("0 0");
        edges.EndLine();
        triangles.Text("0 0 0");
        triangles.EndLine();
    }
}

void WriteSkipped(long long count, const std::string& path) {
    Output out(path);
    for (long long i = 0; i < count; ++i) {
        out.Text(i % 2 == 0 ? "# no point here" : "1 2");
        out.EndLine();
    }
    for (long long i = 0; i < count; ++i) {
        out.Char(i % 10 == 0 ? ' ' : 'x');
        if (i % 4096 == 0) {
            out.EndLine();  // flushes now and then; the line end is counted
        }
    }
    out.EndLine();
    for (int i = 0; i < 1000; ++i) {
        ImagePointLine(out, i * 1000, -i * 1000, 1500000, i % 256, 0, 0, i % 480, i % 640);
    }
}

// The full scan's grid as a binary little-endian PLY: float positions, byte
// colours, one face per triangle.
void WritePly(const std::string& path) {
    constexpr int side = 1000;
    const long long faces = 2LL * (side - 1) * (side - 1);
    Output out(path);
    std::string header =
        "ply\nformat binary_little_endian 1.0\nelement vertex " + std::to_string(side * side) +
        "\nproperty float x\nproperty float y\nproperty float z\n"
        "property uchar red\nproperty uchar green\nproperty uchar blue\n"
        "element face " +
        std::to_string(faces) + "\nproperty list uchar int vertex_indices\nend_header\n";
    out.Text(header.c_str());
    std::vector<unsigned char> bytes;
    bytes.reserve(std::size_t{side} * side * 15);
    const auto put = [&bytes](const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    for (int r = 0; r < side; ++r) {
        for (int c = 0; c < side; ++c) {
            const float xyz[3] = {float((c - side / 2) * 0.001), float((r - side / 2) * 0.001),
                                  float(1.5 + 0.0001 * ((long long)r * c % 97))};
            const unsigned char rgb[3] = {static_cast<unsigned char>(c % 256),
                                          static_cast<unsigned char>(r % 256),
                                          static_cast<unsigned char>((r + c) % 256)};
            put(xyz, sizeof xyz);
            put(rgb, sizeof rgb);
        }
    }
    out.Bytes(bytes.data(), bytes.size());
    bytes.clear();
    for (int r = 0; r + 1 < side; ++r) {
        for (int c = 0; c + 1 < side; ++c) {
            const int i = r * side + c;
            const int corners[2][3] = {{i, i + 1, i + side}, {i + 1, i + side + 1, i + side}};
            for (const auto& t : corners) {
                const unsigned char three = 3;
                put(&three, 1);
                put(t, sizeof t);
            }
        }
    }
    out.Bytes(bytes.data(), bytes.size());
}

[[noreturn]] void Usage() {
    std::fputs(
        "usage: make_bench_scan points N FILE | full STEM | grid N STEM | fan N STEM |\n"
        "       repeat N STEM | skipped N FILE | ply FILE\n",
        stderr);
    std::exit(64);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        Usage();
    }
    const std::string mode = argv[1];
    if (mode == "full" && argc == 3) {
        WriteGrid(1000, -1 + (1LL << 62), argv[2]);
        WritePicture(std::string(argv[2]) + ".ppm");
        return 0;
    }
    if (mode == "ply" && argc == 3) {
        WritePly(argv[2]);
        return 0;
    }
    if (argc != 4) {
        Usage();
    }
    const long long count = std::atoll(argv[2]);
    if (count <= 0) {
        Usage();
    }
    if (mode == "points") {
        WriteRandomPoints(count, argv[3]);
    } else if (mode == "grid") {
        // The smallest square grid with that many triangles.
        int side = 2;
        while (2LL * (side - 1) * (side - 1) < count) {
            ++side;
        }
        WriteGrid(side, count, argv[3]);
    } else if (mode == "fan") {
        WriteFan(count, argv[3]);
    } else if (mode == "repeat") {
        WriteRepeat(count, argv[3]);
    } else if (mode == "skipped") {
        WriteSkipped(count, argv[3]);
    } else {
        Usage();
    }
    return 0;
}
