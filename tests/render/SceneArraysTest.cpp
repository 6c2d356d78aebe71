// The vertex-array scene against the plain immediate-mode one (ImmediateScene.h):
// the same pictures, pixel for pixel, for every combination of what is shown,
// under lights for which the normals count and for which they do not, on a
// small scan with every kind of point, with buffer objects and with GL 1.1's
// client arrays.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "ImmediateScene.h"
#include "RenderTestSupport.h"
#include "render/Scene.h"
#include "render/SceneBufferObjects.h"

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 5;

RgbaPixel Stripes(int row, int column) {
    return RgbaPixel{static_cast<unsigned char>(column * 5), static_cast<unsigned char>(row * 4),
                     static_cast<unsigned char>((row + column) % 2 == 0 ? 200 : 40), 0};
}

// Point i of the grid, of kind i % 4: plain, grey, coloured, with a camera
// pixel. The sheet is domed so that no two triangles share a normal.
void AddGridPoint(PointCloud& cloud, int row, int column) {
    const double x = (column - kColumns / 2) * 0.14;
    const double y = (row - kRows / 2) * 0.12;
    const double z = 0.3 * x * x - 0.2 * y * y + 0.05 * x;
    switch ((row * kColumns + column) % 4) {
        case 0:
            cloud.AddPoint(new Vector3(x, y, z));
            break;
        case 1:
            cloud.AddPoint(new ColorPoint(x, y, z, 0.1 * column), true);
            break;
        case 2:
            cloud.AddPoint(new ColorPoint(x, y, z, 0.9, 0.1 * row, 0.15 * column));
            break;
        default:
            cloud.AddPoint(new ImagePoint(x, y, z, 0.2, 0.7, 0.4, row * 9.0, column * 8.0 + 0.5));
            break;
    }
}

// The grid's points, a mesh of two triangles a cell (one cell turned to face
// away, one triangle with a repeated corner), edges along the rows and some diagonals, a texture
// and a second cloud. A mesh over only part of its cloud and without vertex normals is one whose
// vertices the scene cannot take from the cloud.
void BuildMixedScan(DocumentData& data, bool wholeMesh) {
    data.FreeData();
    PointCloud& cloud = FirstCloud(data);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            AddGridPoint(cloud, row, column);
        }
    }
    TriangleMesh& mesh = MeshOverFirstCloud(data);
    for (int row = 0; row + 1 < kRows; ++row) {
        for (int column = 0; column + 1 < kColumns; ++column) {
            const int a = row * kColumns + column;
            if (row == 1 && column == 2) {
                mesh.AddTriangle(a, a + kColumns + 1, a + 1);
            } else {
                mesh.AddTriangle(a, a + 1, a + kColumns + 1);
            }
            // A corner named twice makes a triangle of no area.
            mesh.AddTriangle(a, a + kColumns + 1, column == 4 ? a : a + kColumns);
            mesh.AddEdge(a, a + 1);
            if (column % 3 == 0) {
                mesh.AddEdge(a + kColumns, a + 1);
            }
        }
    }
    if (wholeMesh) {
        mesh.ComputeVertexNormals();
    } else {
        cloud.AddPoint(new ColorPoint(0.6, 0.3, 0.0, 1.0, 1.0, 0.0));
    }
    LoadTexture(data, 60, 40, Stripes);
    PointCloud& second = SecondCloud(data);
    for (int i = 0; i < 6; ++i) {
        second.AddPoint(new ColorPoint(-0.4 + 0.15 * i, 0.35, 0.1 * i, 1.0, 0.0, 0.0));
    }
}

struct Lights {
    const char* name;
    bool ambient, light0, light1, light2, light3;
};
constexpr Lights kLights[] = {
    {"ambient", true, false, false, false, false},
    {"ambient, 1, 3", true, false, true, false, true},
    {"0, 2", false, true, false, true, false},
};

// Display flags from bits of mask: points, edges, triangles, texture,
// colour, vertex normals.
void SetFlags(ViewState& view, int mask, const Lights& lights) {
    bool* shown[] = {&view.m_bPoints,  &view.m_bEdges, &view.m_bTriangles,
                     &view.m_bTexture, &view.m_bColor, &view.m_bVertexNormals};
    for (std::size_t bit = 0; bit < std::size(shown); ++bit) {
        *shown[bit] = (mask >> bit & 1) != 0;
    }
    view.m_bAmbient = lights.ambient;
    view.m_bLight0 = lights.light0;
    view.m_bLight1 = lights.light1;
    view.m_bLight2 = lights.light2;
    view.m_bLight3 = lights.light3;
}

// Both scenes start a case from the same current values: those a frame
// leaves are what the next one lights its points and lines by.
void ResetCurrentValues() {
    glColor4f(0.3f, 0.6f, 0.9f, 1.0f);
    glNormal3f(0.6f, 0.0f, 0.8f);
    glTexCoord2f(0.25f, 0.75f);
}

::testing::AssertionResult SamePicture(const RgbaImage& actual, const RgbaImage& expected) {
    if (actual.pixels == expected.pixels) {
        return ::testing::AssertionSuccess();
    }
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            const RgbaPixel a = actual.At(x, y);
            const RgbaPixel e = expected.At(x, y);
            if (a.r != e.r || a.g != e.g || a.b != e.b || a.a != e.a) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << int(a.r) << " " << int(a.g)
                       << " " << int(a.b) << " " << int(a.a) << ", immediate mode drew " << int(e.r)
                       << " " << int(e.g) << " " << int(e.b) << " " << int(e.a);
            }
        }
    }
    return ::testing::AssertionFailure() << "pictures of different sizes";
}

class SceneArraysTest : public RenderTest {
  protected:
    void TearDown() override {
        AllowBufferObjects(true);
        ReleaseImmediateScene();
        RenderTest::TearDown();
    }

    // Two frames each way, the second turned a little and lit by what the
    // first left current.
    void ExpectSamePictures(const std::string& label) {
        SCOPED_TRACE(label);
        ResetCurrentValues();
        RebuildImmediateScene(view, data, kWidth, kHeight);
        RgbaImage expected[2];
        for (RgbaImage& picture : expected) {
            DrawImmediateScene(view, data);
            picture = context->ReadPixels();
            view.m_globalRotation.y += 15.0;
        }
        for (const bool buffers : {true, false}) {
            SCOPED_TRACE(buffers ? "buffer objects" : "client arrays");
            AllowBufferObjects(buffers);
            ResetCurrentValues();
            RebuildScene(view, data, kWidth, kHeight);
            for (int frame = 0; frame < 2; ++frame) {
                SCOPED_TRACE(frame == 0 ? "first frame" : "second frame");
                EXPECT_TRUE(SamePicture(Draw(), expected[frame]));
                view.m_globalRotation.y += 15.0;
            }
        }
    }
};

TEST_F(SceneArraysTest, EveryCombinationDrawsWhatImmediateModeDrew) {
    for (const bool wholeMesh : {true, false}) {
        BuildMixedScan(data, wholeMesh);
        view.m_pointSize = 2;
        for (int mask = 0; mask < 64; ++mask) {
            for (const Lights& lights : kLights) {
                SetFlags(view, mask, lights);
                ExpectSamePictures(std::string(wholeMesh ? "mesh on its cloud" : "partial mesh") +
                                   ", flags " + std::to_string(mask) + ", lights " + lights.name);
                if (HasFailure()) {
                    return;
                }
            }
        }
    }
}

}  // namespace
