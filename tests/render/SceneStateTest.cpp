// What a rebuild, a frame and a resize leave behind: the rotation centre, the
// texture object, the display lists and the matrices.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "RenderTestSupport.h"
#include "render/Scene.h"

namespace {

// Checks the state the scene code leaves in the view record and in OpenGL, rather than the colours
// it draws. The tests fill the fixture's `data`, set flags in `view`, call the scene functions and
// then read back fields of `view` or query GL. Order matters in them: a rebuild resets the
// transforms, so a pose is set after it, and a draw shows what the last rebuild prepared. Textures
// are counted by probing GL names 1 to 64, so one with a higher name would go unnoticed.
class SceneStateTest : public RenderTest {
  protected:
    static int LiveTextureObjects() {
        int live = 0;
        for (GLuint name = 1; name <= 64; ++name) {
            live += glIsTexture(name) == GL_TRUE ? 1 : 0;
        }
        return live;
    }
};

TEST_F(SceneStateTest, RotationCentreIsFiniteAndHalfwayBetweenTheShownClouds) {
    constexpr double kHuge = std::numeric_limits<double>::max();
    struct Case {
        const char* name;
        std::vector<Vector3> first;  // empty and present when firstPresent
        bool firstPresent;
        std::vector<Vector3> second;
        bool secondPresent;
        bool points;
        Vector3 expected;  // NaN: any finite centre will do
    };
    // NaN equals nothing, itself included, so it can't be mistaken for a real expected centre; the
    // loop tests for it with isnan on x alone.
    constexpr double kAnyFinite = std::numeric_limits<double>::quiet_NaN();
    // With both clouds present the centre is the mean of their centroids: (2, 0, 0) and (0, 4, 0)
    // give (1, 2, 0). A present cloud that is empty, or a first cloud whose points are hidden,
    // still takes part as the origin, so (0, 4, 2) is halved to (0, 2, 1). A first cloud alone is
    // not halved.
    const Case cases[] = {
        {"no data", {}, false, {}, false, true, {0, 0, 0}},
        {"first cloud", {{1, 2, 3}, {3, 2, 1}}, true, {}, false, true, {2, 2, 2}},
        {"first cloud, points hidden", {{1, 2, 3}}, true, {}, false, false, {0, 0, 0}},
        {"both clouds", {{2, 0, 0}}, true, {{0, 4, 0}}, true, true, {1, 2, 0}},
        {"second cloud, points hidden", {{2, 0, 0}}, true, {{0, 4, 2}}, true, false, {0, 2, 1}},
        {"empty first cloud", {}, true, {{0, 4, 2}}, true, true, {0, 2, 1}},
        {"empty second cloud", {{2, 4, 6}}, true, {}, true, true, {1, 2, 3}},
        {"sum may overflow",
         {{kHuge, kHuge, 0}, {kHuge, kHuge, 0}},
         true,
         {{-kHuge, 0, 0}},
         true,
         true,
         {kAnyFinite, kAnyFinite, kAnyFinite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.FreeData();
        // Called for its effect only, so that a case without points still has a first cloud.
        if (c.firstPresent) {
            FirstCloud(data);
        }
        for (const Vector3& p : c.first) {
            FirstCloud(data).AddPoint(new Vector3(p));
        }
        if (c.secondPresent) {
            SecondCloud(data);
        }
        for (const Vector3& p : c.second) {
            SecondCloud(data).AddPoint(new Vector3(p));
        }
        view.m_bPoints = c.points;
        RebuildScene(view, data, kWidth, kHeight);
        const Vector3& centre = view.m_rotationCenter;
        if (std::isnan(c.expected.x)) {
            EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y) &&
                        std::isfinite(centre.z))
                << "(" << centre.x << ", " << centre.y << ", " << centre.z << ")";
            // The exact comparisons below would fail against NaN whatever the centre is.
            continue;
        }
        EXPECT_DOUBLE_EQ(centre.x, c.expected.x);
        EXPECT_DOUBLE_EQ(centre.y, c.expected.y);
        EXPECT_DOUBLE_EQ(centre.z, c.expected.z);
    }
}

TEST_F(SceneStateTest, RebuildsKeepOneTextureObjectAndReleaseDeletesIt) {
    FirstCloud(data).AddPoint(new Vector3(0.0, 0.0, 0.0));
    view.m_bTexture = true;
    RebuildScene(view, data, kWidth, kHeight);
    const unsigned int first = view.m_textureName;
    EXPECT_NE(first, 0u);
    // A texture toggle off and on again and a few more rebuilds: still one
    // 4 MiB texture, not one per rebuild.
    view.m_bTexture = false;
    RebuildScene(view, data, kWidth, kHeight);
    view.m_bTexture = true;
    for (int i = 0; i < 3; ++i) {
        RebuildScene(view, data, kWidth, kHeight);
    }
    EXPECT_EQ(LiveTextureObjects(), 1);
    // The count alone would also pass if a rebuild deleted the texture and made another under a
    // new name.
    EXPECT_EQ(view.m_textureName, first);

    ReleaseSceneObjects(view);
    // Both sides are checked: the record must forget the name and GL must have lost the object.
    EXPECT_EQ(view.m_textureName, 0u);
    EXPECT_EQ(LiveTextureObjects(), 0);
    EXPECT_EQ(view.m_pSceneGeometry, nullptr);
}

TEST_F(SceneStateTest, FrameLeavesTheModelViewIdentity) {
    FirstCloud(data).AddPoint(new Vector3(0.5, 0.5, 0.5));
    RebuildScene(view, data, kWidth, kHeight);
    // Set after the rebuild, which would reset them; being non-zero, they would show in the matrix
    // if the frame left them there.
    view.m_globalRotation = Vector3(10, 20, 30);
    view.m_relTranslation = Vector3(0.1, 0.2, 0.3);
    DrawScene(view, data);
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    GLdouble matrix[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, matrix);
    for (int i = 0; i < 16; ++i) {
        // The diagonal of the 4 x 4 matrix is at elements 0, 5, 10 and 15, the multiples of 5.
        EXPECT_EQ(matrix[i], i % 5 == 0 ? 1.0 : 0.0) << "element " << i;
    }
}

// The viewer gives the last frame's memory back while the frames pause: the
// frame after that must be the frame before, whatever it shows and however.
TEST_F(SceneStateTest, ReleasingTheFramesMemoryChangesNoLaterFrame) {
    PointCloud& cloud = FirstCloud(data);
    cloud.AddPoint(new ColorPoint(-0.6, -0.4, 0.1, 1.0, 0.0, 0.0));
    cloud.AddPoint(new ColorPoint(0.6, -0.4, -0.1, 0.0, 1.0, 0.0));
    cloud.AddPoint(new ColorPoint(0.0, 0.5, 0.0, 0.0, 0.0, 1.0));
    cloud.AddPoint(new ColorPoint(-0.8, 0.4, 0.3, 1.0, 1.0, 0.0));
    TriangleMesh& mesh = MeshOverFirstCloud(data);
    mesh.AddEdge(0, 3);
    mesh.AddTriangle(0, 1, 2);
    mesh.ComputeVertexNormals();
    view.m_bEdges = true;
    view.m_bTriangles = true;
    view.m_bColor = true;
    view.m_bVertexNormals = true;
    view.m_bLight1 = true;
    view.m_backgroundColor[2] = 0.5;
    view.m_pointSize = 3;
    const RgbaImage before = RebuildAndDraw();
    // Two empty frames would also be equal, so the first must show geometry. The background blue
    // of 0.5 is 127.5 as a byte, hence 128 with a tolerance of 1.
    ASSERT_FALSE(OnlyBackground(before, RgbaPixel{0, 0, 128, 255}, 1));
    ReleaseFrameMemory();
    // Drawn without another rebuild, so what the rebuild compiled has to outlive the release.
    const RgbaImage after = Draw();
    EXPECT_EQ(after.pixels, before.pixels);
}

TEST_F(SceneStateTest, ResizeSetsProjectionAndViewportForPositiveSizesOnly) {
    // The cotangent of half a 45 degree field of view, about 2.414.
    const double focal = 1.0 / std::tan(22.5 * std::numbers::pi / 180.0);
    // A valid size first, as the state that each refused size below must leave untouched.
    ResizeViewport(300, 100);
    for (const auto& [cx, cy] : {std::pair{0, 50}, {50, 0}, {-4, 20}, {0, 0}}) {
        SCOPED_TRACE(::testing::Message() << cx << " x " << cy);
        ResizeViewport(cx, cy);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 300);
        EXPECT_EQ(viewport[3], 100);
        GLdouble projection[16];
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        // The width to height ratio is 300 / 100 = 3, so the x scale is a third of the y scale,
        // about 0.805.
        EXPECT_NEAR(projection[0], focal / 3.0, 1e-6);
        EXPECT_NEAR(projection[5], focal, 1e-6);
    }
}

}  // namespace
