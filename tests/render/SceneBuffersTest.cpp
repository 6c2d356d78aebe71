// The first cloud drawn from vertex buffers against the same scene compiled
// into the immediate-mode display list: the same pixels, to the byte, for
// every combination of what is shown, under all the lights, on the first
// frame and on the next (which starts from the state the first left).
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "render/Scene.h"
#include "render/SceneBuffers.h"
#include "tests/render/RenderTestSupport.h"

namespace {

RgbaPixel Checker(int row, int column) {
    const bool dark = ((row / 8) + (column / 8)) % 2 == 0;
    return dark ? RgbaPixel{40, 80, 160, 255} : RgbaPixel{230, 120, 30, 255};
}

class SceneBuffersTest : public RenderTest {
  protected:
    // A small rippled sheet of every point kind, with holes in the colours and
    // camera pixels, edges along its rows and two triangles per cell, one of
    // them named with a repeated corner.
    void SetUp() override {
        RenderTest::SetUp();
        constexpr int kSide = 12;
        std::mt19937 random(3);
        PointCloud& cloud = FirstCloud(data);
        for (int r = 0; r < kSide; ++r) {
            for (int c = 0; c < kSide; ++c) {
                const double x = (c - kSide / 2) * 0.08;
                const double y = (r - kSide / 2) * 0.08;
                const double z = 0.05 * double(random() % 5);
                switch ((r * kSide + c) % 4) {
                    case 0:
                        cloud.AddPoint(new Vector3(x, y, z));
                        break;
                    case 1:
                        cloud.AddPoint(new ColorPoint(x, y, z, 0.4), true);
                        break;
                    case 2:
                        cloud.AddPoint(new ColorPoint(x, y, z, 0.9, 0.2, 0.1));
                        break;
                    default:
                        cloud.AddPoint(new ImagePoint(x, y, z, 0.1, 0.7, 0.3, r * 4.0, c * 4.0));
                        break;
                }
            }
        }
        TriangleMesh& mesh = MeshOverFirstCloud(data);
        for (int r = 0; r + 1 < kSide; ++r) {
            for (int c = 0; c + 1 < kSide; ++c) {
                const int a = r * kSide + c;
                mesh.AddEdge(a, a + 1);
                mesh.AddTriangle(a, a + 1, a + kSide + 1);
                mesh.AddTriangle(a, a + kSide + 1, (c % 5 == 0) ? a : a + kSide);
            }
        }
        mesh.ComputeVertexNormals();
        LoadTexture(data, 64, 64, Checker);
    }

    void TearDown() override {
        UseSceneBuffers(true);
        RenderTest::TearDown();
    }

    // Two frames after a rebuild, the second turned a little.
    std::string TwoFrames(bool buffers) {
        UseSceneBuffers(buffers);
        ReleaseSceneObjects(view);
        const RgbaImage first = RebuildAndDraw();
        view.m_globalRotation.y += 20.0;
        const RgbaImage second = Draw();
        return std::string(first.pixels.begin(), first.pixels.end()) +
               std::string(second.pixels.begin(), second.pixels.end());
    }
};

TEST_F(SceneBuffersTest, BuffersDrawWhatTheDisplayListDrew) {
    ASSERT_TRUE(SceneBuffersAvailable());
    for (int shown = 1; shown < 64; ++shown) {
        view = ViewState();
        view.m_bPoints = (shown & 1) != 0;
        view.m_bEdges = (shown & 2) != 0;
        view.m_bTriangles = (shown & 4) != 0;
        view.m_bColor = (shown & 8) != 0;
        view.m_bTexture = (shown & 16) != 0;
        view.m_bVertexNormals = (shown & 32) != 0;
        view.m_bLight0 = view.m_bLight1 = view.m_bLight2 = view.m_bLight3 = true;
        view.m_drawColor[1] = 0.6;
        view.m_pointSize = 3;
        SCOPED_TRACE(testing::Message() << "flags " << shown);
        const std::string listed = TwoFrames(false);
        const std::string buffered = TwoFrames(true);
        EXPECT_TRUE(listed == buffered);
    }
}

}  // namespace
