#include "interaction/NavigationKey.h"

#include "interaction/ViewFraming.h"

void ApplyNavigationKey(ViewState& view, NavigationKey key) {
    const double units = kUnitsPerKey * StepScale(view);
    Vector3& translation = view.m_relTranslation;
    Vector3& rotation = view.m_relRotation;
    switch (key) {
        case NavigationKey::PageUp:
            translation.x += units;
            break;
        case NavigationKey::PageDown:
            translation.x -= units;
            break;
        case NavigationKey::End:
            rotation.z -= kDegreesPerKey;
            break;
        case NavigationKey::Home:
            rotation.z += kDegreesPerKey;
            break;
        // Crossed on purpose: Left and Right turn about X, Up and Down about
        // Y, the way alignments have always been keyed in.
        case NavigationKey::LeftArrow:
            rotation.x -= kDegreesPerKey;
            break;
        case NavigationKey::UpArrow:
            rotation.y += kDegreesPerKey;
            break;
        case NavigationKey::RightArrow:
            rotation.x += kDegreesPerKey;
            break;
        case NavigationKey::DownArrow:
            rotation.y -= kDegreesPerKey;
            break;
    }
}
