#pragma once

#include <string>
#include <vector>

#include "geometry/ColorPoint.h"
#include "geometry/ImagePoint.h"
#include "geometry/PointKind.h"
#include "geometry/PointerArray.h"
#include "geometry/Vector3.h"

// The points of one point file in file order, with their running centroid.
// A point's index is its line's position among the file's accepted lines; the
// edge, triangle and export files rely on it, so the order never changes.
//
// The cloud owns every point handed to AddPoint and records each point's kind
// beside it. Ask GetColorPoint / GetImagePoint (null when the point lacks those
// fields) instead of casting a GetPoint result.
class PointCloud : public PointerArray {
  public:
    PointCloud();
    ~PointCloud() override;

    // Each appends, takes ownership, updates the centroid and gives the index,
    // or -1 for a null pointer or when the cloud cannot grow (a refused point is
    // deleted, so a caller may always write AddPoint(new ...)).
    int AddPoint(Vector3* point);
    int AddPoint(ColorPoint* point, bool isGrey = false);
    int AddPoint(ImagePoint* point);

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
    // Points enter only through AddPoint, which records their kind beside them.
    using PointerArray::Add;

    int AddKnownPoint(Vector3* point, PointKind kind);
    void DeletePoint(int index);

    Vector3 centroid;
    std::vector<PointKind> kinds;
    long long skippedLines = 0;
};
