#pragma once

#include "render/ViewState.h"

class PointCloud;

// Which point of the first cloud the user means: by a pixel of the view, or
// by a pixel of the camera picture. The view's projection is redone here in
// the frame's own arithmetic (45-degree field of view, planes by the frame
// scale, the global and relative transforms), so that a point is found where
// the frame draws it.

// Where a point of the first cloud lands in a picture of width x height
// pixels: x from the left, y from the top, both in pixels (pixel (i, j)
// covers i..i+1, j..j+1); depth is its distance in front of the eye.
// visible is false for a point outside the picture or the planes.
struct ScreenPoint {
    double x = 0.0;
    double y = 0.0;
    double depth = 0.0;
    bool visible = false;
};

ScreenPoint ProjectFirstCloudPoint(const ViewState& view, const Vector3& point, int width,
                                   int height);

// How far from the pointer, in pixels, a point may be drawn and still be
// picked.
constexpr double kPickRadius = 5.0;

// The index of the cloud's point drawn nearest to the centre of pixel
// (x, y), within radius pixels; ties go to the point nearer the eye. -1 when
// no point is drawn that near, or the picture is empty.
int PickNearestPoint(const ViewState& view, const PointCloud& cloud, int width, int height, int x,
                     int y, double radius = kPickRadius);

// The index of the point whose camera pixel is nearest to (row, column) of
// the picture; ties go to the lower index. -1 when no point has a camera
// pixel.
int NearestCameraPixelPoint(const PointCloud& cloud, double row, double column);
