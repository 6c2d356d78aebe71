#pragma once

#include "render/SceneBatch.h"

class DocumentData;
struct ViewState;

// The first cloud's scene in vertex buffer objects: a rebuild fills one
// buffer per shown batch (points, edges, triangles), on several threads,
// straight into the memory that GL maps for it; a frame draws each with one
// call. Compiling millions of immediate-mode vertices into a display list
// took seconds; the buffers hold the same vertices with the same attributes
// in the same order, so the frame draws the same pixels.
//
// All of these act on the current GL context.

// Whether the context has buffer objects (GL 1.5 or later) and they are wanted.
bool SceneBuffersAvailable();
// Tests and benchmarks: false makes rebuilds compile the immediate-mode
// display list even where buffers are available.
void UseSceneBuffers(bool use);

// Deletes the view's buffers of an earlier rebuild and makes those that the
// view's flags show. Nothing is made for a batch without its data.
void BuildSceneBuffers(ViewState& view, const DocumentData& data);

// Draws the batches in order, each as its display list did: the batch's
// colour first, its vertices, and the last vertex's attributes left current.
void DrawSceneBuffers(const SceneBatches& batches);

// Deletes the buffers (those the context still knows) and forgets them.
void ReleaseSceneBuffers(SceneBatches& batches);
