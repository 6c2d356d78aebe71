#include "interaction/ViewMatrices.h"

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
