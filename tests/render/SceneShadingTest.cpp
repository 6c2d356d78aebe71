// How the scene code colours things: the light rig, the ambient light, the
// camera picture as a texture and the vertex normals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "RenderTestSupport.h"
#include "render/Scene.h"

namespace {

unsigned char ToByte(double value) {
    return static_cast<unsigned char>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
}

RgbaPixel Grey(double level) {
    const unsigned char byte = ToByte(level);
    return RgbaPixel{byte, byte, byte, 255};
}

class SceneLightingTest : public RenderTest {
  protected:
    // A point at the centre of the picture in the given colour.
    RgbaImage DrawColouredPoint(double red, double green, double blue) {
        FirstCloud(data).AddPoint(new ColorPoint(0.0, 0.0, 0.0, red, green, blue));
        view.m_bColor = true;
        return RebuildAndDraw();
    }

    // A grey triangle over the middle of the picture whose face normal, as
    // the mesh computes it, is +z or -z; drawn with only the given light.
    RgbaPixel DrawLitTriangle(bool normalAlongPlusZ, int light) {
        PointCloud& cloud = FirstCloud(data);
        cloud.AddPoint(new ColorPoint(-0.5, -0.5, 0.0, 0.5));
        cloud.AddPoint(new ColorPoint(0.5, -0.5, 0.0, 0.5));
        cloud.AddPoint(new ColorPoint(0.0, 0.5, 0.0, 0.5));
        TriangleMesh& mesh = MeshOverFirstCloud(data);
        if (normalAlongPlusZ) {
            mesh.AddTriangle(0, 1, 2);
        } else {
            mesh.AddTriangle(0, 2, 1);
        }
        mesh.ComputeVertexNormals();
        view.m_bPoints = false;
        view.m_bTriangles = true;
        view.m_bColor = true;
        view.m_bAmbient = false;
        bool* lights[4] = {&view.m_bLight0, &view.m_bLight1, &view.m_bLight2, &view.m_bLight3};
        *lights[light] = true;
        const RgbaImage picture = RebuildAndDraw();
        return picture.At(kWidth / 2, kHeight / 2);
    }
};

TEST_F(SceneLightingTest, AmbientLightScalesColoursByOnePointTwoClamped) {
    // GL_LIGHT4's ambient 1 plus the light model's default 0.2.
    struct Case {
        double red, green, blue;
        bool ambient;
        double factor;
    };
    const Case cases[] = {
        {0.5, 0.25, 0.1, true, 1.2},
        {0.9, 0.5, 0.0, true, 1.2},  // red clamps to 1
        {1.0, 1.0, 1.0, true, 1.2},
        {0.5, 0.25, 1.0, false, 0.2},  // only the light model's ambient: dark
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "colour (" << c.red << ", " << c.green << ", "
                                          << c.blue << "), ambient " << c.ambient);
        data.FreeData();
        view.m_bAmbient = c.ambient;
        const RgbaImage picture = DrawColouredPoint(c.red, c.green, c.blue);
        const RgbaPixel expected{ToByte(c.red * c.factor), ToByte(c.green * c.factor),
                                 ToByte(c.blue * c.factor), 255};
        EXPECT_TRUE(SomePixelNear(picture, WhereRebuildPuts(Vector3()), 1, expected));
    }
}

TEST_F(SceneLightingTest, LightsOnTheViewersSideLightNormalsSentTowardTheViewer) {
    // Face normals are sent negated and the scene is turned half a turn about
    // x, so a mesh normal along +z reaches the eye pointing at the viewer.
    // Lights 1 and 3 sit on the viewer's side, 0 and 2 behind the scene.
    // Diffuse: 0.5 * (0, 0, 1) . normalize(5, 5, 10) = 0.408; plus 0.5 * 0.2
    // of the light model's ambient.
    const double lit = 0.5 * 0.2 + 0.5 * 10.0 / std::sqrt(150.0);
    const double unlit = 0.5 * 0.2;
    struct Case {
        bool normalAlongPlusZ;
        int light;
        double expected;
    };
    const Case cases[] = {
        {true, 0, unlit}, {true, 1, lit},    {true, 2, unlit}, {true, 3, lit},
        {false, 0, lit},  {false, 1, unlit}, {false, 2, lit},  {false, 3, unlit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "normal " << (c.normalAlongPlusZ ? "+z" : "-z") << ", light " << c.light);
        data.FreeData();
        view = ViewState();
        const RgbaPixel drawn = DrawLitTriangle(c.normalAlongPlusZ, c.light);
        RgbaImage one{1, 1, {drawn.r, drawn.g, drawn.b, drawn.a}};
        EXPECT_TRUE(PixelNear(one, 0, 0, Grey(c.expected)));
    }
}

TEST_F(SceneLightingTest, VertexNormalsShadeAFoldSmoothly) {
    // A roof of two halves folded along the y axis. With face normals each
    // half is lit evenly; with vertex normals the ridge gets the mean of the
    // two halves' normals, so the brightness changes across each half. The
    // right half is probed: light 1 grazes it, while the ridge's mean normal
    // faces the light.
    PointCloud& cloud = FirstCloud(data);
    cloud.AddPoint(new ColorPoint(-0.8, -0.5, 0.8, 0.5));
    cloud.AddPoint(new ColorPoint(0.0, -0.5, 0.0, 0.5));
    cloud.AddPoint(new ColorPoint(0.0, 0.5, 0.0, 0.5));
    cloud.AddPoint(new ColorPoint(-0.8, 0.5, 0.8, 0.5));
    TriangleMesh& mesh = MeshOverFirstCloud(data);
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(0, 2, 3);
    cloud.AddPoint(new ColorPoint(0.8, -0.5, 0.8, 0.5));
    cloud.AddPoint(new ColorPoint(0.8, 0.5, 0.8, 0.5));
    mesh.AddVertex(cloud.GetPoint(4));
    mesh.AddVertex(cloud.GetPoint(5));
    mesh.AddTriangle(1, 4, 5);
    mesh.AddTriangle(1, 5, 2);
    mesh.ComputeVertexNormals();
    view.m_bPoints = false;
    view.m_bTriangles = true;
    view.m_bColor = true;
    view.m_bAmbient = false;
    view.m_bLight1 = true;
    RebuildScene(view, data, kWidth, kHeight);
    const RgbaImage flat = Draw();
    const Vector3 nearRidge(0.05, 0.0, 0.05);
    const Vector3 nearEave(0.75, 0.0, 0.75);
    const auto at = [&](const RgbaImage& picture, const Vector3& p) {
        const PicturePosition where = WhereRebuildPuts(p);
        return picture.At(int(where.x), int(where.y));
    };
    EXPECT_NEAR(at(flat, nearRidge).r, at(flat, nearEave).r, 2);

    view.m_bVertexNormals = true;
    RebuildScene(view, data, kWidth, kHeight);
    const RgbaImage smooth = Draw();
    EXPECT_GT(std::abs(at(smooth, nearRidge).r - at(smooth, nearEave).r), 30);
}

TEST_F(SceneLightingTest, CornerWithoutVertexNormalIsLitByItsFace) {
    // Vertex normals never computed: the corners have none. The frame must
    // be drawn, lit as with face normals.
    PointCloud& cloud = FirstCloud(data);
    cloud.AddPoint(new ColorPoint(-0.5, -0.5, 0.0, 0.5));
    cloud.AddPoint(new ColorPoint(0.5, -0.5, 0.0, 0.5));
    cloud.AddPoint(new ColorPoint(0.0, 0.5, 0.0, 0.5));
    MeshOverFirstCloud(data).AddTriangle(0, 1, 2);
    view.m_bPoints = false;
    view.m_bTriangles = true;
    view.m_bColor = true;
    view.m_bAmbient = false;
    view.m_bLight1 = true;
    view.m_bVertexNormals = true;
    const RgbaImage picture = RebuildAndDraw();
    EXPECT_TRUE(PixelNear(picture, kWidth / 2, kHeight / 2,
                          Grey(0.5 * 0.2 + 0.5 * 10.0 / std::sqrt(150.0))));
}

// A 512 x 512 picture in four quadrants of different colours, and a square
// of two triangles whose corners look at the picture's corners.
RgbaPixel Quadrants(int row, int column) {
    const bool bottom = row >= 256;
    const bool right = column >= 256;
    if (!bottom) {
        return right ? RgbaPixel{0, 0, 255, 0} : RgbaPixel{255, 0, 0, 0};
    }
    return right ? RgbaPixel{255, 255, 0, 0} : RgbaPixel{0, 255, 0, 0};
}

class SceneTextureTest : public RenderTest {
  protected:
    // Corner (x, y) of the square looks at image pixel (row, column) =
    // ((y + 0.5) * 512, (x + 0.5) * 512), so image row 0 is at y = -0.5,
    // which the half turn puts at the top of the picture.
    void AddTexturedSquare(double offsetX, bool withImagePixels) {
        PointCloud& cloud = FirstCloud(data);
        const double corners[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
        const int first = cloud.GetCount();
        for (const auto& corner : corners) {
            const double x = corner[0] * 0.6 + offsetX;
            const double y = corner[1] * 0.6;
            if (withImagePixels) {
                cloud.AddPoint(new ImagePoint(x, y, 0.0, 0.0, 0.0, 0.0, (corner[1] + 0.5) * 512.0,
                                              (corner[0] + 0.5) * 512.0));
            } else {
                cloud.AddPoint(new Vector3(x, y, 0.0));
            }
        }
        squares.push_back({first, offsetX});
    }

    void BuildMesh() {
        TriangleMesh& mesh = MeshOverFirstCloud(data);
        for (const Square& square : squares) {
            mesh.AddTriangle(square.first, square.first + 1, square.first + 2);
            mesh.AddTriangle(square.first, square.first + 2, square.first + 3);
        }
        mesh.ComputeVertexNormals();
        view.m_bPoints = false;
        view.m_bTriangles = true;
        view.m_bTexture = true;
    }

    PicturePosition Inside(double offsetX, double x, double y) {
        return WhereRebuildPuts(Vector3(x * 0.6 + offsetX, y * 0.6, 0.0));
    }

    struct Square {
        int first;
        double offsetX;
    };
    std::vector<Square> squares;
};

TEST_F(SceneTextureTest, TexturedTriangleShowsThePictureUpright) {
    LoadTexture(data, 512, 512, Quadrants);
    AddTexturedSquare(0.0, true);
    BuildMesh();
    view.m_bColor = true;  // the texture takes precedence over corner colours
    const RgbaImage picture = RebuildAndDraw();
    struct Probe {
        const char* quadrant;
        double x, y;
        RgbaPixel expected;
    };
    const Probe probes[] = {
        {"top left", -0.25, -0.25, {255, 0, 0, 255}},
        {"top right", 0.25, -0.25, {0, 0, 255, 255}},
        {"bottom left", -0.25, 0.25, {0, 255, 0, 255}},
        {"bottom right", 0.25, 0.25, {255, 255, 0, 255}},
    };
    for (const Probe& probe : probes) {
        SCOPED_TRACE(probe.quadrant);
        const PicturePosition at = Inside(0.0, probe.x, probe.y);
        EXPECT_TRUE(PixelNear(picture, int(at.x), int(at.y), probe.expected));
    }
}

TEST_F(SceneTextureTest, CornersWithoutCameraPixelShowTheFillGrey) {
    // A square whose corners have image pixels, followed by one whose corners
    // have none: those must not take the last corner's texture coordinate
    // (row 512, column 0, inside this larger picture), and show the grey of
    // "no picture".
    LoadTexture(data, 600, 600, Quadrants);
    AddTexturedSquare(-0.6, true);
    AddTexturedSquare(0.6, false);
    BuildMesh();
    const RgbaImage picture = RebuildAndDraw();
    const PicturePosition textured = Inside(-0.6, -0.25, -0.25);
    EXPECT_TRUE(PixelNear(picture, int(textured.x), int(textured.y), {255, 0, 0, 255}));
    for (const auto& [x, y] : {std::pair{-0.25, -0.25}, {0.25, 0.25}, {0.1, -0.3}}) {
        const PicturePosition plain = Inside(0.6, x, y);
        EXPECT_TRUE(PixelNear(picture, int(plain.x), int(plain.y), kFillGrey));
    }
}

TEST_F(SceneTextureTest, WithoutImageTheTextureIsTheFillGrey) {
    AddTexturedSquare(0.0, true);
    BuildMesh();
    const RgbaImage picture = RebuildAndDraw();
    for (const auto& [x, y] : {std::pair{-0.25, -0.25}, {0.25, 0.25}, {0.0, 0.0}}) {
        const PicturePosition at = Inside(0.0, x, y);
        EXPECT_TRUE(PixelNear(picture, int(at.x), int(at.y), kFillGrey));
    }
}

TEST_F(SceneTextureTest, TextureShowsOnTrianglesOnly) {
    // Points and edges keep their colours; only the triangles are textured.
    LoadTexture(data, 512, 512, Quadrants);
    AddTexturedSquare(-0.6, true);
    PointCloud& cloud = FirstCloud(data);
    cloud.AddPoint(new ColorPoint(0.6, -0.2, 0.0, 0.0, 0.0, 0.5));
    cloud.AddPoint(new ColorPoint(0.6, 0.2, 0.0, 0.0, 0.0, 0.5));
    BuildMesh();
    data.m_pMesh->AddEdge(4, 5);
    view.m_bPoints = true;
    view.m_bEdges = true;
    view.m_bColor = true;
    const RgbaImage picture = RebuildAndDraw();
    EXPECT_TRUE(
        SomePixelNear(picture, WhereRebuildPuts(Vector3(0.6, 0.0, 0.0)), 1, {0, 0, 153, 255}));
    const PicturePosition textured = Inside(-0.6, -0.25, 0.25);
    EXPECT_TRUE(PixelNear(picture, int(textured.x), int(textured.y), {0, 255, 0, 255}));
}

}  // namespace
