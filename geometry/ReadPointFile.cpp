#include <cmath>
#include <cstdio>
#include <new>
#include <string_view>

#include "geometry/LinePieceReader.h"
#include "geometry/PointCloud.h"
#include "geometry/PointLineParser.h"

namespace {

// The double nearest 1/255: intensities 0 to 255 become 0 to 1.
constexpr double kColorScale = 0.00392156862745098;

bool AllFinite(const double* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i])) {
            return false;
        }
    }
    return true;
}

// Makes the point of the line's form and adds it; the index, or -1 when the
// line makes no point. A value that is not finite (inf, nan, or a decimal beyond
// the range of a double) would poison the centroid, the centring and every
// normal of the mesh, so such a line is dropped like a malformed one; values
// beyond those the form uses do not matter.
int AddLinePoint(PointCloud& cloud, double values[kMaxPointLineValues], int leadingNumbers) {
    const int used = CountUsedValues(leadingNumbers);
    if (used == 0) {
        return -1;
    }
    for (int i = 3; i < used && i < 6; ++i) {
        values[i] *= kColorScale;
    }
    if (!AllFinite(values, used)) {
        return -1;
    }
    // Doubling while reading, then Compact at the end: growing by the array's
    // fixed step would copy a million-point cloud's slots a thousand times.
    cloud.ReserveForNextAdd();
    const double* v = values;
    int index;
    switch (used) {
        case 8:
            index = cloud.AddPoint(new ImagePoint(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]));
            break;
        case 6:
            index = cloud.AddPoint(new ColorPoint(v[0], v[1], v[2], v[3], v[4], v[5]));
            break;
        case 4:
            index = cloud.AddPoint(new ColorPoint(v[0], v[1], v[2], v[3]), true);
            break;
        default:
            index = cloud.AddPoint(new Vector3(v[0], v[1], v[2]));
            break;
    }
    if (index < 0) {
        // The array found no room for a good point: dropping it would shift
        // every later index of the sidecars, so the Open fails instead.
        throw std::bad_alloc();
    }
    return index;
}

}  // namespace

bool PointCloud::ReadPointFile(const std::string& path) {
    Clear();
    skippedLines = 0;
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    LinePieceReader reader(file);
    std::string_view piece;
    double values[kMaxPointLineValues];
    while (reader.NextPiece(piece)) {
        const int leadingNumbers = ParsePointLine(piece.data(), values);
        if (AddLinePoint(*this, values, leadingNumbers) < 0) {
            ++skippedLines;
        }
    }
    // fopen succeeds on a directory and the first read fails: a path that
    // yields not one byte before an error is no file that could be opened.
    const bool unreadable = reader.HadReadError() && reader.GetBytesRead() == 0;
    std::fclose(file);
    Compact();
    return !unreadable;
}
