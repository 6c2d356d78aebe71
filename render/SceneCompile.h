#pragma once

class DocumentData;
struct ViewState;

// The geometry of the scene as immediate-mode calls, each batch starting in
// the view's draw colour. Called while a display list is being compiled: the
// first three inside list 1, the last one opens and closes list 2 itself.
// Each needs the data it draws (the first cloud, the mesh, the second cloud)
// and draws nothing without it.
//
// With per-point colours on, a point without colour is drawn in the draw
// colour (not in the colour of the point before it); with the texture on, a
// triangle corner without a camera pixel gets kNoPixelTexCoord.

// The first cloud's points, with their own colours when m_bColor is set.
void CompilePoints(const ViewState& view, const DocumentData& data);
// The mesh edges as lines, each end with its point's colour when m_bColor is set.
void CompileEdges(const ViewState& view, const DocumentData& data);
// The mesh triangles with their negated face normals (or, with m_bVertexNormals,
// negated vertex normals), textured when m_bTexture is set, else coloured per
// corner when m_bColor is set.
void CompileTriangles(const ViewState& view, const DocumentData& data);
// List 2: the second cloud's points, always in the draw colour and never
// textured.
void CompileSecondCloud(const ViewState& view, const DocumentData& data);
