#pragma once

class DocumentData;
struct ViewState;

// The scene drawn the plain way, as the yardstick of the vertex-array scene:
// one immediate-mode call per vertex, colour, normal and texture coordinate,
// compiled into two display lists, and a frame that calls them under the
// same transforms. The pictures of the two must be the same, pixel for pixel.

// RebuildScene for all of its state (transforms, texture, lights, projection,
// centre), then the two lists compiled from immediate-mode calls.
void RebuildImmediateScene(ViewState& view, const DocumentData& data, int width, int height);
// DrawScene's frame with the lists in place of the compiled geometry (and no
// pick mark).
void DrawImmediateScene(const ViewState& view, const DocumentData& data);
// Deletes the two lists.
void ReleaseImmediateScene();
