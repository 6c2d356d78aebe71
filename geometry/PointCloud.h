#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "geometry/Arena.h"
#include "geometry/ColorPoint.h"
#include "geometry/ImagePoint.h"
#include "geometry/PointBatch.h"
#include "geometry/PointKind.h"
#include "geometry/PointerArray.h"
#include "geometry/Vector3.h"

// The points of one point file in file order, with their running centroid.
// A point's index is its line's position among the file's accepted lines; the
// edge, triangle and export files rely on it, so the order never changes.
//
// The cloud owns every point: those handed to AddPoint one at a time (made
// with new) and those of the batches handed to AddPoints, whose arenas it
// takes over. It records each point's kind beside it. Ask GetColorPoint /
// GetImagePoint (null when the point lacks those fields) instead of casting a
// GetPoint result. Every point keeps its address while the cloud holds it.
//
// The cloud is built on its PointerArray but does not expose it: the array's
// own Add, Clear and Compact would bypass the points' ownership.
class PointCloud : private PointerArray {
  public:
    PointCloud();
    ~PointCloud() override;

    using PointerArray::Find;
    using PointerArray::GetAt;
    using PointerArray::GetCapacity;
    using PointerArray::GetCount;

    // Each appends, takes ownership, updates the centroid and gives the index,
    // or -1 for a null pointer or when the cloud cannot grow (a refused point is
    // deleted, so a caller may always write AddPoint(new ...)).
    int AddPoint(Vector3* point);
    int AddPoint(ColorPoint* point, bool isGrey = false);
    int AddPoint(ImagePoint* point);
    // Appends the batch's points in its order, as AddPoint one by one would
    // (the same indices and the same centroid, to the bit), and takes over its
    // arena. Gives the index of the first (the count before the call).
    int AddPoints(PointBatch&& batch);
    // The same for several batches, one after another.
    int AddPoints(std::vector<PointBatch>&& batches);

    // The centroid the cloud will have once batches are appended, moved over
    // them in order while later ones are still being filled on other threads:
    // the running mean is the one step of a parallel reading that cannot be
    // shared out, so a reader overlaps it with the rest. The cloud itself is
    // not touched until AddPoints is given the batches.
    class CentroidAhead {
      public:
        explicit CentroidAhead(const PointCloud& cloud)
            : centroid(cloud.centroid), count(std::size_t(cloud.GetCount())) {}
        // The batch's points follow every point moved over before.
        void MoveOver(const PointBatch& batch);

      private:
        friend class PointCloud;
        Vector3 centroid;
        std::size_t count;
    };
    // AddPoints for batches that ahead was made for (on this cloud, as it was)
    // and has moved over, every one of them in order: the centroid becomes
    // ahead's, the same to the bit as AddPoints would make it.
    int AddPoints(std::vector<PointBatch>&& batches, const CentroidAhead& ahead);

    // Replaces the contents with the points of the file; false only when the
    // file cannot be opened (the cloud is then empty).
    bool ReadPointFile(const std::string& path);

    // Deletes every point; keeps the storage, its capacity and the centroid.
    void Clear();
    // Shrinks the storage (points and kinds) to the count.
    void Compact();
    // Moves every point by -centroid, then sets the centroid to (0, 0, 0).
    // False when some moved coordinate is not finite: points further apart
    // than the largest double have no centred coordinates.
    bool Center();
    // Mean of all positions, stored in the centroid and in result; (0, 0, 0)
    // for an empty cloud.
    void RecomputeCentroid(Vector3& result);
    // The same mean, leaving the stored centroid alone.
    Vector3 ComputeCentroid() const;

    const Vector3& GetCentroid() const { return centroid; }
    // Line pieces of the last ReadPointFile that made no point.
    long long GetSkippedLineCount() const { return skippedLines; }

    Vector3* GetPoint(int index) const { return static_cast<Vector3*>(GetAt(index)); }
    // Plain for an index outside the cloud.
    PointKind GetKind(int index) const;
    // The point as a ColorPoint, or null when it has no colour (or is absent).
    const ColorPoint* GetColorPoint(int index) const;
    // The point as an ImagePoint, or null when it has no camera pixel (or is absent).
    const ImagePoint* GetImagePoint(int index) const;

  private:
    // A point's recorded kind, with this flag when the point was made with new
    // (and so is deleted one by one) rather than in an arena.
    static constexpr unsigned char kOwnedAlone = 0x80;

    int AddKnownPoint(Vector3* point, PointKind kind);
    // AddPoints; with centroidMoved the caller has already advanced the
    // centroid over every point of the batches, in order.
    int AppendBatches(std::vector<PointBatch>& batches, bool centroidMoved);
    // The running mean after the point at index has been added.
    void AdvanceCentroid(int index, const Vector3& point);
    void DeletePoint(int index);

    Vector3 centroid;
    std::vector<unsigned char> kinds;
    ByteArena arena;
    long long skippedLines = 0;
};
