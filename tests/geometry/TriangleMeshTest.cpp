/*
 * Checks a triangle mesh whose vertices refer to points held by a point cloud. Vertices go in
 * first, since edges and triangles name them by index, and vertex normals are computed once the
 * triangles are there. Small hand-made meshes pin exact normals, the lists at each vertex and
 * refused input; random meshes compare bulk building with single calls, and kept face normals with
 * freshly computed ones. Comparisons are exact, so a change in the order of the floating-point
 * arithmetic can fail a test.
 */
#include "geometry/TriangleMesh.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "geometry/NormalVector.h"
#include "geometry/ParallelWork.h"
#include "geometry/PointCloud.h"

namespace {

// The ASSERT ends only this helper when the normal is null, which keeps the reads below from
// dereferencing it; the calling test goes on. EXPECT_EQ compares doubles with ==, so -0.0 passes
// for 0.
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

    // Declared before the mesh so that it is destroyed after it: the mesh's vertices refer to
    // these points.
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
    // A pair such as {0, 5} has one good end. Checking the lists here shows that the good end was
    // not attached before the bad one was noticed.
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
    // Swapping two corners turns the normal round: (1, 0, 0) x (0, 1, 0) is (0, 0, 1), and the
    // other order gives (0, 0, -1).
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

// Two equal corners span no area, so the cross product is zero and has no direction; (1, 0, 0)
// takes its place. The vertex lists the triangle once per corner, which is why vertex 1 counts 2
// for a single triangle.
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

    // The normals around vertex 0 add up to (1, 0, 1), whose length is sqrt(2), so the variable
    // holds about 0.707.
    const double half = 1.0 / std::sqrt(2.0);
    // Vertex 0 sees all four: the two opposite normals cancel.
    ExpectDirection(mesh.GetVertex(0)->GetNormal(), half, 0, half);
    // Vertex 1 sees (0, 0, 1), (0, 1, 0) and (0, -1, 0).
    ExpectDirection(mesh.GetVertex(1)->GetNormal(), 0, 0, 1);
    // Vertex 3 sees (1, 0, 0), (0, 1, 0) and (0, -1, 0).
    ExpectDirection(mesh.GetVertex(3)->GetNormal(), 1, 0, 0);
    EXPECT_EQ(mesh.GetVertex(4)->GetNormal(), nullptr);
}

// Vertex 0 does have triangles, but their normals sum to zero. That gives (1, 0, 0), unlike a
// vertex without triangles, whose normal stays null.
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
    // The sum is (1, 0, 2). The expected value multiplies by the reciprocal length on purpose: 2.0
    // / length could round differently in the last bit and fail the exact comparison.
    ExpectDirection(mesh.GetVertex(0)->GetNormal(), 1.0 / length, 0, 2.0 * (1.0 / length));

    ASSERT_TRUE(mesh.AddTriangle(0, 3, 2));  // (-1, 0, 0) cancels the last one
    // The sum is now (0, 0, 2). A recomputation that started from the old normal instead of zero
    // would keep a part along x.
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
        // Held in an inner block so that the mesh is gone before the cloud is read again.
        auto mesh = std::make_unique<TriangleMesh>();
        for (int i = 0; i < cloud.GetCount(); ++i) {
            mesh->AddVertex(cloud.GetPoint(i));
        }
        ASSERT_TRUE(mesh->AddEdge(0, 1));
        // The self edge and the repeated corner below sit twice in one vertex's lists, so a mesh
        // that freed its elements through those lists would free them twice.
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

namespace {

// A random mesh over random points, with repeated corners and self edges,
// built once by the single calls and once in bulk.
class BulkMeshTest : public testing::Test {
  protected:
    static constexpr int kPoints = 200;

    void SetUp() override {
        std::mt19937 random(11);
        std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
        for (int i = 0; i < kPoints; ++i) {
            cloud.AddPoint(new Vector3(coordinate(random), coordinate(random), coordinate(random)));
        }
        // A few indices out of range, which both ways skip.
        std::uniform_int_distribution<int> index(-1, kPoints);
        // The 3000 corners make 1000 triangles and the 3000 ends 1500 edges. Every fiftieth corner
        // is vertex 7, which gives that vertex a much longer triangle list than the others.
        for (int i = 0; i < 3000; ++i) {
            corners.push_back(i % 50 == 0 ? 7 : index(random));
            ends.push_back(index(random));
        }
        corners.resize(corners.size() / 3 * 3);
        ends.resize(ends.size() / 2 * 2);
    }

    PointCloud cloud;
    std::vector<std::int32_t> corners;
    std::vector<std::int32_t> ends;
};

// Both null passes, and one null stops here, so past the ASSERT a single check of a covers b as
// well.
void ExpectSameNormal(const NormalVector* a, const NormalVector* b) {
    ASSERT_EQ(a == nullptr, b == nullptr);
    if (a != nullptr) {
        EXPECT_EQ(a->GetX(), b->GetX());
        EXPECT_EQ(a->GetY(), b->GetY());
        EXPECT_EQ(a->GetZ(), b->GetZ());
    }
}

TEST_F(BulkMeshTest, BulkBuildingGivesWhatTheSingleCallsGiveOnAnyNumberOfThreads) {
    TriangleMesh single;
    for (int i = 0; i < cloud.GetCount(); ++i) {
        single.AddVertex(cloud.GetPoint(i));
    }
    // Refused pairs return false, which is ignored: they leave no gap in the numbering, so edge i
    // can be matched with edge i of the bulk mesh.
    for (std::size_t i = 0; i < ends.size(); i += 2) {
        single.AddEdge(ends[i], ends[i + 1]);
    }
    for (std::size_t i = 0; i < corners.size(); i += 3) {
        single.AddTriangle(corners[i], corners[i + 1], corners[i + 2]);
    }
    // Each vertex's own ComputeNormal is the reference for the mesh-wide one.
    for (int i = 0; i < single.GetVertexCount(); ++i) {
        single.GetVertex(i)->ComputeNormal();
    }
    for (int workers : {1, 2, 7}) {
        SCOPED_TRACE(testing::Message() << workers << " threads");
        SetWorkerLimit(workers);
        TriangleMesh bulk;
        bulk.AddVertices(cloud);
        // The count passed is in pairs, not in ints, and the result is the number added, which
        // leaves out the pairs with an index out of range.
        EXPECT_EQ(bulk.AddEdges(ends.data(), ends.size() / 2),
                  static_cast<std::size_t>(single.GetEdgeCount()));
        EXPECT_EQ(bulk.AddTriangles(corners.data(), corners.size() / 3),
                  static_cast<std::size_t>(single.GetTriangleCount()));
        bulk.ComputeVertexNormals();
        // Comes before the first ASSERT, since a failed one returns from the test and would leave
        // this round's limit set for later tests.
        SetWorkerLimit(0);
        ASSERT_EQ(bulk.GetVertexCount(), single.GetVertexCount());
        for (int i = 0; i < single.GetEdgeCount(); ++i) {
            // The two meshes have separate vertex objects, so ends and corners are matched by
            // index. Points can be compared by address further down, as both meshes stand on the
            // same cloud.
            EXPECT_EQ(bulk.GetEdge(i)->GetFirstIndex(), single.GetEdge(i)->GetFirstIndex());
            EXPECT_EQ(bulk.GetEdge(i)->GetSecondIndex(), single.GetEdge(i)->GetSecondIndex());
        }
        for (int i = 0; i < single.GetTriangleCount(); ++i) {
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(bulk.GetTriangle(i)->GetVertex(k)->GetIndex(),
                          single.GetTriangle(i)->GetVertex(k)->GetIndex());
            }
            ExpectSameNormal(bulk.GetTriangle(i)->GetNormal(), single.GetTriangle(i)->GetNormal());
        }
        for (int i = 0; i < single.GetVertexCount(); ++i) {
            const MeshVertex* a = bulk.GetVertex(i);
            const MeshVertex* b = single.GetVertex(i);
            EXPECT_EQ(a->GetPoint(), b->GetPoint());
            ASSERT_EQ(a->GetTriangleCount(), b->GetTriangleCount());
            ASSERT_EQ(a->GetEdgeCount(), b->GetEdgeCount());
            ExpectSameNormal(a->GetNormal(), b->GetNormal());
        }
    }
}

// Every triangle and edge at one vertex: its lists are counted, not grown one
// slot at a time, and they keep the order of adding.
TEST(TriangleMeshFanTest, AFanIsListedWholeAndInOrderAtItsHub) {
    PointCloud cloud;
    constexpr int kSpokes = 20000;
    // The triangle of spoke i uses points i and i + 1, so the last one needs point kSpokes + 1,
    // and the cloud holds kSpokes + 2 points with the hub.
    for (int i = 0; i <= kSpokes + 1; ++i) {
        cloud.AddPoint(new Vector3(i, i % 2, 0));
    }
    TriangleMesh mesh;
    mesh.AddVertices(cloud);
    for (int i = 1; i <= kSpokes; ++i) {
        ASSERT_TRUE(mesh.AddEdge(0, i));
        ASSERT_TRUE(mesh.AddTriangle(0, i, i + 1));
    }
    const MeshVertex* hub = mesh.GetVertex(0);
    ASSERT_EQ(hub->GetEdgeCount(), kSpokes);
    ASSERT_EQ(hub->GetTriangleCount(), kSpokes);
    for (int i : {0, 1, kSpokes / 2, kSpokes - 1}) {
        EXPECT_EQ(hub->GetEdge(i), mesh.GetEdge(i));
        EXPECT_EQ(hub->GetTriangle(i), mesh.GetTriangle(i));
    }
    EXPECT_EQ(hub->GetEdge(kSpokes), nullptr);
    EXPECT_EQ(mesh.GetVertex(kSpokes + 1)->GetTriangleCount(), 1);
    // Adding after a look at the lists shows the new element too.
    ASSERT_TRUE(mesh.AddTriangle(0, 0, 1));
    // Vertex 0 fills two corners of the new triangle, so its list gains two entries: 20002 in all,
    // with the last, at index 20001, naming mesh triangle 20000.
    EXPECT_EQ(hub->GetTriangleCount(), kSpokes + 2);
    EXPECT_EQ(hub->GetTriangle(kSpokes + 1), mesh.GetTriangle(kSpokes));
}

}  // namespace

namespace {

// A face normal by its definition: the NormalVector of the three points,
// normalised.
NormalVector ReferenceNormal(const Vector3& pa, const Vector3& pb, const Vector3& pc) {
    NormalVector normal(pa, pb, pc);
    normal.Normalize();
    return normal;
}

void ExpectSameBits(const NormalVector& a, const NormalVector& b) {
    EXPECT_EQ(a.GetX(), b.GetX());
    EXPECT_EQ(a.GetY(), b.GetY());
    EXPECT_EQ(a.GetZ(), b.GetZ());
    EXPECT_EQ(a.IsUnit(), b.IsUnit());
    EXPECT_EQ(a.GetLength(), b.GetLength());
}

// Triangles over random points, enough of them to fill several of the mesh's
// storage blocks, so that a triangle finding its own kept normal by its
// address is tried in every block and at the seams between them.
TEST(TriangleMeshFaceNormalTest, KeptNormalsAreEachTrianglesOwnAndStayPutAsTheMeshGrows) {
    PointCloud cloud;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-1.0, 1.0);
    for (int i = 0; i < 1000; ++i) {
        cloud.AddPoint(new Vector3(coordinate(random), coordinate(random), coordinate(random)));
    }
    std::uniform_int_distribution<std::int32_t> index(0, cloud.GetCount() - 1);
    // Captures random by reference, so each call draws on from where the last one stopped and the
    // second batch differs from the first.
    const auto randomCorners = [&](std::size_t count) {
        std::vector<std::int32_t> corners(3 * count);
        for (std::int32_t& corner : corners) {
            corner = index(random);
        }
        return corners;
    };
    TriangleMesh mesh;
    mesh.AddVertices(cloud);
    const std::vector<std::int32_t> first = randomCorners(300000);
    ASSERT_EQ(mesh.AddTriangles(first.data(), first.size() / 3), first.size() / 3);

    // Ties three routes to one normal: computed afresh from the corners, kept by the triangle and
    // looked up in the mesh by number. The first two must equal the reference value, and the last
    // two must be the same object.
    const auto expectOwnNormal = [&](int t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        const NormalVector reference = ReferenceNormal(*triangle->GetVertex(0)->GetPoint(),
                                                       *triangle->GetVertex(1)->GetPoint(),
                                                       *triangle->GetVertex(2)->GetPoint());
        SCOPED_TRACE(testing::Message() << "triangle " << t);
        ExpectSameBits(triangle->ComputeNormal(), reference);
        ASSERT_NE(triangle->GetNormal(), nullptr);
        ExpectSameBits(*triangle->GetNormal(), reference);
        EXPECT_EQ(mesh.GetFaceNormal(t), triangle->GetNormal());
    };
    for (int t = 0; t < mesh.GetTriangleCount(); t += 997) {
        expectOwnNormal(t);
    }
    // Around each seam between two blocks of triangles, whatever their size.
    for (int t = 1; t < mesh.GetTriangleCount(); ++t) {
        // Neighbours in one block lie sizeof(MeshTriangle) apart, so any other step marks t - 1 as
        // the last of a block and t as the first of the next. The subtraction is done on integers
        // because pointers into different arrays may not be subtracted, and unsigned wrap-around
        // keeps it defined when the next block lies lower in memory.
        const auto step = reinterpret_cast<std::uintptr_t>(mesh.GetTriangle(t)) -
                          reinterpret_cast<std::uintptr_t>(mesh.GetTriangle(t - 1));
        if (step != sizeof(MeshTriangle)) {
            expectOwnNormal(t - 1);
            expectOwnNormal(t);
        }
    }

    std::vector<const NormalVector*> kept;
    for (int t = 0; t < mesh.GetTriangleCount(); t += 10007) {
        kept.push_back(mesh.GetTriangle(t)->GetNormal());
    }
    const std::vector<std::int32_t> more = randomCorners(100000);
    ASSERT_EQ(mesh.AddTriangles(more.data(), more.size() / 3), more.size() / 3);
    ASSERT_TRUE(mesh.AddTriangle(3, 1, 4));
    for (std::size_t k = 0; k < kept.size(); ++k) {
        // Compares addresses, not values: growth must add storage without moving the normals
        // already handed out. Entry k belongs to triangle k * 10007, so the factor has to match
        // the stride of the loop that filled kept.
        EXPECT_EQ(mesh.GetTriangle(static_cast<int>(k * 10007))->GetNormal(), kept[k]);
    }
    for (int t = 300000; t < mesh.GetTriangleCount(); t += 4999) {
        expectOwnNormal(t);
    }
    // Triangle 400000, the one added by the single call after 300000 and 100000 in bulk.
    expectOwnNormal(mesh.GetTriangleCount() - 1);
    EXPECT_EQ(mesh.GetFaceNormal(mesh.GetTriangleCount()), nullptr);
    EXPECT_EQ(mesh.GetFaceNormal(-1), nullptr);
}

}  // namespace
