#include "geometry/NormalVector.h"

#include <gtest/gtest.h>

#include <vector>

#include "geometry/Vector3.h"

namespace {

struct Expected {
    double x;
    double y;
    double z;
    double length;
    bool isUnit;
};

void ExpectNormal(const NormalVector& normal, const Expected& e) {
    EXPECT_EQ(normal.GetX(), e.x);
    EXPECT_EQ(normal.GetY(), e.y);
    EXPECT_EQ(normal.GetZ(), e.z);
    EXPECT_EQ(normal.GetLength(), e.length);
    EXPECT_EQ(normal.IsUnit(), e.isUnit);
}

// Exact comparisons throughout: exports print these numbers, so the rounding of
// every step is part of the contract.
TEST(NormalVectorTest, FromComponentsAndAfterNormalize) {
    struct Case {
        double x, y, z;
        Expected built;
        Expected normalized;
    };
    const double fifth = 1.0 / 5.0;
    const std::vector<Case> cases = {
        // A zero vector has no direction and becomes the stand-in (1, 0, 0).
        {0, 0, 0, {1, 0, 0, 1, true}, {1, 0, 0, 1, true}},
        {0, 0, 2, {0, 0, 2, 2, false}, {0, 0, 1, 1, true}},
        {1, 0, 0, {1, 0, 0, 1, true}, {1, 0, 0, 1, true}},
        {0, -1, 0, {0, -1, 0, 1, true}, {0, -1, 0, 1, true}},
        // One reciprocal, then multiplications: 3 * (1 / 5) is 0.6000000000000001,
        // where a division would give 0.6.
        {0, 3, 4, {0, 3, 4, 5, false}, {0, 3 * fifth, 4 * fifth, 1, true}},
        // x*x + y*y + z*z summed left to right; the other orders round to ...284.
        {5.5,
         9.4,
         3.9,
         {5.5, 9.4, 3.9, 11.568059474259286, false},
         {0.4754470715022124, 0.8125822676583266, 0.3371351961561142, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        NormalVector normal(c.x, c.y, c.z);
        ExpectNormal(normal, c.built);
        normal.Normalize();
        ExpectNormal(normal, c.normalized);
    }
    EXPECT_NE(3 * fifth, 0.6);
}

TEST(NormalVectorTest, FromThreePointsFollowsTheRightHandRule) {
    struct Case {
        Vector3 p1, p2, p3;
        Expected built;
    };
    const std::vector<Case> cases = {
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1, 1, true}},
        {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1, 1, true}},
        // The apex is p1: the same triangle seen from another corner.
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 0}, {0, 0, 1, 1, true}},
        {{1, 1, 1}, {3, 1, 1}, {1, 4, 1}, {0, 0, 6, 6, false}},
        {{0, 0, 0}, {0, 0, 2}, {2, 0, 0}, {0, 4, 0, 4, false}},
        // Coincident or collinear points give no direction.
        {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}, {1, 0, 0, 1, true}},
        {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {1, 0, 0, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "p2 " << c.p2.x << " " << c.p2.y << " " << c.p2.z
                                        << " p3 " << c.p3.x << " " << c.p3.y << " " << c.p3.z);
        NormalVector normal(c.p1, c.p2, c.p3);
        ExpectNormal(normal, c.built);
    }
}

// ComputeLength measures the components as they are, also those of a unit
// vector, whose length may round to other than 1; it stays a unit vector, so
// Normalize leaves it alone.
TEST(NormalVectorTest, ComputeLengthMeasuresTheComponentsAndKeepsTheUnitFlag) {
    struct Case {
        double x, y, z;
        Expected measured;
    };
    const std::vector<Case> cases = {
        {5.5,
         9.4,
         3.9,
         {0.4754470715022124, 0.8125822676583266, 0.3371351961561142, 0.9999999999999999, true}},
        {0, 3, 4, {0, 0.6000000000000001, 0.8, 1, true}},
        {0, 0, 0, {1, 0, 0, 1, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
        NormalVector normal(c.x, c.y, c.z);
        normal.Normalize();
        normal.ComputeLength();
        ExpectNormal(normal, c.measured);
        normal.Normalize();
        ExpectNormal(normal, c.measured);
    }
    NormalVector unmade(0, 0, 2);
    unmade.ComputeLength();
    ExpectNormal(unmade, {0, 0, 2, 2, false});
}

TEST(NormalVectorTest, NormalizeOfAStandInLeavesIt) {
    const Vector3 same(2, 2, 2);
    NormalVector normal(same, same, Vector3(5, 0, 0));
    normal.Normalize();
    ExpectNormal(normal, {1, 0, 0, 1, true});
}

}  // namespace
