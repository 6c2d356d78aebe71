/*
 * Sets the perspective projection and finds the aspect for it, taking the first usable size among
 * the arguments, the current viewport and a fixed fallback.
 */
#include "render/SceneProjection.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/CheckGLError.h"
#include "render/Scene.h"

void SetSceneProjection(double aspect, double frameScale) {
    glMatrixMode(GL_PROJECTION);
    CheckGLError("MatrixMode");
    glLoadIdentity();
    // Both planes grow by the same factor, so far stays 10000 times near: a frameScale of 2 gives
    // 0.02 and 200.
    gluPerspective(45.0, aspect, 0.01 * frameScale, 100.0 * frameScale);
}

double SceneAspect(int width, int height) {
    if (width > 0 && height > 0) {
        return double(width) / double(height);
    }
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    if (viewport[2] > 0 && viewport[3] > 0) {
        return double(viewport[2]) / double(viewport[3]);
    }
    return 4.0 / 3.0;
}

void ResizeViewport(int cx, int cy) {
    // A minimised frame reports a zero size: keep the last projection rather
    // than divide by zero.
    if (cx <= 0 || cy <= 0) {
        return;
    }
    SetSceneProjection(double(cx) / double(cy));
    glViewport(0, 0, cx, cy);
}
