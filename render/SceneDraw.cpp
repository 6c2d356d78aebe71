#include <GL/gl.h>

#include "document/DocumentData.h"
#include "render/Scene.h"
#include "render/SceneGeometry.h"
#include "render/SceneProjection.h"

namespace {

// Moves to the pose given by a translation and x-y-z rotation angles (degrees),
// turning about centre c.
void ApplyTransform(const Vector3& translation, const Vector3& rotation, const Vector3& c) {
    glTranslated(translation.x, translation.y, translation.z);
    glTranslated(c.x, c.y, c.z);
    glRotated(rotation.x, 1.0, 0.0, 0.0);
    glRotated(rotation.y, 0.0, 1.0, 0.0);
    glRotated(rotation.z, 0.0, 0.0, 1.0);
    glTranslated(-c.x, -c.y, -c.z);
}

// The picked point, drawn over everything in the first cloud's pose: a
// yellow square in a black border, unlit, so that it shows on any background
// and under any light.
void DrawPickMark(const ViewState& view) {
    if (!view.m_bPickMarked) {
        return;
    }
    // The colour material makes the marker's colours the material's too, and
    // the next frame's first colour, being the current one again after the
    // pop, may not set it back (Mesa sees no change): the lighting bit keeps
    // the material as the cloud had it.
    glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT | GL_CURRENT_BIT | GL_LIGHTING_BIT);
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_TEXTURE_2D);
    const Vector3& p = view.m_pickMark;
    const float size = float(view.m_pointSize + 8);
    for (const float border : {0.0f, 4.0f}) {
        glPointSize(size - border);
        const double shade = border > 0.0f ? 1.0 : 0.0;
        glColor3d(shade, shade, 0.0);
        glBegin(GL_POINTS);
        glVertex3d(p.x, p.y, p.z);
        glEnd();
    }
    glPopAttrib();
}

// The first cloud's points, edges and triangles, in that order.
void DrawFirstCloud(const ViewState& view, const SceneGeometry& geometry) {
    for (const ScenePart* part : {&geometry.points, &geometry.edges, &geometry.triangles}) {
        DrawScenePart(*part, geometry.cloudVertices, view.m_drawColor);
    }
}

}  // namespace

void DrawScene(const ViewState& view, const DocumentData& data) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // The planes follow the frame scale, and the aspect the drawing area.
    SetSceneProjection(SceneAspect(0, 0), view.m_frameScale);
    glPointSize(float(view.m_pointSize));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    ApplyTransform(view.m_globalTranslation, view.m_globalRotation, view.m_rotationCenter);
    const SceneGeometry* geometry = view.m_pSceneGeometry.get();
    // An earlier rebuild may have compiled the second cloud; it is shown only
    // while the document shows it.
    if (geometry != nullptr && data.m_bSecondCloud) {
        DrawScenePart(geometry->secondCloud, geometry->cloudVertices, view.m_drawColor);
    }
    // The first cloud stands in the relative pose, inside the global one.
    ApplyTransform(view.m_relTranslation, view.m_relRotation, view.m_rotationCenter);
    if (geometry != nullptr) {
        DrawFirstCloud(view, *geometry);
    }
    DrawPickMark(view);
    glFlush();
    // Leaves the identity on the model-view stack, as the next rebuild's
    // lights expect.
    glPopMatrix();
}
