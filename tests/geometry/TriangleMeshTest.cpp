#include "geometry/TriangleMesh.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/NormalVector.h"
#include "geometry/PointCloud.h"

namespace {

void ExpectDirection(const NormalVector* normal, double x, double y, double z) {
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->GetX(), x);
    EXPECT_EQ(normal->GetY(), y);
    EXPECT_EQ(normal->GetZ(), z);
    EXPECT_TRUE(normal->IsUnit());
}

// Points 0 to 4: the origin, the three unit axes, and a lone point in no triangle.
class TriangleMeshTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const Vector3& p : {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0),
                                 Vector3(0, 0, 1), Vector3(5, 5, 5)}) {
            cloud.AddPoint(new Vector3(p));
        }
        for (int i = 0; i < cloud.GetCount(); ++i) {
            ASSERT_EQ(mesh.AddVertex(cloud.GetPoint(i)), i);
        }
    }

    PointCloud cloud;
    TriangleMesh mesh;
};

TEST_F(TriangleMeshTest, VerticesStandOnTheirPoints) {
    EXPECT_EQ(mesh.GetVertexCount(), 5);
    for (int i = 0; i < 5; ++i) {
        const MeshVertex* vertex = mesh.GetVertex(i);
        EXPECT_EQ(vertex->GetPoint(), cloud.GetPoint(i));
        EXPECT_EQ(vertex->GetIndex(), i);
        EXPECT_EQ(vertex->GetNormal(), nullptr);
        EXPECT_EQ(vertex->GetEdgeCount(), 0);
        EXPECT_EQ(vertex->GetTriangleCount(), 0);
    }
    EXPECT_EQ(mesh.GetVertex(5), nullptr);
    EXPECT_EQ(mesh.GetVertex(3)->GetIndex(), 3);
}

TEST_F(TriangleMeshTest, VertexWithoutAPointIsRefused) {
    EXPECT_EQ(mesh.AddVertex(nullptr), -1);
    EXPECT_EQ(mesh.GetVertexCount(), 5);
}

TEST_F(TriangleMeshTest, IndicesOutOfRangeCreateNothing) {
    const std::vector<std::vector<int>> edges = {{-1, 0}, {0, 5}, {5, 0}, {0, -1}};
    for (const auto& e : edges) {
        SCOPED_TRACE(testing::Message() << e[0] << " " << e[1]);
        EXPECT_FALSE(mesh.AddEdge(e[0], e[1]));
    }
    const std::vector<std::vector<int>> triangles = {
        {-1, 1, 2}, {0, 5, 2}, {0, 1, 5}, {0, 1, -1}, {INT_MIN, 0, 1}};
    for (const auto& t : triangles) {
        SCOPED_TRACE(testing::Message() << t[0] << " " << t[1] << " " << t[2]);
        EXPECT_FALSE(mesh.AddTriangle(t[0], t[1], t[2]));
    }
    EXPECT_EQ(mesh.GetEdgeCount(), 0);
    EXPECT_EQ(mesh.GetTriangleCount(), 0);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(mesh.GetVertex(i)->GetEdgeCount(), 0);
        EXPECT_EQ(mesh.GetVertex(i)->GetTriangleCount(), 0);
    }
}

TEST_F(TriangleMeshTest, EdgesAreAttachedToBothEnds) {
    ASSERT_TRUE(mesh.AddEdge(0, 1));
    ASSERT_TRUE(mesh.AddEdge(2, 2));
    ASSERT_TRUE(mesh.AddEdge(0, 1));
    EXPECT_EQ(mesh.GetEdgeCount(), 3);

    const MeshEdge* edge = mesh.GetEdge(0);
    EXPECT_EQ(edge->GetFirstVertex(), mesh.GetVertex(0));
    EXPECT_EQ(edge->GetSecondVertex(), mesh.GetVertex(1));
    EXPECT_EQ(mesh.GetVertex(0)->GetEdgeCount(), 2);
    EXPECT_EQ(mesh.GetVertex(1)->GetEdge(0), edge);

    // An edge from a vertex to itself is listed at that vertex once per end.
    const MeshEdge* self = mesh.GetEdge(1);
    EXPECT_EQ(mesh.GetVertex(2)->GetEdgeCount(), 2);
    EXPECT_EQ(mesh.GetVertex(2)->GetEdge(0), self);
    EXPECT_EQ(mesh.GetVertex(2)->GetEdge(1), self);
}

TEST_F(TriangleMeshTest, TrianglesKeepTheirOrderAndGetAUnitFaceNormal) {
    ASSERT_TRUE(mesh.AddTriangle(0, 1, 2));
    ASSERT_TRUE(mesh.AddTriangle(0, 2, 1));
    ASSERT_TRUE(mesh.AddTriangle(1, 2, 3));

    const MeshTriangle* triangle = mesh.GetTriangle(0);
    EXPECT_EQ(triangle->GetVertex(0), mesh.GetVertex(0));
    EXPECT_EQ(triangle->GetVertex(1), mesh.GetVertex(1));
    EXPECT_EQ(triangle->GetVertex(2), mesh.GetVertex(2));
    EXPECT_EQ(triangle->GetVertex(3), nullptr);
    EXPECT_EQ(triangle->GetVertex(-1), nullptr);
    ExpectDirection(triangle->GetNormal(), 0, 0, 1);
    ExpectDirection(mesh.GetTriangle(1)->GetNormal(), 0, 0, -1);
    // (1, 1, 1) scaled once by its reciprocal length.
    const double r = 1.0 / std::sqrt(3.0);
    ExpectDirection(mesh.GetTriangle(2)->GetNormal(), r, r, r);

    EXPECT_EQ(mesh.GetVertex(0)->GetTriangleCount(), 2);
    EXPECT_EQ(mesh.GetVertex(2)->GetTriangle(0), triangle);
    EXPECT_EQ(mesh.GetVertex(2)->GetTriangle(2), mesh.GetTriangle(2));
    EXPECT_EQ(mesh.GetVertex(2)->GetTriangle(3), nullptr);
}

TEST_F(TriangleMeshTest, TriangleNamingAVertexTwiceHasTheStandInNormal) {
    ASSERT_TRUE(mesh.AddTriangle(1, 1, 2));
    ExpectDirection(mesh.GetTriangle(0)->GetNormal(), 1, 0, 0);
    EXPECT_EQ(mesh.GetVertex(1)->GetTriangleCount(), 2);
    EXPECT_EQ(mesh.GetVertex(1)->GetTriangle(1), mesh.GetTriangle(0));
}

TEST_F(TriangleMeshTest, VertexNormalIsTheNormalisedSumOfItsFaceNormals) {
    ASSERT_TRUE(mesh.AddTriangle(0, 1, 2));  // (0, 0, 1)
    ASSERT_TRUE(mesh.AddTriangle(0, 2, 3));  // (1, 0, 0)
    ASSERT_TRUE(mesh.AddTriangle(1, 3, 0));  // (0, -1, 0)
    ASSERT_TRUE(mesh.AddTriangle(1, 0, 3));  // (0, 1, 0)
    mesh.ComputeVertexNormals();

    const double half = 1.0 / std::sqrt(2.0);
    // Vertex 0 sees all four: the two opposite normals cancel.
    ExpectDirection(mesh.GetVertex(0)->GetNormal(), half, 0, half);
    // Vertex 1 sees (0, 0, 1), (0, 1, 0) and (0, -1, 0).
    ExpectDirection(mesh.GetVertex(1)->GetNormal(), 0, 0, 1);
    // Vertex 3 sees (1, 0, 0), (0, 1, 0) and (0, -1, 0).
    ExpectDirection(mesh.GetVertex(3)->GetNormal(), 1, 0, 0);
    EXPECT_EQ(mesh.GetVertex(4)->GetNormal(), nullptr);
}

TEST_F(TriangleMeshTest, OppositeFaceNormalsGiveTheStandIn) {
    ASSERT_TRUE(mesh.AddTriangle(0, 1, 3));  // (0, -1, 0)
    ASSERT_TRUE(mesh.AddTriangle(0, 3, 1));  // (0, 1, 0)
    mesh.ComputeVertexNormals();
    ExpectDirection(mesh.GetVertex(0)->GetNormal(), 1, 0, 0);
}

TEST_F(TriangleMeshTest, RepeatedTriangleCountsTwiceAndRecomputingReplacesNormals) {
    ASSERT_TRUE(mesh.AddTriangle(0, 1, 2));  // (0, 0, 1), twice
    ASSERT_TRUE(mesh.AddTriangle(0, 1, 2));
    ASSERT_TRUE(mesh.AddTriangle(0, 2, 3));  // (1, 0, 0)
    EXPECT_EQ(mesh.GetTriangleCount(), 3);
    mesh.ComputeVertexNormals();
    const double length = std::sqrt(5.0);
    ExpectDirection(mesh.GetVertex(0)->GetNormal(), 1.0 / length, 0, 2.0 * (1.0 / length));

    ASSERT_TRUE(mesh.AddTriangle(0, 3, 2));  // (-1, 0, 0) cancels the last one
    mesh.ComputeVertexNormals();
    ExpectDirection(mesh.GetVertex(0)->GetNormal(), 0, 0, 1);
}

TEST_F(TriangleMeshTest, MeshWithoutTrianglesHasNoVertexNormals) {
    ASSERT_TRUE(mesh.AddEdge(0, 1));
    mesh.ComputeVertexNormals();
    for (int i = 0; i < mesh.GetVertexCount(); ++i) {
        EXPECT_EQ(mesh.GetVertex(i)->GetNormal(), nullptr);
    }
}

// Under AddressSanitizer a mesh that deleted a point would turn the reads below,
// or the cloud's own deletion, into a failure.
TEST(TriangleMeshLifetimeTest, DestroyingTheMeshLeavesThePointsAlive) {
    PointCloud cloud;
    cloud.AddPoint(new Vector3(0, 0, 0));
    cloud.AddPoint(new ColorPoint(1, 0, 0, 0.5), true);
    cloud.AddPoint(new ImagePoint(0, 1, 0, 0.1, 0.2, 0.3, 4, 5));
    {
        auto mesh = std::make_unique<TriangleMesh>();
        for (int i = 0; i < cloud.GetCount(); ++i) {
            mesh->AddVertex(cloud.GetPoint(i));
        }
        ASSERT_TRUE(mesh->AddEdge(0, 1));
        ASSERT_TRUE(mesh->AddEdge(1, 1));
        ASSERT_TRUE(mesh->AddTriangle(0, 1, 2));
        ASSERT_TRUE(mesh->AddTriangle(2, 2, 0));
        mesh->ComputeVertexNormals();
        mesh->ComputeVertexNormals();
    }
    EXPECT_EQ(cloud.GetCount(), 3);
    EXPECT_EQ(cloud.GetPoint(1)->x, 1);
    EXPECT_EQ(cloud.GetImagePoint(2)->imageColumn, 5);
}

}  // namespace
