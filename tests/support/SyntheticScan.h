#pragma once

#include <memory>
#include <vector>

#include "alignment/RigidTransform.h"
#include "geometry/PointCloud.h"

// Scans made up for the alignment tests: a grid of samples of a bumpy height
// field over part of the unit square, as a stereo camera sees a surface, with
// optional noise along all three axes.
struct SurfaceSampling {
    int columns = 60;
    int rows = 60;
    double xFrom = 0.0;
    double xTo = 1.0;
    double yFrom = 0.0;
    double yTo = 1.0;
    // Shifts the grid by this share of a cell, so that two scans of one
    // surface need not share a sample.
    double gridOffset = 0.0;
    // Standard deviation of the noise on each coordinate.
    double noise = 0.0;
    bool flat = false;  // the plane z = 0 instead of the bumps
    unsigned seed = 1;
};

std::vector<Vector3> SampleSurface(const SurfaceSampling& sampling);

// The turn Rx * Ry * Rz (degrees, applied to a point z first), then the shift.
RigidTransform TurnAndShift(double degreesX, double degreesY, double degreesZ,
                            const Vector3& shift);
RigidTransform Inverse(const RigidTransform& transform);

std::vector<Vector3> Moved(const std::vector<Vector3>& points, const RigidTransform& transform);
std::unique_ptr<PointCloud> MakeCloud(const std::vector<Vector3>& points);

// How far apart two transforms are: the angle of the turn between them in
// degrees, and the distance between the places they put a given point.
double AngleBetweenDegrees(const RigidTransform& a, const RigidTransform& b);
double DistanceAt(const RigidTransform& a, const RigidTransform& b, const Vector3& point);
