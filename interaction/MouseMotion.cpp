/*
 * Turns one mouse move into changes of a single transform, which Ctrl selects for both buttons.
 * The amounts are added to the stored angles and offsets, so they accumulate over a drag.
 */
#include "interaction/MouseMotion.h"

#include "interaction/ViewFraming.h"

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
        // The same speed on screen at any frame scale; exactly kUnitsPerPixel
        // at the starting pose.
        const double units = kUnitsPerPixel * StepScale(view);
        // Moving 10 pixels right gives dx = -10, which changes x by -0.02 at frame scale 1.
        translation.x += dx * units;
        if (input.shiftDown) {
            translation.z -= dy * units;
        } else {
            translation.y += dy * units;
        }
    }
}
