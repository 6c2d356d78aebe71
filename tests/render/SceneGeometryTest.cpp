// Where the scene code puts things: placement after a rebuild, the two
// transforms, the second cloud, the display toggles and the depth test.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestSupport.h"
#include "render/Scene.h"

namespace {

constexpr RgbaPixel kRed{255, 0, 0, 255};
constexpr RgbaPixel kGreen{0, 255, 0, 255};
// Ambient-only lighting scales colours by 1.2, so 0.5 shows as 0.6.
constexpr RgbaPixel kDimRed{153, 0, 0, 255};

class ScenePlacementTest : public RenderTest {};

TEST_F(ScenePlacementTest, PointOfCentredCloudAppearsWhereItsEyeCoordinatesProject) {
    // Each point comes with its mirror image, so that the cloud is centred as
    // an Open leaves it and the scene turns about the origin. A point
    // (x, y, z) is then seen at eye (x, -y, -z - 2): y points down, z away.
    const Vector3 points[] = {
        {0.5, 0.2, 0.0}, {0.6, -0.3, 0.5}, {0.3, 0.25, -1.0}, {1.2, 0.4, 0.3}};
    for (const Vector3& p : points) {
        SCOPED_TRACE(::testing::Message() << "point (" << p.x << ", " << p.y << ", " << p.z << ")");
        data.FreeData();
        FirstCloud(data).AddPoint(new Vector3(p));
        FirstCloud(data).AddPoint(new Vector3(-p.x, -p.y, -p.z));
        const RgbaImage picture = RebuildAndDraw();
        ASSERT_NEAR(view.m_rotationCenter.x, 0.0, 1e-12);
        const Vector3 mirror(-p.x, -p.y, -p.z);
        for (const Vector3& q : {p, mirror}) {
            const Vector3 eye(q.x, -q.y, -q.z - 2.0);
            EXPECT_TRUE(SomePixelNear(picture, ProjectEyePoint(eye, kWidth, kHeight), 1, kWhite));
        }
    }
}

TEST_F(ScenePlacementTest, UnknownViewportSizeTakesTheCurrentViewportsShape) {
    FirstCloud(data).AddPoint(new Vector3(1.2, 0.3, 0.0));
    FirstCloud(data).AddPoint(new Vector3(-1.2, -0.3, 0.0));
    RebuildScene(view, data, 0, 0);
    const RgbaImage picture = Draw();
    EXPECT_TRUE(SomePixelNear(picture, WhereRebuildPuts(Vector3(1.2, 0.3, 0.0)), 1, kWhite));
    EXPECT_TRUE(SomePixelNear(picture, WhereRebuildPuts(Vector3(-1.2, -0.3, 0.0)), 1, kWhite));
}

TEST_F(ScenePlacementTest, RebuildResetsTheTransformsToTheStartingPose) {
    view.m_relTranslation = Vector3(1, 2, 3);
    view.m_relRotation = Vector3(4, 5, 6);
    view.m_globalTranslation = Vector3(7, 8, 9);
    view.m_globalRotation = Vector3(10, 11, 12);
    RebuildScene(view, data, kWidth, kHeight);
    const Vector3* fields[] = {&view.m_relTranslation, &view.m_relRotation,
                               &view.m_globalTranslation, &view.m_globalRotation};
    const Vector3 expected[] = {{0, 0, 0}, {0, 0, 0}, {0, 0, -2}, {0, 180, 180}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(fields[i]->x, expected[i].x) << "field " << i;
        EXPECT_EQ(fields[i]->y, expected[i].y) << "field " << i;
        EXPECT_EQ(fields[i]->z, expected[i].z) << "field " << i;
    }
}

// The first cloud's point is drawn red (colour on), the second cloud's white:
// the relative transform must move the red one only.
TEST_F(ScenePlacementTest, RelativeTransformMovesTheFirstCloudOnly) {
    struct Case {
        const char* name;
        Vector3 relTranslation;
        Vector3 relRotation;
        Vector3 centre;
        Vector3 firstPoint;
        Vector3 movedTo;  // where the relative transform takes it
    };
    const Case cases[] = {
        {"translation", {0.1, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0.1, 0, 0}},
        {"turn about the centre", {0, 0, 0}, {0, 0, 90}, {0.2, 0, 0}, {0.4, 0, 0}, {0.2, 0.2, 0}},
        // About x, then y, then z: y turns first on the vertex.
        {"turns in order", {0, 0, 0}, {90, 90, 0}, {0, 0, 0}, {0.3, 0, 0}, {0, 0.3, 0}},
    };
    const Vector3 secondPoint(-0.5, 0.3, 0.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        data.FreeData();
        FirstCloud(data).AddPoint(
            new ColorPoint(c.firstPoint.x, c.firstPoint.y, c.firstPoint.z, 1.0, 0.0, 0.0));
        SecondCloud(data).AddPoint(new Vector3(secondPoint));
        view.m_bColor = true;
        RebuildScene(view, data, kWidth, kHeight);
        view.m_relTranslation = c.relTranslation;
        view.m_relRotation = c.relRotation;
        view.m_rotationCenter = c.centre;
        const RgbaImage picture = Draw();
        EXPECT_TRUE(SomePixelNear(picture, WhereRebuildPuts(c.movedTo), 1, kRed));
        EXPECT_TRUE(SomePixelNear(picture, WhereRebuildPuts(secondPoint), 1, kWhite));
    }
}

TEST_F(ScenePlacementTest, SecondCloudIsWhiteWithColoursOnAndHiddenWhenNotShown) {
    SecondCloud(data).AddPoint(new ColorPoint(0.2, 0.1, 0.0, 0.0, 1.0, 0.0));
    view.m_bColor = true;
    const RgbaImage shown = RebuildAndDraw();
    EXPECT_TRUE(SomePixelNear(shown, WhereRebuildPuts(Vector3(0.2, 0.1, 0.0)), 1, kWhite));

    // List 2 is still compiled, but a document that no longer shows its
    // second cloud must not have it drawn.
    data.m_bSecondCloud = false;
    EXPECT_TRUE(OnlyBackground(Draw(), kBlack));
}

TEST_F(ScenePlacementTest, NothingIsDrawnBeforeDataIsLoaded) {
    view.m_backgroundColor[0] = 0.0;
    view.m_backgroundColor[1] = 0.0;
    view.m_backgroundColor[2] = 1.0;
    const RgbaPixel blue{0, 0, 255, 255};
    // Before any rebuild the lists do not exist yet; the clear colour is
    // whatever the context had, so only look for drawn geometry.
    EXPECT_TRUE(OnlyBackground(Draw(), kBlack));
    EXPECT_TRUE(OnlyBackground(RebuildAndDraw(), blue));
    EXPECT_EQ(view.m_rotationCenter.x, 0.0);
    EXPECT_EQ(view.m_rotationCenter.y, 0.0);
    EXPECT_EQ(view.m_rotationCenter.z, 0.0);
}

// One isolated point, one edge between two points and one triangle, each in
// its own part of the picture.
class SceneToggleTest : public RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        PointCloud& cloud = FirstCloud(data);
        cloud.AddPoint(new Vector3(-1.0, 0.0, 0.0));
        cloud.AddPoint(new Vector3(-0.3, -0.5, 0.0));
        cloud.AddPoint(new Vector3(-0.3, 0.5, 0.0));
        cloud.AddPoint(new Vector3(0.4, -0.3, 0.0));
        cloud.AddPoint(new Vector3(1.0, 0.0, 0.0));
        cloud.AddPoint(new Vector3(0.4, 0.3, 0.0));
        TriangleMesh& mesh = MeshOverFirstCloud(data);
        mesh.AddEdge(1, 2);
        mesh.AddTriangle(3, 4, 5);
        mesh.ComputeVertexNormals();
    }

    const Vector3 isolatedPoint{-1.0, 0.0, 0.0};
    const Vector3 edgeMiddle{-0.3, 0.1, 0.0};
    const Vector3 triangleInside{0.6, 0.0, 0.0};
};

TEST_F(SceneToggleTest, FlagsChooseWhatListOneHolds) {
    struct Case {
        bool points, edges, triangles;
    };
    const Case cases[] = {{true, false, false},
                          {false, true, false},
                          {false, false, true},
                          {true, true, true},
                          {false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "points " << c.points << ", edges " << c.edges
                                          << ", triangles " << c.triangles);
        view.m_bPoints = c.points;
        view.m_bEdges = c.edges;
        view.m_bTriangles = c.triangles;
        const RgbaImage picture = RebuildAndDraw();
        const auto drawnAt = [&](const Vector3& p) {
            return bool(SomePixelNear(picture, WhereRebuildPuts(p), 1, kWhite));
        };
        EXPECT_EQ(drawnAt(isolatedPoint), c.points);
        EXPECT_EQ(drawnAt(edgeMiddle), c.edges);
        EXPECT_EQ(drawnAt(triangleInside), c.triangles);
    }
}

TEST_F(SceneToggleTest, NearerSurfaceHidesFartherOneInEitherOrder) {
    // Two triangles over the same place, one in front of the other (smaller
    // z is nearer after the half turn); the compile order must not matter.
    for (bool nearFirst : {true, false}) {
        SCOPED_TRACE(nearFirst ? "near one compiled first" : "far one compiled first");
        data.FreeData();
        PointCloud& cloud = FirstCloud(data);
        const double zs[2] = {nearFirst ? -0.5 : 0.5, nearFirst ? 0.5 : -0.5};
        for (double z : zs) {
            const double red = z < 0.0 ? 0.0 : 1.0;
            cloud.AddPoint(new ColorPoint(-0.4, -0.4, z, red, 1.0 - red, 0.0));
            cloud.AddPoint(new ColorPoint(0.4, -0.4, z, red, 1.0 - red, 0.0));
            cloud.AddPoint(new ColorPoint(0.0, 0.4, z, red, 1.0 - red, 0.0));
        }
        TriangleMesh& mesh = MeshOverFirstCloud(data);
        mesh.AddTriangle(0, 1, 2);
        mesh.AddTriangle(3, 4, 5);
        view.m_bPoints = false;
        view.m_bTriangles = true;
        view.m_bColor = true;
        const RgbaImage picture = RebuildAndDraw();
        EXPECT_TRUE(PixelNear(picture, kWidth / 2, kHeight / 2, kGreen));
    }
}

TEST_F(ScenePlacementTest, WithColoursOnUncolouredPartsTakeTheDrawColour) {
    // Coloured points first, then plain ones: a colour sent inside glBegin
    // sticks, so the plain ones would be drawn red unless the draw colour is
    // sent again.
    PointCloud& cloud = FirstCloud(data);
    const double red[3] = {0.5, 0.0, 0.0};
    cloud.AddPoint(new ColorPoint(-0.6, -0.4, 0.0, red[0], red[1], red[2]));
    cloud.AddPoint(new ColorPoint(-0.2, -0.4, 0.0, red[0], red[1], red[2]));
    cloud.AddPoint(new ColorPoint(-0.4, 0.0, 0.0, red[0], red[1], red[2]));
    cloud.AddPoint(new Vector3(0.2, -0.4, 0.0));
    cloud.AddPoint(new Vector3(0.6, -0.4, 0.0));
    cloud.AddPoint(new Vector3(0.4, 0.0, 0.0));
    TriangleMesh& mesh = MeshOverFirstCloud(data);
    mesh.AddEdge(0, 1);
    mesh.AddEdge(3, 4);
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(3, 4, 5);
    mesh.ComputeVertexNormals();
    struct Case {
        const char* shown;
        bool points, edges, triangles;
        Vector3 colouredProbe, plainProbe;
    };
    const Case cases[] = {
        {"points", true, false, false, {-0.4, 0.0, 0.0}, {0.2, -0.4, 0.0}},
        {"edges", false, true, false, {-0.4, -0.4, 0.0}, {0.4, -0.4, 0.0}},
        {"triangles", false, false, true, {-0.4, -0.25, 0.0}, {0.4, -0.25, 0.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        view.m_bColor = true;
        view.m_bPoints = c.points;
        view.m_bEdges = c.edges;
        view.m_bTriangles = c.triangles;
        const RgbaImage picture = RebuildAndDraw();
        EXPECT_TRUE(SomePixelNear(picture, WhereRebuildPuts(c.colouredProbe), 1, kDimRed));
        EXPECT_TRUE(SomePixelNear(picture, WhereRebuildPuts(c.plainProbe), 1, kWhite));
    }
}

}  // namespace
