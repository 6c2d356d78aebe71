#include "geometry/PointCloud.h"

#include <atomic>
#include <cfloat>
#include <climits>
#include <cmath>
#include <new>

#include "geometry/ParallelWork.h"

namespace {

// The running mean after adding value as the n-th of a series. Finite
// coordinates can still sum beyond the range of a double (two points at
// 1e308): only then is the same mean taken in a form whose every step stays
// in range, so that ordinary files keep their bits.
inline double NextRunningMean(double mean, double value, double n) {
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

// Points one thread takes at a time in the bulk steps.
constexpr std::size_t kPointRange = std::size_t{1} << 15;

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
    // The kind goes in first, so that a kind list that cannot grow (it throws)
    // leaves the point out of the cloud as well.
    kinds.push_back(static_cast<unsigned char>(static_cast<unsigned char>(kind) | kOwnedAlone));
    int index = -1;
    try {
        index = Add(point);
    } catch (...) {
        kinds.pop_back();
        DeleteAs(kind, point);
        throw;
    }
    if (index < 0) {
        kinds.pop_back();
        // Ownership passed with the call, so a point that a full array refuses
        // must not leak (deleting null does nothing).
        DeleteAs(kind, point);
        return -1;
    }
    AdvanceCentroid(index, *point);
    return index;
}

void PointCloud::AdvanceCentroid(int index, const Vector3& point) {
    if (index == 0) {
        centroid = point;
        return;
    }
    // Running mean: one multiply, one add and one divide per coordinate, so that
    // centring needs no second pass over the points.
    const double n = static_cast<double>(index) + 1.0;
    centroid.x = NextRunningMean(centroid.x, point.x, n);
    centroid.y = NextRunningMean(centroid.y, point.y, n);
    centroid.z = NextRunningMean(centroid.z, point.z, n);
}

int PointCloud::AddPoints(PointBatch&& batch) {
    std::vector<PointBatch> batches;
    batches.push_back(std::move(batch));
    return AddPoints(std::move(batches));
}

int PointCloud::AddPoints(std::vector<PointBatch>&& batches) {
    return AppendBatches(batches, false);
}

void PointCloud::CentroidAhead::MoveOver(const PointBatch& batch) {
    // AdvanceCentroid's steps with the mean kept in registers: the chain of
    // divisions from one point to the next is the whole cost, so nothing
    // else may lengthen it. The points were just made on other threads;
    // asking for them a few ahead keeps the memory off that chain too.
    constexpr std::size_t kAhead = 24;
    Vector3 mean = centroid;
    const std::size_t size = batch.GetCount();
    for (std::size_t i = 0; i < size; ++i, ++count) {
        if (i + kAhead < size) {
            __builtin_prefetch(batch.GetPoint(i + kAhead));
        }
        const Vector3& point = *batch.GetPoint(i);
        if (count == 0) {
            mean = point;
            continue;
        }
        const double n = static_cast<double>(count) + 1.0;
        mean.x = NextRunningMean(mean.x, point.x, n);
        mean.y = NextRunningMean(mean.y, point.y, n);
        mean.z = NextRunningMean(mean.z, point.z, n);
    }
    centroid = mean;
}

int PointCloud::AddPoints(std::vector<PointBatch>&& batches, const CentroidAhead& ahead) {
    std::size_t total = 0;
    for (const PointBatch& batch : batches) {
        total += batch.GetCount();
    }
    // Batches that ahead did not move over (a caller's mistake) get the
    // centroid AddPoints would give them all the same.
    if (ahead.count != std::size_t(GetCount()) + total) {
        return AppendBatches(batches, false);
    }
    const int first = AppendBatches(batches, true);
    centroid = ahead.centroid;
    return first;
}

int PointCloud::AppendBatches(std::vector<PointBatch>& batches, bool centroidMoved) {
    const int first = GetCount();
    std::size_t total = 0;
    for (const PointBatch& batch : batches) {
        total += batch.GetCount();
    }
    if (total > static_cast<std::size_t>(INT_MAX - first)) {
        throw std::bad_alloc();  // more points than a cloud can index
    }
    // The kinds first: slots that could not be had leave them as they were.
    kinds.resize(kinds.size() + total);
    void** slots = nullptr;
    try {
        slots = ExtendCount(static_cast<int>(total));
    } catch (...) {
        kinds.resize(static_cast<std::size_t>(first));
        throw;
    }
    std::vector<std::size_t> starts;
    std::size_t at = 0;
    for (const PointBatch& batch : batches) {
        starts.push_back(at);
        at += batch.GetCount();
    }
    unsigned char* kindSlots = kinds.data() + first;
    RunPieces(batches.size(), [&](std::size_t b) {
        const PointBatch& batch = batches[b];
        const std::size_t start = starts[b];
        for (std::size_t i = 0; i < batch.GetCount(); ++i) {
            slots[start + i] = batch.points[i];
            kindSlots[start + i] = static_cast<unsigned char>(batch.kinds[i]);
        }
    });
    if (!centroidMoved) {
        // The centroid runs over the points in index order, one after another,
        // exactly as AddPoint would have moved it.
        int index = first;
        for (const PointBatch& batch : batches) {
            for (const Vector3* point : batch.points) {
                AdvanceCentroid(index++, *point);
            }
        }
    }
    for (PointBatch& batch : batches) {
        arena.Adopt(std::move(batch.arena));
        std::vector<Vector3*>().swap(batch.points);
        std::vector<PointKind>().swap(batch.kinds);
    }
    return first;
}

void PointCloud::Clear() {
    for (int i = 0; i < GetCount(); ++i) {
        DeletePoint(i);
    }
    PointerArray::Clear();
    kinds.clear();
    arena.Clear();
}

void PointCloud::Compact() {
    PointerArray::Compact();
    if (kinds.capacity() != kinds.size()) {
        // shrink_to_fit is only a request; a copy has exactly the size it needs.
        std::vector<unsigned char>(kinds).swap(kinds);
    }
}

bool PointCloud::Center() {
    const Vector3 c = centroid;
    std::atomic<bool> finite{true};
    ParallelFor(static_cast<std::size_t>(GetCount()), kPointRange,
                [&](std::size_t begin, std::size_t end) {
                    bool rangeFinite = true;
                    for (std::size_t i = begin; i < end; ++i) {
                        Vector3* point = GetPoint(static_cast<int>(i));
                        point->Set(point->x - c.x, point->y - c.y, point->z - c.z);
                        rangeFinite = rangeFinite && std::isfinite(point->x) &&
                                      std::isfinite(point->y) && std::isfinite(point->z);
                    }
                    if (!rangeFinite) {
                        finite = false;
                    }
                });
    centroid.Set(0.0, 0.0, 0.0);
    return finite.load();
}

Vector3 PointCloud::ComputeCentroid() const {
    const int count = GetCount();
    if (count == 0) {
        // An empty cloud has no mean; the origin keeps the renderer's centre finite.
        return Vector3();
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
    Vector3 mean(sumX / count, sumY / count, sumZ / count);
    if (!std::isfinite(mean.x)) {
        mean.x = MeanWithoutOverflow(*this, count, [](const Vector3& p) { return p.x; });
    }
    if (!std::isfinite(mean.y)) {
        mean.y = MeanWithoutOverflow(*this, count, [](const Vector3& p) { return p.y; });
    }
    if (!std::isfinite(mean.z)) {
        mean.z = MeanWithoutOverflow(*this, count, [](const Vector3& p) { return p.z; });
    }
    return mean;
}

void PointCloud::RecomputeCentroid(Vector3& result) {
    centroid = ComputeCentroid();
    result = centroid;
}

PointKind PointCloud::GetKind(int index) const {
    if (index < 0 || index >= GetCount()) {
        return PointKind::Plain;
    }
    return static_cast<PointKind>(kinds[static_cast<std::size_t>(index)] & ~kOwnedAlone);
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
    if ((kinds[static_cast<std::size_t>(index)] & kOwnedAlone) != 0) {
        DeleteAs(GetKind(index), GetPoint(index));
    }
}
