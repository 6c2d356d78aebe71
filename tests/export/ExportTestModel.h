#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "document/Export.h"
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
};

ExportTestModel MakeModel(const std::vector<TestPoint>& points,
                          const std::vector<TestTriangle>& triangles);
// A wavy columns x rows grid of coloured points with two triangles per cell.
ExportTestModel MakeGridModel(int columns, int rows);

// The bytes the export writes, taken from an in-memory sink.
std::string ExportToString(ExportFormat format, const ExportTestModel& model,
                           const Material& material = {});

std::string ReadWholeFile(const std::string& path);
std::string ReadFixture(const std::string& name);
void WriteWholeFile(const std::string& path, const std::string& text);

// A fresh directory under the system's temporary directory, removed with all
// it holds when the object goes.
class TempDirectory {
  public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::string& Path() const { return path; }
    std::string File(const std::string& name) const { return path + "/" + name; }
    // The names of everything in the directory, sorted.
    std::vector<std::string> List() const;
    // A path to the character device "null" or "full". As root it is a node of
    // our own in this directory, so that an export that wrongly replaced it
    // could not harm the system's; others use /dev, which they cannot
    // replace. Empty when no usable node can be made.
    std::string Device(const std::string& name) const;

  private:
    std::string path;
};
