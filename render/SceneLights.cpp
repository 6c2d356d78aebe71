#include "render/SceneLights.h"

#include <GL/gl.h>

#include "render/ViewState.h"

namespace {

struct DirectionalLight {
    GLenum light;
    GLfloat position[4];
};

// w = 0 makes each light directional; its spot direction points from the light
// through the origin.
constexpr DirectionalLight kRig[4] = {
    {GL_LIGHT0, {-5.0f, 5.0f, -10.0f, 0.0f}},  // upper left, behind the scene
    {GL_LIGHT1, {-5.0f, -5.0f, 10.0f, 0.0f}},  // lower left, the viewer's side
    {GL_LIGHT2, {5.0f, -5.0f, -10.0f, 0.0f}},  // lower right, behind the scene
    {GL_LIGHT3, {5.0f, 5.0f, 10.0f, 0.0f}},    // upper right, the viewer's side
};

void SetDirectionalLight(const DirectionalLight& rig) {
    const GLfloat ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    const GLfloat cutoff = 10.0f;
    const GLfloat exponent = 5.0f;
    const GLfloat direction[3] = {-rig.position[0], -rig.position[1], -rig.position[2]};
    glLightfv(rig.light, GL_POSITION, rig.position);
    glLightfv(rig.light, GL_AMBIENT, ambient);
    glLightfv(rig.light, GL_DIFFUSE, white);
    glLightfv(rig.light, GL_SPECULAR, white);
    glLightfv(rig.light, GL_SPOT_CUTOFF, &cutoff);
    glLightfv(rig.light, GL_SPOT_EXPONENT, &exponent);
    glLightfv(rig.light, GL_SPOT_DIRECTION, direction);
    glEnable(rig.light);
}

}  // namespace

void SetupLights(const ViewState& view) {
    const bool switchedOn[4] = {view.m_bLight0, view.m_bLight1, view.m_bLight2, view.m_bLight3};
    for (int i = 0; i < 4; ++i) {
        if (switchedOn[i]) {
            SetDirectionalLight(kRig[i]);
        } else {
            glDisable(kRig[i].light);
        }
    }
    if (view.m_bAmbient) {
        const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
        glLightfv(GL_LIGHT4, GL_AMBIENT, white);
        glEnable(GL_LIGHT4);
    } else {
        glDisable(GL_LIGHT4);
    }
    glEnable(GL_LIGHTING);
}
