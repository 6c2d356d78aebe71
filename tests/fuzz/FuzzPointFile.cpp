// Any bytes as a point file. The cloud must hold, index for index, the points
// that fgets with a 512-byte buffer and sscanf make of the file: the same
// kinds and the same values, bit for bit, since the edge and triangle files
// address points by their place. An input whose size is a multiple of three
// is also read with the end of the reader's first block inside it.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "geometry/PointCloud.h"
#include "tests/fuzz/BlockStraddle.h"
#include "tests/fuzz/FuzzScratch.h"
#include "tests/fuzz/ReferenceScan.h"

namespace {

constexpr double kColorScale = 0.00392156862745098;

// A point as fgets and sscanf make it: x y z, then red green blue, then row
// and column, as far as its kind has them.
struct Expected {
    PointKind kind;
    double values[8];
};

[[noreturn]] void Fail(const char* what, long long index) {
    std::fprintf(stderr, "point %lld: %s\n", index, what);
    std::abort();
}

// The line forms by their count of leading numbers. A line with a value that
// is not finite makes no point: it would poison the centroid and the normals.
bool MakeExpected(const char* piece, Expected& point) {
    double v[8];
    const int count = ScanDoublesInCLocale(piece, v);
    int used = 0;
    if (count >= 8) {
        point.kind = PointKind::Image;
        used = 8;
    } else if (count >= 6) {
        point.kind = PointKind::Color;
        used = 6;
    } else if (count >= 4) {
        point.kind = PointKind::Grey;
        used = 4;
    } else if (count == 3) {
        point.kind = PointKind::Plain;
        used = 3;
    } else {
        return false;
    }
    for (int i = 3; i < used && i < 6; ++i) {
        v[i] *= kColorScale;
    }
    for (int i = 0; i < used; ++i) {
        if (!std::isfinite(v[i])) {
            return false;
        }
    }
    if (point.kind == PointKind::Grey) {
        v[4] = v[5] = v[3];
    }
    std::memcpy(point.values, v, sizeof v);
    return true;
}

std::vector<Expected> ReadWithFgets(const std::string& path, long long& skipped) {
    std::vector<Expected> points;
    skipped = 0;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        std::abort();
    }
    char piece[512];
    while (NextPieceWithFgets(file, piece)) {
        Expected point;
        if (MakeExpected(piece, point)) {
            points.push_back(point);
        } else {
            ++skipped;
        }
    }
    std::fclose(file);
    return points;
}

bool Same(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void Compare(const PointCloud& cloud, const std::vector<Expected>& expected, long long skipped) {
    if (cloud.GetCount() != static_cast<int>(expected.size()) ||
        cloud.GetSkippedLineCount() != skipped) {
        std::fprintf(stderr, "cloud: %d points, %lld skipped; fgets and sscanf: %zu, %lld\n",
                     cloud.GetCount(), cloud.GetSkippedLineCount(), expected.size(), skipped);
        std::abort();
    }
    for (int i = 0; i < cloud.GetCount(); ++i) {
        const Expected& e = expected[i];
        const Vector3* p = cloud.GetPoint(i);
        if (p == nullptr || cloud.GetKind(i) != e.kind) {
            Fail("of another kind", i);
        }
        if (!Same(p->x, e.values[0]) || !Same(p->y, e.values[1]) || !Same(p->z, e.values[2])) {
            Fail("at another position", i);
        }
        const ColorPoint* c = cloud.GetColorPoint(i);
        if ((c != nullptr) != HasColor(e.kind)) {
            Fail("colour and kind disagree", i);
        }
        if (c != nullptr && (!Same(c->red, e.values[3]) || !Same(c->green, e.values[4]) ||
                             !Same(c->blue, e.values[5]))) {
            Fail("of another colour", i);
        }
        const ImagePoint* m = cloud.GetImagePoint(i);
        if ((m != nullptr) != HasImagePixel(e.kind)) {
            Fail("camera pixel and kind disagree", i);
        }
        if (m != nullptr &&
            (!Same(m->imageRow, e.values[6]) || !Same(m->imageColumn, e.values[7]))) {
            Fail("from another camera pixel", i);
        }
    }
    if (cloud.GetPoint(cloud.GetCount()) != nullptr || cloud.GetPoint(-1) != nullptr) {
        Fail("found outside the cloud", cloud.GetCount());
    }
}

void ReadAndCompare(const std::string& bytes) {
    const std::string path = WriteScratchFile(
        "cloud.pts", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    PointCloud cloud;
    if (!cloud.ReadPointFile(path)) {
        Fail("an existing file did not open", -1);
    }
    long long skipped = 0;
    const std::vector<Expected> expected = ReadWithFgets(path, skipped);
    Compare(cloud, expected, skipped);
    // Every point is finite, so their mean is too, however large they are.
    const Vector3 running = cloud.GetCentroid();
    if (!std::isfinite(running.x) || !std::isfinite(running.y) || !std::isfinite(running.z)) {
        Fail("a centroid that is not finite", -1);
    }
    if (cloud.Center()) {
        Vector3 centroid;
        cloud.RecomputeCentroid(centroid);
        if (!std::isfinite(centroid.x) || !std::isfinite(centroid.y) ||
            !std::isfinite(centroid.z)) {
            Fail("a centred cloud whose centroid is not finite", -1);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    ReadAndCompare(input);
    if (size > 0 && size % 3 == 0) {
        long long pieces = 0;
        const std::size_t inside = std::hash<std::string_view>{}(input) % (size + 1);
        ReadAndCompare(BlockStraddleFiller(inside, pieces) + input);
    }
    return 0;
}
