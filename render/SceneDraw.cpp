#include <GL/gl.h>

#include "document/DocumentData.h"
#include "render/Scene.h"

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

}  // namespace

void DrawScene(const ViewState& view, const DocumentData& data) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    ApplyTransform(view.m_globalTranslation, view.m_globalRotation, view.m_rotationCenter);
    // An earlier rebuild may have compiled list 2; it is shown only while the
    // document shows its second cloud.
    if (data.m_bSecondCloud) {
        glCallList(kSecondCloudList);
    }
    // The first cloud stands in the relative pose, inside the global one.
    ApplyTransform(view.m_relTranslation, view.m_relRotation, view.m_rotationCenter);
    glCallList(kFirstCloudList);
    glFlush();
    // Leaves the identity on the model-view stack, as the next rebuild's
    // lights expect.
    glPopMatrix();
}
