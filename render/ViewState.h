#pragma once

#include "geometry/Vector3.h"
#include "render/DisplayFlags.h"

// The view record: two transforms, the display flags (DisplayFlags, with the
// table that names them), the colours, the centre about which both rotations
// turn and the texture object of the last rebuild.
// Plain data, no GL and no wx, so that the viewer's view, the batch snapshot
// and the tests share it. Angles are degrees about x, then y, then z.
struct ViewState : DisplayFlags {
    // The pose of the first cloud (and its mesh) against the second.
    Vector3 m_relTranslation;
    Vector3 m_relRotation;
    // Applies to everything drawn.
    Vector3 m_globalTranslation;
    Vector3 m_globalRotation;

    // The texture object made by the last rebuild with the texture shown;
    // 0 when there is none (an unsigned int so that this header needs no GL).
    unsigned int m_textureName = 0;

    double m_backgroundColor[4] = {0.0, 0.0, 0.0, 0.0};
    double m_drawColor[4] = {1.0, 1.0, 1.0, 1.0};
    Vector3 m_rotationCenter;

    // The pose every rebuild starts from: relative transform zero, global
    // translation (0, 0, -2) and rotation (0, 180, 180).
    void ResetTransforms() {
        m_relTranslation = Vector3();
        m_relRotation = Vector3();
        m_globalTranslation = Vector3(0.0, 0.0, -2.0);
        m_globalRotation = Vector3(0.0, 180.0, 180.0);
    }
};
