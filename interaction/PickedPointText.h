#pragma once

#include <string>

#include "geometry/Vector3.h"

class PointCloud;

// The status-bar line about a picked point of the first cloud: its index,
// its coordinates in its own point file (the centred ones plus the centroid
// the Open took away), its colour or grey as the file gave it (0 to 255) and,
// for a point with one, its camera pixel. For example
//   "Point 17: x 0.123457 y -0.25 z 1.5  colour 10 20 30  camera row 0 column 1"
// Coordinates are rounded to six decimals; numbers are written with a '.' in
// every locale. Empty for an index outside
// the cloud.
std::string DescribePickedPoint(const PointCloud& cloud, int index,
                                const Vector3& centroidBeforeCentring);
