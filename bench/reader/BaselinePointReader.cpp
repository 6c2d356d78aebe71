/*
 * Turns a text file of points into cloud entries, one line at a time. Both public functions go
 * through ReadLines, which empties the cloud, hands each line to AddLinePoint and compacts the
 * cloud at the end. AddLinePoint picks the point type by how many numbers the line yields.
 */
#include "BaselinePointReader.h"

#include <cstdio>

#include "geometry/PointCloud.h"

namespace {

// 1/255, which maps colours 0..255 to 0..1: 51 becomes 0.2.
constexpr double kColorScale = 0.00392156862745098;

// The cloud grows by its fixed step; `doubling` now only names the second
// benchmark row (the cloud no longer lets a reader reserve its slots).
void AddLinePoint(PointCloud& cloud, const char* line, bool /*doubling*/) {
    double x, y, z, r, g, b, row, column;
    // The longest form goes first, because a shorter one would also match the start of a longer
    // line. Seven numbers fall back to the six-number form; fewer than three add no point.
    if (std::sscanf(line, "%lf %lf %lf %lf %lf %lf %lf %lf", &x, &y, &z, &r, &g, &b, &row,
                    &column) == 8) {
        cloud.AddPoint(new ImagePoint(x, y, z, r * kColorScale, g * kColorScale, b * kColorScale,
                                      row, column));
    } else if (std::sscanf(line, "%lf %lf %lf %lf %lf %lf", &x, &y, &z, &r, &g, &b) == 6) {
        cloud.AddPoint(new ColorPoint(x, y, z, r * kColorScale, g * kColorScale, b * kColorScale));
    } else if (std::sscanf(line, "%lf %lf %lf %lf", &x, &y, &z, &r) == 4) {
        cloud.AddPoint(new ColorPoint(x, y, z, r * kColorScale), true);
    } else if (std::sscanf(line, "%lf %lf %lf", &x, &y, &z) == 3) {
        cloud.AddPoint(new Vector3(x, y, z));
    }
}

bool ReadLines(const std::string& path, PointCloud& cloud, bool doubling) {
    cloud.Clear();
    std::FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr) {
        return false;
    }
    char line[512];
    while (std::fgets(line, sizeof line, file) != nullptr) {
        AddLinePoint(cloud, line, doubling);
    }
    std::fclose(file);
    cloud.Compact();
    return true;
}

}  // namespace

bool ReadPointFileBaseline(const std::string& path, PointCloud& cloud) {
    return ReadLines(path, cloud, false);
}

bool ReadPointFileBaselineDoubling(const std::string& path, PointCloud& cloud) {
    return ReadLines(path, cloud, true);
}
