#include <GL/gl.h>

#include <malloc.h>

#include <cmath>
#include <memory>
#include <new>

#include "document/DocumentData.h"
#include "render/CheckGLError.h"
#include "render/Scene.h"
#include "render/SceneCompile.h"
#include "render/SceneGeometry.h"
#include "render/SceneLights.h"
#include "render/SceneProjection.h"
#include "render/SceneTexture.h"

namespace {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// A cloud's share of the rotation centre: its centroid, or (0, 0, 0) when it
// has no points or its coordinates are so large that their sum overflows. The
// frame is drawn about this centre, and a non-finite one would draw nothing.
Vector3 CloudCentre(const PointCloud& cloud) {
    if (cloud.GetCount() == 0) {
        return Vector3();
    }
    const Vector3 centroid = cloud.ComputeCentroid();
    return IsFinite(centroid) ? centroid : Vector3();
}

void SetFrameState(const ViewState& view) {
    const double* background = view.m_backgroundColor;
    glClearColor(float(background[0]), float(background[1]), float(background[2]),
                 float(background[3]));
    glEnable(GL_DEPTH_TEST);
    CheckGLError("glEnable (GL_DEPTH_TEST);");
    glDepthFunc(GL_LEQUAL);
    // Every glColor becomes the front material, so the lights shade the
    // colours of points, lines and untextured triangles.
    glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
    glEnable(GL_COLOR_MATERIAL);
}

SceneGeometry& GeometryOf(ViewState& view) {
    if (view.m_pSceneGeometry == nullptr) {
        view.m_pSceneGeometry = std::make_shared<SceneGeometry>();
    }
    return *view.m_pSceneGeometry;
}

// The first cloud's parts are compiled on every rebuild, also when they end up
// empty, so that a toggle switched off removes its part from the next frame.
// Gives the first cloud's share of the centre, which only counts while its
// points are shown.
Vector3 CompileFirstParts(ViewState& view, const DocumentData& data) {
    SceneGeometry& geometry = GeometryOf(view);
    // Without the memory for its arrays a part is left out of the frame, as a
    // display list the driver could not store was, and nothing is reported.
    try {
        CompileFirstCloud(view, data, geometry);
    } catch (const std::bad_alloc&) {
        geometry.ReleaseFirstCloud();
    }
    if (view.m_bPoints && data.m_pCloud != nullptr) {
        return CloudCentre(*data.m_pCloud);
    }
    return Vector3();
}

}  // namespace

void RebuildScene(ViewState& view, const DocumentData& data, int viewportWidth,
                  int viewportHeight) {
    view.ResetTransforms();
    SetFrameState(view);
    if (view.m_bTexture) {
        UploadSceneTexture(view, data);
    }
    // The lights are given in eye coordinates: set them while the model-view
    // matrix is the identity, whatever the caller left on it.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    SetupLights(view);
    SetSceneProjection(SceneAspect(viewportWidth, viewportHeight), view.m_frameScale);

    const Vector3 first = CompileFirstParts(view, data);
    Vector3 centre = first;
    if (data.m_bSecondCloud && data.m_pSecondCloud != nullptr) {
        try {
            CompileSecondCloud(view, data, GeometryOf(view));
        } catch (const std::bad_alloc&) {
            GeometryOf(view).secondCloud.Release();
        }
        const Vector3 second = CloudCentre(*data.m_pSecondCloud);
        centre = Vector3((first.x + second.x) * 0.5, (first.y + second.y) * 0.5,
                         (first.z + second.z) * 0.5);
    }
    view.m_rotationCenter.Set(centre.x, centre.y, centre.z);
    // The arrays of the last rebuild, freed by the driver, would otherwise
    // stay with the process as free heap: a viewer toggling a large scan
    // would grow by tens of megabytes a toggle.
    malloc_trim(0);
}

void ReleaseSceneObjects(ViewState& view) {
    if (view.m_pSceneGeometry != nullptr) {
        view.m_pSceneGeometry->Release();
        view.m_pSceneGeometry.reset();
    }
    if (view.m_textureName != 0) {
        const GLuint name = view.m_textureName;
        glDeleteTextures(1, &name);
        view.m_textureName = 0;
    }
}
