#pragma once

#include "render/ViewState.h"

class DocumentData;

// The scene code of the viewer: turns the document's data into GL objects and
// draws a frame from them. Plain GL and GLU, no window system: every function
// here acts on whatever GL context is current when it is called (the viewer's
// canvas, or an offscreen context in tests and snapshots), and does nothing
// useful without one. None of them makes a context current or releases it.

// Display list numbers: list 1 holds the first cloud with its edges and
// triangles, list 2 the second cloud.
constexpr unsigned int kFirstCloudList = 1;
constexpr unsigned int kSecondCloudList = 2;

// Resets the view's transforms, sets the GL state that lasts from frame to
// frame, uploads the texture when it is shown, sets the lights, sets the
// projection, compiles list 1 and (when a second cloud is shown) list 2, and
// sets the rotation centre. The projection takes the aspect of the given
// viewport size; when either is <= 0 the aspect of the current GL viewport is
// used instead. The viewport itself is not changed. Only reads the document's
// data (the clouds' centres are computed, not stored in the clouds).
void RebuildScene(ViewState& view, const DocumentData& data, int viewportWidth, int viewportHeight);

// Clears the frame and calls the lists under the view's transforms: list 2
// under the global transform when the document shows a second cloud, list 1
// under the global and the relative transform, then the picked point's mark.
// Sets the projection for the current viewport's aspect and the view's frame
// scale, and the view's point size. Before the first rebuild it draws only
// the clear colour. Leaves GL_MODELVIEW with the identity. Changes no view
// field; costs the same whatever the size of the scene.
void DrawScene(const ViewState& view, const DocumentData& data);

// Projection (45 degrees, aspect cx / cy, near 0.01, far 100) and viewport for
// a drawing area of cx by cy pixels. Makes no GL call when cx or cy <= 0.
void ResizeViewport(int cx, int cy);

// Deletes the two display lists and the texture object of the last rebuild
// and sets m_textureName to 0. Call it with the context current, before that
// context is destroyed; safe to call when nothing was built.
void ReleaseSceneObjects(ViewState& view);
