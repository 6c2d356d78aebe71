/*
 * Builds clouds and meshes for the export tests from plain lists of points and triangles, and runs
 * an export into memory. The grid, too, goes through MakeModel, which adds the points, one vertex
 * for each, the triangles and then the normals. That order matters, because triangles name their
 * vertices by index and the normals depend on the triangles. ExportToString joins a writer to a
 * recording sink and returns the text the sink collected.
 */
#include "ExportTestModel.h"

#include <cmath>

#include <gtest/gtest.h>

#include "RecordingSink.h"
#include "document/ExportWriter.h"
#include "geometry/ColorPoint.h"
#include "geometry/ImagePoint.h"
#include "geometry/Vector3.h"

namespace {

void AddTestPoint(PointCloud& cloud, const TestPoint& p) {
    switch (p.kind) {
        case PointKind::Plain:
            cloud.AddPoint(new Vector3(p.x, p.y, p.z));
            break;
        case PointKind::Grey:
            // A grey point takes its level from red alone; green and blue are dropped.
            cloud.AddPoint(new ColorPoint(p.x, p.y, p.z, p.red), true);
            break;
        case PointKind::Color:
            cloud.AddPoint(new ColorPoint(p.x, p.y, p.z, p.red, p.green, p.blue));
            break;
        case PointKind::Image:
            cloud.AddPoint(new ImagePoint(p.x, p.y, p.z, p.red, p.green, p.blue, 12, 34));
            break;
    }
}

}  // namespace

ExportTestModel MakeModel(const std::vector<TestPoint>& points,
                          const std::vector<TestTriangle>& triangles) {
    ExportTestModel model;
    model.cloud = std::make_unique<PointCloud>();
    for (const TestPoint& point : points) {
        AddTestPoint(*model.cloud, point);
    }
    model.mesh = std::make_unique<TriangleMesh>();
    for (int i = 0; i < model.cloud->GetCount(); ++i) {
        // Vertex i is made from point i, so a triangle's indices count in the order of the point
        // list.
        model.mesh->AddVertex(model.cloud->GetPoint(i));
    }
    for (const TestTriangle& t : triangles) {
        // A bad index fails the running test without stopping the build, so the model comes back
        // without that triangle.
        if (!model.mesh->AddTriangle(t[0], t[1], t[2])) {
            ADD_FAILURE() << "test triangle out of range";
        }
    }
    model.mesh->ComputeVertexNormals();
    return model;
}

ExportTestModel MakeGridModel(int columns, int rows) {
    std::vector<TestPoint> points;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            const double x = c * 0.37 - columns * 0.2;
            const double y = r * 0.41 - rows * 0.2;
            TestPoint p{x,
                        y,
                        std::sin(x * 0.7) * std::cos(y * 0.3) * 5.0,
                        PointKind::Color,
                        (c % 256) / 255.0,
                        (r % 256) / 255.0,
                        ((c + r) % 256) / 255.0};
            points.push_back(p);
        }
    }
    std::vector<TestTriangle> triangles;
    // A single row or column has no cells and gives no triangles.
    for (int r = 0; r + 1 < rows; ++r) {
        for (int c = 0; c + 1 < columns; ++c) {
            // In a 3 x 3 grid the cell at r = 1, c = 0 has i = 3 and gives {3, 4, 6} and {6, 4,
            // 7}, which wind the same way.
            const int i = r * columns + c;
            triangles.push_back({i, i + 1, i + columns});
            triangles.push_back({i + columns, i + 1, i + columns + 1});
        }
    }
    return MakeModel(points, triangles);
}

std::string ExportToString(ExportFormat format, const ExportTestModel& model,
                           const Material& material) {
    RecordingSink sink;
    ExportWriter writer(sink);
    WriteExport(format, writer, model.Source(), material);
    // The writer holds text back in its buffer; without the flush a small model would give an
    // empty string.
    writer.Flush();
    return sink.text;
}
