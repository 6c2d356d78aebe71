#include "interaction/ViewMatrices.h"

#include <cmath>
#include <numbers>

namespace {

Vector3 Negated(const Vector3& v) {
    return Vector3(-v.x, -v.y, -v.z);
}

Matrix4 PoseMatrix(const Vector3& translation, const Vector3& rotation, const Vector3& center) {
    return Matrix4::Translation(translation) * Matrix4::Translation(center) *
           Matrix4::RotationX(rotation.x) * Matrix4::RotationY(rotation.y) *
           Matrix4::RotationZ(rotation.z) * Matrix4::Translation(Negated(center));
}

}  // namespace

Matrix4 GlobalTransformMatrix(const ViewState& view) {
    return PoseMatrix(view.m_globalTranslation, view.m_globalRotation, view.m_rotationCenter);
}

Matrix4 RelativeTransformMatrix(const ViewState& view) {
    return PoseMatrix(view.m_relTranslation, view.m_relRotation, view.m_rotationCenter);
}

Matrix4 AlignmentMatrix(const ViewState& view, const Vector3& firstCloudCentroid) {
    return RelativeTransformMatrix(view) * Matrix4::Translation(Negated(firstCloudCentroid));
}

namespace {

double Degrees(double radians) {
    return radians * (180.0 / std::numbers::pi);
}

// Angles a, b, c with RotationX(a) * RotationY(b) * RotationZ(c) = the turn of
// m, whose first row is (cos b cos c, -cos b sin c, sin b) and whose last
// column is (sin b, -sin a cos b, cos a cos b).
Vector3 XyzAngles(const Matrix4& matrix) {
    const auto& m = matrix.m;
    const double cosY = std::hypot(m[0][0], m[0][1]);
    const double y = Degrees(std::atan2(m[0][2], cosY));
    // Gimbal lock: the second row is then (sin(a +- c), cos(a +- c), .),
    // with c taken as 0.
    if (cosY < 1e-12) {
        return Vector3(Degrees(std::atan2(m[2][1], m[1][1])), y, 0.0);
    }
    return Vector3(Degrees(std::atan2(-m[1][2], m[2][2])), y,
                   Degrees(std::atan2(-m[0][1], m[0][0])));
}

}  // namespace

void SetRelativeTransform(ViewState& view, const Matrix4& relative) {
    const Vector3 angles = XyzAngles(relative);
    const Vector3& c = view.m_rotationCenter;
    // relative = translate(t) * translate(c) * turn * translate(-c), so its
    // shift column is t + c - turn * c.
    const Matrix4 turn =
        Matrix4::RotationX(angles.x) * Matrix4::RotationY(angles.y) * Matrix4::RotationZ(angles.z);
    const Vector3 turnedCentre = turn.Apply(c);
    view.m_relRotation = angles;
    view.m_relTranslation =
        Vector3(relative.m[0][3] - c.x + turnedCentre.x, relative.m[1][3] - c.y + turnedCentre.y,
                relative.m[2][3] - c.z + turnedCentre.z);
}
