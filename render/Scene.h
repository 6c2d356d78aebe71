#pragma once

#include "render/ViewState.h"

class DocumentData;

// The scene code of the viewer: turns the document's data into GL objects and
// draws a frame from them. Plain GL and GLU, no window system: every function
// here acts on whatever GL context is current when it is called (the viewer's
// canvas, or an offscreen context in tests and snapshots), and does nothing
// useful without one. None of them makes a context current or releases it.

// The geometry is compiled into vertex arrays (SceneGeometry.h), held in
// buffer objects where the context has them: the first cloud with its edges
// and triangles, and the second cloud. A frame draws them as they are.

// Resets the view's transforms, sets the GL state that lasts from frame to
// frame, uploads the texture when it is shown, sets the lights, sets the
// projection, compiles the first cloud's parts and (when a second cloud is
// shown) the second cloud's, and sets the rotation centre. The projection
// takes the aspect of the given viewport size; when either is <= 0 the aspect
// of the current GL viewport is used instead. The viewport itself is not
// changed. Only reads the document's data (the clouds' centres are computed,
// not stored in the clouds).
void RebuildScene(ViewState& view, const DocumentData& data, int viewportWidth, int viewportHeight);

// Clears the frame and draws the compiled geometry under the view's
// transforms: the second cloud under the global transform when the document
// shows it, the first cloud under the global and the relative transform, then
// the picked point's mark.
// Sets the projection for the current viewport's aspect and the view's frame
// scale, and the view's point size. Before the first rebuild it draws only
// the clear colour. Leaves GL_MODELVIEW with the identity. Changes no view
// field; does no work per point but GL's.
void DrawScene(const ViewState& view, const DocumentData& data);

// Gives back the memory the last frame took beyond the compiled scene: the
// bins a software rasteriser keeps from its last frame until it starts the
// next, and what the heap keeps of everything freed. Clears the frame: for a
// pause after a swap, when the back buffer's contents are undefined. The
// next frame takes that memory again, faulting in every page of it.
void ReleaseFrameMemory();

// Projection (45 degrees, aspect cx / cy, near 0.01, far 100) and viewport for
// a drawing area of cx by cy pixels. Makes no GL call when cx or cy <= 0.
void ResizeViewport(int cx, int cy);

// Deletes the compiled geometry (its buffer objects) and the texture object
// of the last rebuild and sets m_textureName to 0. Call it with the context current, before that
// context is destroyed; safe to call when nothing was built.
void ReleaseSceneObjects(ViewState& view);
