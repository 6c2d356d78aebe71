#pragma once

#include <cstddef>
#include <vector>

#include "geometry/Arena.h"
#include "geometry/ColorPoint.h"
#include "geometry/ImagePoint.h"
#include "geometry/PointKind.h"
#include "geometry/Vector3.h"

// Points made in bulk, in the order added, for PointCloud::AddPoints: each is
// constructed in the batch's own arena (no allocation per point), and the
// cloud takes over the arena whole. A reader may fill several batches on
// several threads and hand them over in file order.
class PointBatch {
  public:
    PointBatch() = default;
    PointBatch(PointBatch&&) = default;
    PointBatch& operator=(PointBatch&&) = default;

    Vector3* AddPlain(double x, double y, double z) {
        return Record(new (arena.Allocate(sizeof(Vector3))) Vector3(x, y, z), PointKind::Plain);
    }
    ColorPoint* AddColor(double x, double y, double z, double red, double green, double blue) {
        return Record(new (arena.Allocate(sizeof(ColorPoint)))
                          ColorPoint(x, y, z, red, green, blue),
                      PointKind::Color);
    }
    // A grey point: the one intensity goes into all three channels.
    ColorPoint* AddGrey(double x, double y, double z, double grey) {
        return Record(new (arena.Allocate(sizeof(ColorPoint))) ColorPoint(x, y, z, grey),
                      PointKind::Grey);
    }
    ImagePoint* AddImage(double x, double y, double z, double red, double green, double blue,
                         double imageRow, double imageColumn) {
        return Record(new (arena.Allocate(sizeof(ImagePoint)))
                          ImagePoint(x, y, z, red, green, blue, imageRow, imageColumn),
                      PointKind::Image);
    }

    std::size_t GetCount() const { return points.size(); }
    Vector3* GetPoint(std::size_t i) const { return points[i]; }
    PointKind GetKind(std::size_t i) const { return kinds[i]; }

  private:
    friend class PointCloud;

    template <class P>
    P* Record(P* point, PointKind kind) {
        points.push_back(point);
        kinds.push_back(kind);
        return point;
    }

    ByteArena arena;
    std::vector<Vector3*> points;
    std::vector<PointKind> kinds;
};
