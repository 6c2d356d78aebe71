#pragma once

class DocumentData;
struct SceneGeometry;
struct ViewState;

// The geometry of the scene as vertex arrays (SceneGeometry.h), each part
// starting in the view's draw colour and giving every vertex the colour,
// normal and texture coordinate that one immediate-mode call per vertex would
// have made current for it. Each part needs the data it draws (the first
// cloud, the mesh, the second cloud) and is not compiled without it.
//
// With per-point colours on, a point without colour is drawn in the draw
// colour (not in the colour of the point before it); with the texture on, a
// triangle corner without a camera pixel gets kNoPixelTexCoord.

// Replaces the first cloud's parts: its points when m_bPoints is set, with
// their own colours when m_bColor is set; the mesh edges as lines when
// m_bEdges is set, each end with its point's colour when m_bColor is set; the
// mesh triangles when m_bTriangles is set, with their negated face normals
// (or, with m_bVertexNormals, negated vertex normals), textured when
// m_bTexture is set, else coloured per corner when m_bColor is set.
void CompileFirstCloud(const ViewState& view, const DocumentData& data, SceneGeometry& geometry);
// Replaces the second cloud's part: its points, always in the draw colour and
// never textured.
void CompileSecondCloud(const ViewState& view, const DocumentData& data, SceneGeometry& geometry);
