#include "geometry/PointCloud.h"

#include <cfloat>
#include <cmath>

namespace {

// The running mean after adding value as the n-th of a series. Finite
// coordinates can still sum beyond the range of a double (two points at
// 1e308): only then is the same mean taken in a form whose every step stays
// in range, so that ordinary files keep their bits.
double NextRunningMean(double mean, double value, double n) {
    const double next = (mean * (n - 1.0) + value) / n;
    if (std::isfinite(next)) {
        return next;
    }
    const double safe = mean + (value / n - mean / n);
    // The true mean lies between finite values; only rounding can lift it
    // past the largest double.
    return std::isfinite(safe) ? safe : std::copysign(DBL_MAX, safe);
}

// The mean of the first count coordinates of the cloud, for when their plain
// sum overflows.
template <typename Coordinate>
double MeanWithoutOverflow(const PointCloud& cloud, int count, Coordinate coordinate) {
    double mean = 0.0;
    for (int i = 0; i < count; ++i) {
        mean = NextRunningMean(mean, coordinate(*cloud.GetPoint(i)), double(i) + 1.0);
    }
    return mean;
}

// The point classes have no virtual destructor, so each point is deleted as the
// type it was made as.
void DeleteAs(PointKind kind, Vector3* point) {
    switch (kind) {
        case PointKind::Plain:
            delete point;
            break;
        case PointKind::Grey:
        case PointKind::Color:
            delete static_cast<ColorPoint*>(point);
            break;
        case PointKind::Image:
            delete static_cast<ImagePoint*>(point);
            break;
    }
}

}  // namespace

PointCloud::PointCloud() : PointerArray(kDefaultCapacity, kDefaultGrowBy) {}

PointCloud::~PointCloud() {
    Clear();
}

int PointCloud::AddPoint(Vector3* point) {
    return AddKnownPoint(point, PointKind::Plain);
}

int PointCloud::AddPoint(ColorPoint* point, bool isGrey) {
    return AddKnownPoint(point, isGrey ? PointKind::Grey : PointKind::Color);
}

int PointCloud::AddPoint(ImagePoint* point) {
    return AddKnownPoint(point, PointKind::Image);
}

int PointCloud::AddKnownPoint(Vector3* point, PointKind kind) {
    const int index = Add(point);
    if (index < 0) {
        // Ownership passed with the call, so a point that a full array refuses
        // must not leak (deleting null does nothing).
        DeleteAs(kind, point);
        return -1;
    }
    kinds.push_back(kind);
    if (index == 0) {
        centroid = *point;
        return index;
    }
    // Running mean: one multiply, one add and one divide per coordinate, so that
    // centring needs no second pass over the points.
    const double n = static_cast<double>(index) + 1.0;
    centroid.x = NextRunningMean(centroid.x, point->x, n);
    centroid.y = NextRunningMean(centroid.y, point->y, n);
    centroid.z = NextRunningMean(centroid.z, point->z, n);
    return index;
}

void PointCloud::Clear() {
    for (int i = 0; i < GetCount(); ++i) {
        DeletePoint(i);
    }
    PointerArray::Clear();
    kinds.clear();
}

void PointCloud::Compact() {
    PointerArray::Compact();
    // shrink_to_fit is only a request; a copy has exactly the size it needs.
    std::vector<PointKind>(kinds).swap(kinds);
}

bool PointCloud::Center() {
    bool finite = true;
    for (int i = 0; i < GetCount(); ++i) {
        Vector3* point = GetPoint(i);
        point->Set(point->x - centroid.x, point->y - centroid.y, point->z - centroid.z);
        finite =
            finite && std::isfinite(point->x) && std::isfinite(point->y) && std::isfinite(point->z);
    }
    centroid.Set(0.0, 0.0, 0.0);
    return finite;
}

void PointCloud::RecomputeCentroid(Vector3& result) {
    const int count = GetCount();
    if (count == 0) {
        // An empty cloud has no mean; the origin keeps the renderer's centre finite.
        centroid.Set(0.0, 0.0, 0.0);
        result = centroid;
        return;
    }
    double sumX = 0.0;
    double sumY = 0.0;
    double sumZ = 0.0;
    for (int i = 0; i < count; ++i) {
        const Vector3* point = GetPoint(i);
        sumX += point->x;
        sumY += point->y;
        sumZ += point->z;
    }
    centroid.Set(sumX / count, sumY / count, sumZ / count);
    if (!std::isfinite(centroid.x)) {
        centroid.x = MeanWithoutOverflow(*this, count, [](const Vector3& p) { return p.x; });
    }
    if (!std::isfinite(centroid.y)) {
        centroid.y = MeanWithoutOverflow(*this, count, [](const Vector3& p) { return p.y; });
    }
    if (!std::isfinite(centroid.z)) {
        centroid.z = MeanWithoutOverflow(*this, count, [](const Vector3& p) { return p.z; });
    }
    result = centroid;
}

PointKind PointCloud::GetKind(int index) const {
    if (index < 0 || index >= GetCount()) {
        return PointKind::Plain;
    }
    return kinds[static_cast<std::size_t>(index)];
}

const ColorPoint* PointCloud::GetColorPoint(int index) const {
    if (!HasColor(GetKind(index))) {
        return nullptr;
    }
    return static_cast<const ColorPoint*>(GetPoint(index));
}

const ImagePoint* PointCloud::GetImagePoint(int index) const {
    if (!HasImagePixel(GetKind(index))) {
        return nullptr;
    }
    return static_cast<const ImagePoint*>(GetPoint(index));
}

void PointCloud::DeletePoint(int index) {
    DeleteAs(GetKind(index), GetPoint(index));
}
