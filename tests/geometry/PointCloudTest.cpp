/*
 * Checks a point cloud that takes over heap-allocated points of several kinds, numbers them from 0
 * in the order added and keeps a running centroid. The tests add points through the overloads or
 * in batches, then look at count, capacity, kind, typed pointers and centroid after centring,
 * clearing and compacting. Raw pointers kept by a test stay owned by the cloud and may be read
 * only until it is cleared or destroyed. Coordinates are compared exactly, so a change in the
 * order of the arithmetic can fail a test.
 */
#include "geometry/PointCloud.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void ExpectPosition(const Vector3& v, double x, double y, double z) {
    EXPECT_EQ(v.x, x);
    EXPECT_EQ(v.y, y);
    EXPECT_EQ(v.z, z);
}

TEST(PointCloudTest, NewCloudIsEmptyWithRoomForAThousand) {
    PointCloud cloud;
    EXPECT_EQ(cloud.GetCount(), 0);
    EXPECT_EQ(cloud.GetCapacity(), 1000);
    ExpectPosition(cloud.GetCentroid(), 0, 0, 0);
    EXPECT_EQ(cloud.GetPoint(0), nullptr);
}

// The casts pick the overload, since a bare nullptr would be ambiguous. The cloud already holds
// one point away from the origin, so a refused call that still changed the count or the centroid
// would show.
TEST(PointCloudTest, NullPointsAreRefusedByEveryOverload) {
    PointCloud cloud;
    cloud.AddPoint(new Vector3(4, 5, 6));
    EXPECT_EQ(cloud.AddPoint(static_cast<Vector3*>(nullptr)), -1);
    EXPECT_EQ(cloud.AddPoint(static_cast<ColorPoint*>(nullptr), true), -1);
    EXPECT_EQ(cloud.AddPoint(static_cast<ColorPoint*>(nullptr)), -1);
    EXPECT_EQ(cloud.AddPoint(static_cast<ImagePoint*>(nullptr)), -1);
    EXPECT_EQ(cloud.GetCount(), 1);
    ExpectPosition(cloud.GetCentroid(), 4, 5, 6);
}

TEST(PointCloudTest, CentroidFollowsEachPointAndCenterMovesThemByIt) {
    PointCloud cloud;
    auto* first = new ColorPoint(0, 0, 0, 0.25, 0.5, 0.75);
    auto* second = new ImagePoint(2, 4, 6, 0.1, 0.2, 0.3, 240, 320);
    EXPECT_EQ(cloud.AddPoint(first), 0);
    ExpectPosition(cloud.GetCentroid(), 0, 0, 0);
    EXPECT_EQ(cloud.AddPoint(second), 1);
    // The mean of (0, 0, 0) and (2, 4, 6). Center subtracts it from the points in place, so first
    // and second still point at the moved points, with colour and camera pixel unchanged.
    ExpectPosition(cloud.GetCentroid(), 1, 2, 3);

    cloud.Center();
    ExpectPosition(*first, -1, -2, -3);
    ExpectPosition(*second, 1, 2, 3);
    ExpectPosition(cloud.GetCentroid(), 0, 0, 0);
    EXPECT_EQ(first->blue, 0.75);
    EXPECT_EQ(second->imageRow, 240);
    EXPECT_EQ(second->imageColumn, 320);
}

// The running mean and the sum divided by the count round differently for these
// values; each operation keeps its own formula.
TEST(PointCloudTest, RunningCentroidAndRecomputedCentroidRoundAsSpecified) {
    PointCloud cloud;
    for (double x : {9.9, -1.09, -1.71, 0.507}) {
        cloud.AddPoint(new Vector3(x, 0, 0));
    }
    // The four values sum to 7.607, and a quarter of that is 1.90175; updating the mean point by
    // point ends a few units lower in the last digit.
    EXPECT_EQ(cloud.GetCentroid().x, 1.9017499999999998);

    // Starts at 7 so that a component left unwritten would show.
    Vector3 result(7, 7, 7);
    cloud.RecomputeCentroid(result);
    ExpectPosition(result, 1.90175, 0, 0);
    // RecomputeCentroid also replaces the cloud's own running centroid, not just the result it
    // hands out.
    ExpectPosition(cloud.GetCentroid(), 1.90175, 0, 0);
}

// Batches whose centroid was moved over ahead, batch by batch, give the cloud
// the points and the centroid (to the bit) that adding them one by one gives,
// also after points the cloud had; batches ahead did not move over get the
// centroid computed as AddPoints computes it.
TEST(PointCloudTest, CentroidMovedAheadIsTheOnePointsAddedOneByOneGive) {
    // The i % 7 term makes the steps uneven and the large offset makes the sums round, so a
    // different order of operations is likely to show in the last bits. For example, value(8) is
    // about 1000000.7987.
    const auto value = [](int i) { return 0.1 * i - (i % 7) * 1.3e-3 + 1e6; };
    const auto batchesFrom = [&](int first, int count, int perBatch) {
        std::vector<PointBatch> batches;
        for (int i = first; i < first + count; ++i) {
            // Starts a new batch every perBatch points: 1000 points by 64 give 15 full batches and
            // one of 40. A count of 0 gives no batches at all.
            if ((i - first) % perBatch == 0) {
                batches.emplace_back();
            }
            batches.back().AddColor(value(i), -value(i), 2 * value(i), 0.5, 0.25, 1.0);
        }
        return batches;
    };
    for (int before : {0, 3}) {
        SCOPED_TRACE(before);
        PointCloud oneByOne;
        for (int i = 0; i < before + 1000; ++i) {
            oneByOne.AddPoint(new ColorPoint(value(i), -value(i), 2 * value(i), 0.5, 0.25, 1.0));
        }
        PointCloud ahead;
        PointCloud unmoved;
        for (PointCloud* cloud : {&ahead, &unmoved}) {
            cloud->AddPoints(batchesFrom(0, before, 2));
        }
        std::vector<PointBatch> batches = batchesFrom(before, 1000, 64);
        // Built after the cloud has its earlier points, because the mean goes on from them. The
        // batches must be moved over in the order they are added, and before std::move gives them
        // away.
        PointCloud::CentroidAhead centroid(ahead);
        for (const PointBatch& batch : batches) {
            centroid.MoveOver(batch);
        }
        // AddPoints returns the index of the first point it added, here the count before the call.
        EXPECT_EQ(ahead.AddPoints(std::move(batches), centroid), before);
        // Made before the points were given: it moved over none of them.
        const PointCloud::CentroidAhead stale(unmoved);
        unmoved.AddPoints(batchesFrom(before, 1000, 64), stale);
        for (const PointCloud* cloud : {&ahead, &unmoved}) {
            ASSERT_EQ(cloud->GetCount(), before + 1000);
            ExpectPosition(cloud->GetCentroid(), oneByOne.GetCentroid().x, oneByOne.GetCentroid().y,
                           oneByOne.GetCentroid().z);
            ExpectPosition(*cloud->GetPoint(before + 999), value(before + 999),
                           -value(before + 999), 2 * value(before + 999));
            EXPECT_NE(cloud->GetColorPoint(before), nullptr);
        }
    }
}

TEST(PointCloudTest, EmptyCloudHasItsCentroidAtTheOrigin) {
    PointCloud cloud;
    cloud.AddPoint(new Vector3(3, 6, 9));
    cloud.Clear();
    // Clear removes the points but leaves the centroid where it was; only recomputing it over no
    // points puts it at the origin.
    ExpectPosition(cloud.GetCentroid(), 3, 6, 9);

    Vector3 result(7, 7, 7);
    cloud.RecomputeCentroid(result);
    ExpectPosition(result, 0, 0, 0);
    ExpectPosition(cloud.GetCentroid(), 0, 0, 0);
}

TEST(PointCloudTest, KindsGiveTypedAccessOnlyToFieldsThePointHas) {
    PointCloud cloud;
    auto* plain = new Vector3(1, 2, 3);
    auto* grey = new ColorPoint(1, 2, 3, 0.2);
    auto* color = new ColorPoint(1, 2, 3, 1.0, 0.0, 0.5);
    auto* image = new ImagePoint(1, 2, 3, 0.1, 0.2, 0.3, 240, 320);
    cloud.AddPoint(plain);
    // The flag stores the point as Grey; without it the same type counts as Color, as on the next
    // line.
    cloud.AddPoint(grey, true);
    cloud.AddPoint(color);
    cloud.AddPoint(image);

    struct Case {
        int index;
        PointKind kind;
        const ColorPoint* color;
        const ImagePoint* image;
    };
    // An image point is reached through both typed getters, as it has colour too. An index outside
    // the cloud, -1 or 4 here, reports Plain with null pointers, so Plain alone does not prove
    // that a point exists.
    const std::vector<Case> cases = {
        {0, PointKind::Plain, nullptr, nullptr},  {1, PointKind::Grey, grey, nullptr},
        {2, PointKind::Color, color, nullptr},    {3, PointKind::Image, image, image},
        {-1, PointKind::Plain, nullptr, nullptr}, {4, PointKind::Plain, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "index " << c.index);
        EXPECT_EQ(cloud.GetKind(c.index), c.kind);
        EXPECT_EQ(cloud.GetColorPoint(c.index), c.color);
        EXPECT_EQ(cloud.GetImagePoint(c.index), c.image);
    }
    EXPECT_EQ(cloud.GetImagePoint(3)->imageColumn, 320);
    EXPECT_EQ(cloud.GetColorPoint(1)->GetGreen(), 0.2);
}

// Under AddressSanitizer a point deleted as the wrong type, twice, or not at all
// fails this test.
TEST(PointCloudTest, ClearDeletesEveryKindAndStartsTheIndicesAgain) {
    PointCloud cloud;
    cloud.AddPoint(new ImagePoint(1, 1, 1, 0, 0, 0, 1, 1));
    cloud.AddPoint(new ColorPoint(2, 2, 2, 0.5), true);
    cloud.AddPoint(new Vector3(3, 3, 3));
    cloud.Clear();
    EXPECT_EQ(cloud.GetCount(), 0);
    EXPECT_EQ(cloud.GetCapacity(), 1000);
    EXPECT_EQ(cloud.GetPoint(0), nullptr);

    // Index 0 held an image point before, so a kind left over from it would show here. The
    // centroid is the new point's own position, with nothing carried over from the cleared points.
    auto* plain = new Vector3(8, 9, 10);
    EXPECT_EQ(cloud.AddPoint(plain), 0);
    ExpectPosition(cloud.GetCentroid(), 8, 9, 10);
    EXPECT_EQ(cloud.GetKind(0), PointKind::Plain);
    EXPECT_EQ(cloud.GetImagePoint(0), nullptr);
    // Still in the cloud at the end of the test, so the destructor has to delete an image point as
    // well.
    cloud.AddPoint(new ImagePoint(0, 0, 0, 0, 0, 0, 5, 6));
}

TEST(PointCloudTest, CompactKeepsPointsAndKindsAndGrowsAgain) {
    PointCloud cloud;
    auto* image = new ImagePoint(1, 2, 3, 0.1, 0.2, 0.3, 240, 320);
    cloud.AddPoint(new Vector3(0, 0, 0));
    cloud.AddPoint(image);
    cloud.AddPoint(new ColorPoint(0, 0, 0, 1, 1, 1));
    cloud.Compact();
    // Compact cuts the capacity from 1000 to the 3 points held. The next add finds no room and
    // grows it by 1000, to 1003, while indices, pointers and kinds stay as they were.
    EXPECT_EQ(cloud.GetCapacity(), 3);
    EXPECT_EQ(cloud.GetPoint(1), image);
    EXPECT_EQ(cloud.GetImagePoint(1), image);
    EXPECT_EQ(cloud.GetKind(2), PointKind::Color);

    EXPECT_EQ(cloud.AddPoint(new ColorPoint(0, 0, 0, 0.5), true), 3);
    EXPECT_EQ(cloud.GetCapacity(), 1003);
    EXPECT_EQ(cloud.GetKind(3), PointKind::Grey);
}

TEST(PointCloudTest, FindGivesTheIndexOfAPointerOrMinusOne) {
    PointCloud cloud;
    auto* first = new Vector3(1, 1, 1);
    auto* second = new ColorPoint(1, 1, 1, 0.5);
    cloud.AddPoint(first);
    cloud.AddPoint(second, true);
    // Has the same coordinates as first but another address: Find compares pointers, not
    // positions.
    Vector3 equalButForeign(1, 1, 1);
    EXPECT_EQ(cloud.Find(first), 0);
    EXPECT_EQ(cloud.Find(second), 1);
    EXPECT_EQ(cloud.Find(&equalButForeign), -1);
}

}  // namespace
