/*
 * Checks the VRML, Rhino and raw exports from two sides: the exact bytes against stored fixtures,
 * and the numbers read back from the text against the model they came from. Small hand-made models
 * go with the fixtures and wavy grids with the read-back tests. The fixture test sends each model
 * through ExportToString, in memory, and through ExportToFile, on disk, so both routes have to
 * give the same text. A further test holds that a source without the needed data is refused and
 * leaves no file behind.
 */
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ExportTestModel.h"
#include "document/ExportSequence.h"
#include "geometry/ColorPoint.h"
#include "geometry/NormalVector.h"
#include "tests/support/Fixtures.h"
#include "tests/support/TempDirectory.h"
#include "tests/support/WholeFile.h"

namespace {

// In decimal 255 * k is 0.9999999999999999, a hair under 1, which still prints as 1.000000 at six
// decimals.
constexpr double k = 0.00392156862745098;  // the point file's 1/255

// A unit square at one height, with Color, Grey and Image points among its corners. The second
// triangle runs 2, 1, 3 rather than 1, 2, 3, so that both faces point the same way, toward +z.
ExportTestModel TwoTriangles() {
    return MakeModel({{-0.5, -0.25, 0.125, PointKind::Color, 255 * k, 0 * k, 128 * k},
                      {0.5, -0.25, 0.125, PointKind::Grey, 51 * k},
                      {-0.5, 0.75, 0.125, PointKind::Image, 10 * k, 20 * k, 30 * k},
                      {0.5, 0.75, 0.125, PointKind::Color, 0.0, 1.0, 0.5}},
                     {{0, 1, 2}, {2, 1, 3}});
}

// Points without colour, and a vertex (3) that is in no triangle and so has no
// normal.
ExportTestModel PlainAndIsolatedPoints() {
    return MakeModel({{0.0, 0.0, 0.0},
                      {2.0, 0.0, 0.0, PointKind::Color, 0.2, 0.4, 0.6},
                      {0.0, 0.0, -3.0},
                      {7.25, -1.5, 1e6}},
                     {{0, 1, 2}});
}

// Has no triangle at all, which is enough for the Rhino point list.
ExportTestModel OnePoint() {
    return MakeModel({{1.0, -2.0, 0.5}}, {});
}

// Two coordinates sit at the edge of what six decimals can show: -1e-7 rounds to zero but keeps
// its sign, and 6.000001 needs the last digit.
ExportTestModel OneTriangle() {
    return MakeModel({{1.5, -2.25, 0.0}, {3.0, 0.125, -1e-7}, {-4.0, 5.0, 6.000001}}, {{0, 1, 2}});
}

// The six values set here all differ from the defaults, and the three colour parts from each
// other, so a value that is swapped or left at its default shows up against the fixture.
Material ChosenMaterial() {
    Material material;
    material.transparency = 0.25f;
    material.ambientIntensity = 0.3f;
    material.diffuseRed = 0.1f;
    material.diffuseGreen = 0.2f;
    material.diffuseBlue = 0.7f;
    // As a float this is 0.10000149...: written from the float it is widened
    // from, not from the decimal it was typed as (0.100002).
    material.shininess = 0.1000015f;
    return material;
}

TEST(ExportFormats, WriteExactlyTheExpectedFiles) {
    struct Case {
        const char* fixture;
        ExportFormat format;
        // A builder rather than a model, so each case makes its own inside the loop, under its own
        // trace.
        ExportTestModel (*model)();
        Material material;
    };
    const Case cases[] = {
        {"export-two-triangles.wrl", ExportFormat::Vrml, TwoTriangles, Material{}},
        {"export-plain-and-isolated-points.wrl", ExportFormat::Vrml, PlainAndIsolatedPoints,
         ChosenMaterial()},
        {"export-one-point-rhino.txt", ExportFormat::RhinoPoints, OnePoint, Material{}},
        {"export-one-triangle-rhino.txt", ExportFormat::RhinoFaces, OneTriangle, Material{}},
        {"export-one-triangle.raw", ExportFormat::RawTriangles, OneTriangle, Material{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        const ExportTestModel model = c.model();
        const std::string expected = ReadFixture(c.fixture);
        // An export that writes nothing would equal an empty fixture, so an empty one ends the
        // test before the comparison can pass by accident.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(ExportToString(c.format, model, c.material), expected);

        // A new folder for each case: all of them write to the name out, and a file from an
        // earlier case must not be taken for this one's.
        TempDirectory directory;
        const std::string path = directory.File("out");
        EXPECT_EQ(ExportToFile(c.format, model.Source(), path, c.material), ExportResult::Written);
        EXPECT_EQ(ReadWholeFile(path), expected);
    }
}

// No material is passed, so the default argument of ExportToString supplies it. The four lines are
// searched for as one string, which checks their order, tabs and spacing along with the numbers.
TEST(ExportFormats, TheMaterialDefaultsAreTheDialogsDefaults) {
    const std::string text = ExportToString(ExportFormat::Vrml, TwoTriangles());
    EXPECT_NE(text.find("\t\t\t\t\t transparency     0.000000\n"
                        "\t\t\t\t\t ambientIntensity 1.000000\n"
                        "\t\t\t\t\t diffuseColor     1.000000 1.000000 1.000000\n"
                        "\t\t\t\t\t shininess        0.000000\n"),
              std::string::npos);
}

// A source can lack the cloud, the mesh or just the triangles. The mesh formats refuse all three
// cases, while the point format accepts the last, since points alone are enough for it.
TEST(ExportFormats, RefuseWhatHasNothingToExport) {
    const ExportTestModel withoutTriangles = MakeModel({{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, {});
    const PointCloud emptyCloud;
    struct Case {
        const char* name;
        // These pointers own nothing: they refer to emptyCloud and into withoutTriangles, which
        // have to live until the loop is over.
        const PointCloud* cloud;
        const TriangleMesh* mesh;
        bool pointsExportable;
    };
    const Case cases[] = {
        // What a failed Open leaves: an empty cloud and no mesh.
        {"after a failed open", &emptyCloud, nullptr, false},
        {"nothing loaded", nullptr, nullptr, false},
        {"no triangle file", withoutTriangles.cloud.get(), withoutTriangles.mesh.get(), true},
    };
    const ExportFormat meshFormats[] = {ExportFormat::Vrml, ExportFormat::RhinoFaces,
                                        ExportFormat::RawTriangles};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDirectory directory;
        for (ExportFormat format : meshFormats) {
            EXPECT_FALSE(HasDataToExport(format, {c.cloud, c.mesh}));
            EXPECT_EQ(ExportToFile(format, {c.cloud, c.mesh}, directory.File("mesh")),
                      ExportResult::NothingToExport);
        }
        EXPECT_EQ(HasDataToExport(ExportFormat::RhinoPoints, {c.cloud, c.mesh}),
                  c.pointsExportable);
        // Runs in the folder the mesh formats were just refused in, so the listings below also
        // show whether one of those refusals left a file named mesh.
        const ExportResult points =
            ExportToFile(ExportFormat::RhinoPoints, {c.cloud, c.mesh}, directory.File("points"));
        if (c.pointsExportable) {
            EXPECT_EQ(points, ExportResult::Written);
            EXPECT_EQ(directory.List(), std::vector<std::string>{"points"});
        } else {
            EXPECT_EQ(points, ExportResult::NothingToExport);
            EXPECT_TRUE(directory.List().empty()) << "a refused export touched a file";
        }
    }
    EXPECT_EQ(ExportToString(ExportFormat::RhinoPoints, withoutTriangles),
              "Points\n1.000000,2.000000,3.000000\n4.000000,5.000000,6.000000\n"
              "7.000000,8.000000,9.000000\nEnter\n");
}

// Reads the numbers of one "[ ... ]" list that follows key.
std::vector<double> ReadList(const std::string& text, const std::string& key) {
    std::vector<double> numbers;
    // The search includes the blank and the bracket, so a key that also occurs as a plain word is
    // passed over. The first list found is the one read.
    const std::size_t start = text.find(key + " [");
    if (start == std::string::npos) {
        ADD_FAILURE() << "no list " << key;
        return numbers;
    }
    // Skips the key and the two characters after it: for point found at offset 100, the list
    // starts at 100 + 5 + 2 = 107.
    const std::size_t open = start + key.size() + 2;
    const std::size_t close = text.find(']', open);
    std::string body = text.substr(open, close - open);
    for (char& c : body) {
        if (c == ',') {
            c = ' ';
        }
    }
    std::istringstream in(body);
    double value;
    // Stops at the end or at the first thing that is not a number, so a stray word makes the list
    // too short and the caller's size check fails.
    while (in >> value) {
        numbers.push_back(value);
    }
    return numbers;
}

// The 23 x 17 grid has 391 points and 22 * 16 * 2 = 704 triangles, so coordIndex must hold 2816
// numbers and the point, colour and normal lists 1173 each.
TEST(ExportFormats, VrmlReadsBackAsTheModel) {
    const ExportTestModel model = MakeGridModel(23, 17);
    const PointCloud& cloud = *model.cloud;
    const TriangleMesh& mesh = *model.mesh;
    const std::string text = ExportToString(ExportFormat::Vrml, model);

    const std::vector<double> indices = ReadList(text, "coordIndex");
    // The size checks are ASSERTs because the loops index these vectors by the model's counts and
    // would read past the end of a short one.
    ASSERT_EQ(indices.size(), 4u * mesh.GetTriangleCount());
    for (int t = 0; t < mesh.GetTriangleCount(); ++t) {
        for (int corner = 0; corner < 3; ++corner) {
            EXPECT_EQ(indices[4 * t + corner], mesh.GetTriangle(t)->GetVertex(corner)->GetIndex());
        }
        // The -1 closes a face, which is why a triangle takes four numbers: triangle 2 has its
        // corners at 8, 9 and 10 and its -1 at 11.
        EXPECT_EQ(indices[4 * t + 3], -1);
    }

    const std::vector<double> points = ReadList(text, "point");
    const std::vector<double> colors = ReadList(text, "color");
    const std::vector<double> normals = ReadList(text, "vector");
    ASSERT_EQ(points.size(), 3u * cloud.GetCount());
    ASSERT_EQ(colors.size(), 3u * cloud.GetCount());
    ASSERT_EQ(normals.size(), 3u * cloud.GetCount());
    for (int i = 0; i < cloud.GetCount(); ++i) {
        SCOPED_TRACE(i);
        const ColorPoint* point = cloud.GetColorPoint(i);
        // MakeModel adds one vertex per point in order, so the same index serves the cloud and the
        // mesh. In the grid each vertex belongs to a triangle, so a normal is expected for all of
        // them.
        const NormalVector* normal = mesh.GetVertex(i)->GetNormal();
        ASSERT_NE(point, nullptr);
        ASSERT_NE(normal, nullptr);
        // Printing six decimals moves a value by at most half a millionth, so 1e-6 allows for the
        // rounding and little more.
        EXPECT_NEAR(points[3 * i], point->x, 1e-6);
        EXPECT_NEAR(points[3 * i + 1], point->y, 1e-6);
        EXPECT_NEAR(points[3 * i + 2], point->z, 1e-6);
        EXPECT_NEAR(colors[3 * i], point->red, 1e-6);
        EXPECT_NEAR(colors[3 * i + 1], point->green, 1e-6);
        EXPECT_NEAR(colors[3 * i + 2], point->blue, 1e-6);
        EXPECT_NEAR(normals[3 * i], normal->GetX(), 1e-6);
        EXPECT_NEAR(normals[3 * i + 1], normal->GetY(), 1e-6);
        EXPECT_NEAR(normals[3 * i + 2], normal->GetZ(), 1e-6);
    }
}

// Every number of a RAW or Rhino face file, in order.
std::vector<double> ReadNumbers(const std::string& text) {
    std::vector<double> numbers;
    std::string cleaned = text;
    for (char& c : cleaned) {
        if (c == ',') {
            c = ' ';
        }
    }
    std::istringstream in(cleaned);
    std::string word;
    while (in >> word) {
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // Counts a word only if it is a number to its last character. For Enter, strtod stops at
        // the E, so the word is dropped without ending the loop.
        if (*end == '\0') {
            numbers.push_back(value);
        }
    }
    return numbers;
}

// One check serves both formats, because without words and commas both come down to nine numbers
// per triangle. The 11 x 9 grid has 160 triangles, hence 1440 numbers.
TEST(ExportFormats, TriangleListsReadBackAsTheCorners) {
    const ExportTestModel model = MakeGridModel(11, 9);
    const TriangleMesh& mesh = *model.mesh;
    for (ExportFormat format : {ExportFormat::RhinoFaces, ExportFormat::RawTriangles}) {
        const std::vector<double> numbers = ReadNumbers(ExportToString(format, model));
        ASSERT_EQ(numbers.size(), 9u * mesh.GetTriangleCount());
        for (int t = 0; t < mesh.GetTriangleCount(); ++t) {
            for (int corner = 0; corner < 3; ++corner) {
                const Vector3* point = mesh.GetTriangle(t)->GetVertex(corner)->GetPoint();
                // Corner 1 of triangle 2 starts at 9 * 2 + 3 * 1 = 21.
                const double* read = &numbers[9 * t + 3 * corner];
                EXPECT_NEAR(read[0], point->x, 1e-6);
                EXPECT_NEAR(read[1], point->y, 1e-6);
                EXPECT_NEAR(read[2], point->z, 1e-6);
            }
        }
    }
}

}  // namespace
