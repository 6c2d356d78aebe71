#pragma once

#include "geometry/ColorPoint.h"

// A coloured position that also remembers the camera-image pixel it was
// measured from. Row and column are stored exactly as read, not scaled.
class ImagePoint : public ColorPoint {
  public:
    ImagePoint(double x, double y, double z, double red, double green, double blue, double imageRow,
               double imageColumn)
        : ColorPoint(x, y, z, red, green, blue), imageRow(imageRow), imageColumn(imageColumn) {}

    double imageRow;
    double imageColumn;
};
