/*
 * Checks the matrices that place the two scans on screen and the text form of the alignment
 * derived from them. ReplayDrawCalls works out the same transforms one point at a time with plain
 * trigonometry, so the matrices are compared with an independent calculation. The tests build up
 * in order: exact sines and cosines, then the global and relative matrices, then the alignment
 * matrix that combines the relative one with the centring, and last its text. A ViewState carries
 * the pose into each of the matrices.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "interaction/AlignmentText.h"
#include "interaction/ViewMatrices.h"
#include "tests/support/ScopedProcessLocale.h"

namespace {

// Good for coordinates of a few units, where rounding stays far below it; the tests with file
// coordinates near 900 use 1e-9 instead.
constexpr double kTolerance = 1e-12;

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance);
    EXPECT_NEAR(actual.y, expected.y, kTolerance);
    EXPECT_NEAR(actual.z, expected.z, kTolerance);
}

// The frame drawing's calls for one transform, replayed on a single point:
// the last call acts first, so -c, then Z, Y, X, then +c and +t. Written with
// plain sin and cos, apart from the matrices under test.
Vector3 ReplayDrawCalls(Vector3 v, const Vector3& t, const Vector3& r, const Vector3& c) {
    // Turns the pair from a towards b: (1, 0) by 90 degrees becomes (0, 1). Both results are
    // worked out before either is stored, since nb still needs the old a.
    auto turn = [](double& a, double& b, double degrees) {
        const double radians = degrees * std::numbers::pi / 180.0;
        const double na = std::cos(radians) * a - std::sin(radians) * b;
        const double nb = std::sin(radians) * a + std::cos(radians) * b;
        a = na;
        b = nb;
    };
    v = Vector3(v.x - c.x, v.y - c.y, v.z - c.z);
    turn(v.x, v.y, r.z);
    // The pair is z, x and not x, z, because a positive turn about Y carries z towards x; swapping
    // them would reverse the direction.
    turn(v.z, v.x, r.y);
    turn(v.y, v.z, r.x);
    return Vector3(v.x + c.x + t.x, v.y + c.y + t.y, v.z + c.z + t.z);
}

// A small scan in file coordinates, far from the origin like a real one.
std::vector<Vector3> ScanFilePoints() {
    return {{102.5, -40.25, 880.0},
            {103.0, -41.0, 882.5},
            {101.75, -39.5, 879.25},
            {104.25, -40.0, 881.0},
            {102.0, -42.5, 883.75}};
}

// Needs at least one point, as an empty list would divide by zero. For the scan above the result
// is (102.7, -40.65, 881.3).
Vector3 Centroid(const std::vector<Vector3>& points) {
    Vector3 sum;
    for (const Vector3& p : points) {
        sum = Vector3(sum.x + p.x, sum.y + p.y, sum.z + p.z);
    }
    const double n = static_cast<double>(points.size());
    return Vector3(sum.x / n, sum.y / n, sum.z / n);
}

}  // namespace

TEST(SinCosDegrees, QuarterTurnsAreExactAndOthersClose) {
    struct Case {
        double degrees;
        double sine;
        double cosine;
    };
    const double half = std::sqrt(3.0) / 2.0;
    // The last case is 999750 degrees. Turned straight into radians that is about 17449, where
    // neighbouring doubles lie some 3.6e-12 apart, too coarse for the 1e-15 asked below; whole
    // turns have to be taken off in degrees first.
    const std::vector<Case> cases = {
        {0, 0, 1},       {90, 1, 0},        {180, 0, -1},      {270, -1, 0},
        {360, 0, 1},     {-90, -1, 0},      {450, 1, 0},       {-720, 0, 1},
        {30, 0.5, half}, {-30, -0.5, half}, {150, 0.5, -half}, {360.0 * 2777 + 30, 0.5, half},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        // No sine or cosine can be 2, so an output that was never written shows up.
        double sine = 2.0;
        double cosine = 2.0;
        SinCosDegrees(c.degrees, sine, cosine);
        if (std::fmod(c.degrees, 90.0) == 0.0) {
            EXPECT_EQ(sine, c.sine);
            EXPECT_EQ(cosine, c.cosine);
            // Negative zero compares equal to 0 and would pass the checks above, so the sign is
            // tested separately.
            EXPECT_FALSE(std::signbit(sine) && sine == 0.0);
            EXPECT_FALSE(std::signbit(cosine) && cosine == 0.0);
        } else {
            EXPECT_NEAR(sine, c.sine, 1e-15);
            EXPECT_NEAR(cosine, c.cosine, 1e-15);
        }
    }
    double sine = 0.0;
    double cosine = 0.0;
    SinCosDegrees(std::numeric_limits<double>::infinity(), sine, cosine);
    // An infinite angle has no direction; both outputs must become NaN rather than some plausible
    // number.
    EXPECT_TRUE(std::isnan(sine) && std::isnan(cosine));
}

TEST(ViewMatrices, GlobalStartPoseTurnsHalfAboutXAndStepsBack) {
    ViewState view;
    view.ResetTransforms();
    const Matrix4 g = GlobalTransformMatrix(view);
    // The half turn about X negates y and z, giving (0.3, 0.4, -0.5), and the step back takes 2
    // off z, which ends at -2.5.
    ExpectNear(g.Apply(Vector3(0.3, -0.4, 0.5)), Vector3(0.3, 0.4, -2.5));
}

TEST(ViewMatrices, RelativeRotationTurnsAboutTheCentre) {
    ViewState view;
    view.m_relRotation = Vector3(0, 0, 90);
    view.m_rotationCenter = Vector3(1, 0, 0);
    const Matrix4 r = RelativeTransformMatrix(view);
    // Whole quarter turns are exact, not just near.
    const Vector3 turned = r.Apply(Vector3(2, 0, 0));
    // Measured from the centre (1, 0, 0) the point is (1, 0, 0); a quarter turn makes it (0, 1,
    // 0), and adding the centre back gives (1, 1, 0).
    EXPECT_EQ(turned.x, 1.0);
    EXPECT_EQ(turned.y, 1.0);
    EXPECT_EQ(turned.z, 0.0);
    // The centre itself must not move.
    ExpectNear(r.Apply(Vector3(1, 0, 0)), Vector3(1, 0, 0));
}

TEST(ViewMatrices, MatchTheDrawCallsForAnyPose) {
    struct Pose {
        Vector3 translation;
        Vector3 rotation;
        Vector3 center;
    };
    // The poses mix ordinary angles, angles beyond a full turn in both directions, and angles next
    // to or at a quarter and half turn, with the centre both at and away from the origin.
    const std::vector<Pose> poses = {
        {{0.1, -0.05, 0.3}, {12, -37, 200}, {0.02, -0.01, 0.4}},
        {{0, 0, 0}, {370, 725, -1081}, {0, 0, 0}},
        {{-0.002, 0.004, 0}, {-0.5, 89.5, 180}, {1, 2, 3}},
    };
    for (const Pose& pose : poses) {
        ViewState view;
        view.m_relTranslation = pose.translation;
        view.m_relRotation = pose.rotation;
        // The same pose goes into the global and the relative fields, since both matrices must
        // follow the same rule; the rotation centre is a single field that both use.
        view.m_globalTranslation = pose.translation;
        view.m_globalRotation = pose.rotation;
        view.m_rotationCenter = pose.center;
        for (const Vector3& v : std::vector<Vector3>{{0, 0, 0}, {1, -2, 0.5}, {-0.3, 0.7, 2}}) {
            const Vector3 expected =
                ReplayDrawCalls(v, pose.translation, pose.rotation, pose.center);
            ExpectNear(RelativeTransformMatrix(view).Apply(v), expected);
            ExpectNear(GlobalTransformMatrix(view).Apply(v), expected);
        }
    }
}

// The viewer draws the first scan centred under G * R and the second scan as
// read under G. Once they coincide on screen, the alignment matrix must carry
// the first scan's file points onto the second's.
TEST(AlignmentMatrix, CarriesFirstScanFilePointsOntoTheSecond) {
    const std::vector<Vector3> firstFile = ScanFilePoints();
    const Vector3 centroid = Centroid(firstFile);

    ViewState view;
    view.ResetTransforms();
    view.m_globalRotation = Vector3(20, 170, 185);  // the user also turned the scene
    view.m_relTranslation = Vector3(0.1, -0.05, 0.3);
    view.m_relRotation = Vector3(12, -37, 200);
    view.m_rotationCenter = Vector3(0.02, -0.01, 0.4);  // midpoint of the two centroids

    const Matrix4 g = GlobalTransformMatrix(view);
    // The global pose has no part in the expected result below: it moves both scans alike and
    // cancels out, so turning the scene must not change the alignment.
    const Matrix4 alignment = AlignmentMatrix(view, centroid);
    for (const Vector3& p : firstFile) {
        const Vector3 centred(p.x - centroid.x, p.y - centroid.y, p.z - centroid.z);
        // Where the second scan must hold this point for the two to coincide.
        const Vector3 second = ReplayDrawCalls(centred, view.m_relTranslation, view.m_relRotation,
                                               view.m_rotationCenter);
        // The matrix is given the uncentred file point, so it has to subtract the centroid itself
        // before the relative transform.
        const Vector3 mapped = alignment.Apply(p);
        EXPECT_NEAR(mapped.x, second.x, 1e-9);
        EXPECT_NEAR(mapped.y, second.y, 1e-9);
        EXPECT_NEAR(mapped.z, second.z, 1e-9);
        // And so they are drawn at the same place.
        const Vector3 drawnFirst = g.Apply(RelativeTransformMatrix(view).Apply(centred));
        // The mapped point gets the global pose alone, as the second scan does, while the first
        // scan's point also went through the relative matrix.
        const Vector3 drawnSecond = g.Apply(mapped);
        EXPECT_NEAR(drawnFirst.x, drawnSecond.x, 1e-9);
        EXPECT_NEAR(drawnFirst.y, drawnSecond.y, 1e-9);
        EXPECT_NEAR(drawnFirst.z, drawnSecond.z, 1e-9);
    }
}

TEST(AlignmentMatrix, NoAlignmentUndoesOnlyTheCentring) {
    ViewState view;
    view.ResetTransforms();
    // Without a rotation the centre is subtracted and added back, so a value other than zero must
    // leave no trace in the matrix.
    view.m_rotationCenter = Vector3(0.5, 0.5, 0.5);
    const Matrix4 alignment = AlignmentMatrix(view, Vector3(100, -40, 880));
    // The last column is the negated centroid: 100, -40 and 880 become -100, 40 and -880. The
    // exact text also rules out a "-0" in the other cells.
    EXPECT_EQ(FormatAlignmentMatrix(alignment),
              "1 0 0 -100\n"
              "0 1 0 40\n"
              "0 0 1 -880\n"
              "0 0 0 1\n");
}

TEST(AlignmentText, WritesShortestRoundTripNumbers) {
    ViewState view;
    // 0.1 has a short form that reads back exactly, while a third needs many digits, so both sides
    // of the shortest form are covered.
    view.m_relTranslation = Vector3(0.1, -0.002, 1.0 / 3.0);
    view.m_relRotation = Vector3(0, 0, 30);
    const Matrix4 matrix = AlignmentMatrix(view, Vector3());
    const std::string text = FormatAlignmentMatrix(matrix);

    std::istringstream lines(text);
    std::string line;
    int row = 0;
    while (std::getline(lines, line)) {
        // This and the column check stop the test before a surplus row or field could index past
        // the 4 by 4 matrix.
        ASSERT_LT(row, 4);
        std::istringstream fields(line);
        std::string field;
        int column = 0;
        while (fields >> field) {
            ASSERT_LT(column, 4);
            double value = 0.0;
            // from_chars ignores the locale and reports where it stopped, so a field with anything
            // left after the number is caught by the pointer check.
            const auto result = std::from_chars(field.data(), field.data() + field.size(), value);
            ASSERT_EQ(result.ec, std::errc()) << field;
            ASSERT_EQ(result.ptr, field.data() + field.size()) << field;
            // Exact equality is intended: the shortest text must still give back the very same
            // double.
            EXPECT_EQ(value, matrix.m[row][column]) << "row " << row << " column " << column;
            ++column;
        }
        EXPECT_EQ(column, 4);
        ++row;
    }
    EXPECT_EQ(row, 4);
    EXPECT_EQ(text.back(), '\n');
    EXPECT_NE(text.find(" 0.1\n"), std::string::npos) << text;  // not 0.10000000000000001
}

TEST(AlignmentText, WritesPointsUnderACommaLocale) {
    // In this locale the decimal sign is a comma, so a formatter that followed the process locale
    // would write 1,5. Where the locale cannot be set, the test is skipped, as it would prove
    // nothing.
    ScopedProcessLocale german("de_DE.UTF-8");
    if (!german.IsSet()) {
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }
    ViewState view;
    view.m_relTranslation = Vector3(1.5, -0.25, 0);
    EXPECT_EQ(FormatAlignmentMatrix(AlignmentMatrix(view, Vector3())),
              "1 0 0 1.5\n"
              "0 1 0 -0.25\n"
              "0 0 1 0\n"
              "0 0 0 1\n");
}
