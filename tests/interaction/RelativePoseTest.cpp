// The relative transform's six numbers against the 4 x 4 that the frame
// drawing makes of them, both ways, and rigid matrices from files.
#include <gtest/gtest.h>

#include <cmath>

#include "interaction/RigidMatrix.h"
#include "interaction/ViewMatrices.h"

namespace {

void ExpectSameMatrix(const Matrix4& actual, const Matrix4& expected, double tolerance) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], tolerance)
                << "entry " << row << "," << column;
        }
    }
}

struct Pose {
    const char* name;
    Vector3 translation;
    Vector3 rotation;
    Vector3 centre;
};

// Angles inside the ranges that SetRelativeTransform gives, so that they come
// back as they went in.
const Pose kPoses[] = {
    {"zero", {}, {}, {}},
    {"shift only", {0.1, -0.25, 3.0}, {}, {0.5, 0.5, 0.5}},
    {"turn about x", {}, {12.0, 0.0, 0.0}, {}},
    {"turn about y", {}, {0.0, -33.0, 0.0}, {1.0, 2.0, 3.0}},
    {"turn about z", {0.01, 0.0, 0.0}, {0.0, 0.0, 170.0}, {-4.0, 0.0, 9.0}},
    {"all three about a far centre", {0.002, -0.004, 0.001}, {3.0, -2.0, 4.0}, {120, -40, 880}},
    {"nearly half turns", {1.0, 1.0, 1.0}, {179.5, 45.0, -179.0}, {0.25, 0.0, 0.0}},
    {"y near a quarter turn", {0.0, 2.0, 0.0}, {30.0, 89.999, -20.0}, {1.0, 1.0, 1.0}},
};

TEST(RelativePoseTest, SixNumbersComeBackFromTheirMatrix) {
    for (const Pose& pose : kPoses) {
        SCOPED_TRACE(pose.name);
        ViewState view;
        view.m_relTranslation = pose.translation;
        view.m_relRotation = pose.rotation;
        view.m_rotationCenter = pose.centre;
        const Matrix4 matrix = RelativeTransformMatrix(view);
        ViewState back;
        back.m_rotationCenter = pose.centre;
        SetRelativeTransform(back, matrix);
        EXPECT_NEAR(back.m_relRotation.x, pose.rotation.x, 1e-7);
        EXPECT_NEAR(back.m_relRotation.y, pose.rotation.y, 1e-7);
        EXPECT_NEAR(back.m_relRotation.z, pose.rotation.z, 1e-7);
        EXPECT_NEAR(back.m_relTranslation.x, pose.translation.x, 1e-9);
        EXPECT_NEAR(back.m_relTranslation.y, pose.translation.y, 1e-9);
        EXPECT_NEAR(back.m_relTranslation.z, pose.translation.z, 1e-9);
        ExpectSameMatrix(RelativeTransformMatrix(back), matrix, 1e-12);
    }
}

// Any turn, even one whose angles the view would hold differently (a whole
// turn more, or y past a quarter turn, or y exactly at one), gives six
// numbers that the frame turns back into the same matrix.
TEST(RelativePoseTest, AnyRigidMatrixBecomesSixNumbersOfTheSameMatrix) {
    const Matrix4 turns[] = {
        Matrix4::RotationX(400.0) * Matrix4::RotationY(100.0) * Matrix4::RotationZ(-30.0),
        Matrix4::RotationY(90.0) * Matrix4::RotationX(25.0),
        Matrix4::RotationY(-90.0) * Matrix4::RotationZ(60.0),
        Matrix4::RotationZ(180.0) * Matrix4::RotationX(180.0),
    };
    for (const Matrix4& turn : turns) {
        const Matrix4 relative = Matrix4::Translation(Vector3(3.0, -1.0, 0.5)) * turn;
        ViewState view;
        view.m_rotationCenter = Vector3(0.3, 0.2, -0.1);
        SetRelativeTransform(view, relative);
        EXPECT_EQ(view.m_rotationCenter.x, 0.3);
        EXPECT_LE(std::abs(view.m_relRotation.y), 90.0);
        ExpectSameMatrix(RelativeTransformMatrix(view), relative, 1e-12);
    }
}

TEST(RelativePoseTest, OnlyTurnsAndShiftsAreRigid) {
    const Matrix4 turn = Matrix4::RotationX(10.0) * Matrix4::RotationZ(-20.0);
    Matrix4 sixDecimals = turn;
    for (auto& row : sixDecimals.m) {
        for (double& value : row) {
            value = std::round(value * 1e6) / 1e6;
        }
    }
    Matrix4 scaled = turn;
    scaled.m[0][0] *= 1.01;
    Matrix4 mirrored = Matrix4::Identity();
    mirrored.m[2][2] = -1.0;
    Matrix4 projective = Matrix4::Identity();
    projective.m[3][2] = 0.5;
    EXPECT_TRUE(IsRigidMatrix(Matrix4::Translation(Vector3(5.0, 6.0, 7.0)) * turn));
    EXPECT_TRUE(IsRigidMatrix(sixDecimals));
    EXPECT_FALSE(IsRigidMatrix(scaled));
    EXPECT_FALSE(IsRigidMatrix(mirrored));
    EXPECT_FALSE(IsRigidMatrix(projective));
    // Written to six decimals and read back, the turn is orthonormal again.
    ExpectSameMatrix(MatrixOf(RigidTransformOf(sixDecimals)), turn, 2e-6);
    const RigidTransform exact = RigidTransformOf(sixDecimals);
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            double dot = 0.0;
            for (int k = 0; k < 3; ++k) {
                dot += exact.rotation[i][k] * exact.rotation[j][k];
            }
            EXPECT_NEAR(dot, i == j ? 1.0 : 0.0, 1e-15);
        }
    }
}

}  // namespace
