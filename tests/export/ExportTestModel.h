#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/ExportSequence.h"
#include "geometry/PointCloud.h"
#include "geometry/PointKind.h"
#include "geometry/TriangleMesh.h"

// One point as a test describes it; red, green and blue are ignored for Plain.
struct TestPoint {
    double x, y, z;
    PointKind kind = PointKind::Plain;
    double red = 0.0, green = 0.0, blue = 0.0;
};

using TestTriangle = std::array<int, 3>;

// A cloud and a mesh over it built as the document builds them: one vertex per
// point in order, the triangles, then the vertex normals.
struct ExportTestModel {
    std::unique_ptr<PointCloud> cloud;
    std::unique_ptr<TriangleMesh> mesh;

    ExportSource Source() const { return {cloud.get(), mesh.get()}; }
};

ExportTestModel MakeModel(const std::vector<TestPoint>& points,
                          const std::vector<TestTriangle>& triangles);
// A wavy columns x rows grid of coloured points with two triangles per cell.
ExportTestModel MakeGridModel(int columns, int rows);

// The bytes the export writes, taken from an in-memory sink.
std::string ExportToString(ExportFormat format, const ExportTestModel& model,
                           const Material& material = {});
