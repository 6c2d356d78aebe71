#pragma once

#include <memory>

#include "geometry/Vector3.h"
#include "render/DisplayFlags.h"

struct SceneGeometry;

// The view record: two transforms, the display flags (DisplayFlags, with the
// table that names them), the colours, the centre about which both rotations
// turn and the texture object and geometry of the last rebuild.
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
    // The vertex arrays the last rebuild compiled (render/SceneGeometry.h),
    // made by the first rebuild and filled again by every later one; copies
    // of the record share it, as they share the texture object.
    std::shared_ptr<SceneGeometry> m_pSceneGeometry;

    double m_backgroundColor[4] = {0.0, 0.0, 0.0, 0.0};
    double m_drawColor[4] = {1.0, 1.0, 1.0, 1.0};
    Vector3 m_rotationCenter;

    // How far the view stands from what it frames, as a multiple of the
    // starting pose's two units: 1 there, so that the starting pose draws with
    // the planes 0.01 and 100 and steps by 0.002 units. Framing a scan of
    // another size and zooming change it; the planes and the steps follow.
    double m_frameScale = 1.0;
    // Diameter of a drawn point in pixels, 1 to 10.
    int m_pointSize = 1;

    // The picked point, marked in the frame: a point of the first cloud, in
    // the coordinates the relative transform acts on.
    bool m_bPickMarked = false;
    Vector3 m_pickMark;

    // The pose every rebuild starts from: relative transform zero, global
    // translation (0, 0, -2) and rotation (0, 180, 180), at frame scale 1.
    void ResetTransforms() {
        m_frameScale = 1.0;
        m_relTranslation = Vector3();
        m_relRotation = Vector3();
        m_globalTranslation = Vector3(0.0, 0.0, -2.0);
        m_globalRotation = Vector3(0.0, 180.0, 180.0);
    }
};
