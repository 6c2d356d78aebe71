#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <Eigen/Core>

#include "alignment/AlignmentScan.h"
#include "alignment/PointIndex.h"

// The scan's points that are finite, with the offset added, in one block.
std::vector<Eigen::Vector3d> CollectScanPoints(const AlignmentScan& scan);

// The scan the other is moved onto, as the aligner searches it: its finite
// points, a unit normal for each once known (zero where the mesh gave none
// and none could be estimated), a k-d tree over the points and two measures
// of the data.
struct ScanSurface {
    ScanSurface() = default;
    // The index refers to the points vector itself: the surface stays put.
    ScanSurface(const ScanSurface&) = delete;
    ScanSurface& operator=(const ScanSurface&) = delete;

    std::vector<Eigen::Vector3d> points;
    std::vector<Eigen::Vector3d> normals;
    std::vector<std::uint8_t> normalStates;  // NormalState
    std::unique_ptr<PointIndex> index;
    // The diagonal of the points' bounding box.
    double size = 0.0;
    // A typical distance from a point to its nearest neighbour.
    double spacing = 0.0;
};

// Fills an empty surface with the points and mesh normals of the scan, the
// index and the measures; the missing normals are left to
// EstimateWantedNormals.
void PrepareScanSurface(const AlignmentScan& scan, ScanSurface& surface);
