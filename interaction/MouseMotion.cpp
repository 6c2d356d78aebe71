#include "interaction/MouseMotion.h"

void ApplyMouseMotion(ViewState& view, const MouseInput& input, double dx, double dy) {
    Vector3& rotation = input.ctrlDown ? view.m_relRotation : view.m_globalRotation;
    Vector3& translation = input.ctrlDown ? view.m_relTranslation : view.m_globalTranslation;

    if (input.leftDown) {
        rotation.x += dy * kDegreesPerPixel;
        if (input.shiftDown) {
            rotation.z -= dx * kDegreesPerPixel;
        } else {
            rotation.y += dx * kDegreesPerPixel;
        }
    }
    if (input.rightDown) {
        translation.x += dx * kUnitsPerPixel;
        if (input.shiftDown) {
            translation.z -= dy * kUnitsPerPixel;
        } else {
            translation.y += dy * kUnitsPerPixel;
        }
    }
}
