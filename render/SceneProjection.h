#pragma once

// The projection of every frame: a 45-degree field of view, near plane 0.01
// and far plane 100 times the view's frame scale (so 0.01 and 100 at the
// starting pose), for a drawing area of the given aspect (width / height).
// Leaves the matrix mode at GL_PROJECTION.
void SetSceneProjection(double aspect, double frameScale = 1.0);

// The aspect of a width x height drawing area; when either is <= 0, that of the
// current GL viewport, and 4:3 when that is empty too, so that the projection
// is always finite.
double SceneAspect(int width, int height);
