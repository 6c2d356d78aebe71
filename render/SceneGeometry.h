#pragma once

#include <cstddef>
#include <cstdint>

#include "render/SceneArray.h"

// The scene as the last rebuild compiled it: vertex arrays and the parts
// drawn from them (the first cloud's points, the mesh edges and triangles, the
// second cloud), each part with the GL state it leaves.
//
// Each part draws what one immediate-mode call per vertex would have drawn,
// with the same values: a vertex's colour, normal and texture coordinate are
// those that were current when its glVertex would have been sent, in floats
// as a display list stores them.

// The colour, normal and texture coordinate current after a part: what its
// last vertex was given. Points and lines are lit with the normal current
// when they are drawn, which the triangles of the frame before left behind,
// so every part leaves exactly these.
struct CurrentAttributes {
    float color[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    bool hasNormal = false;  // the part sent no normal: the current one stays
    float normal[3] = {0.0f, 0.0f, 1.0f};
    bool hasTexCoord = false;
    float texCoord[2] = {0.0f, 0.0f};
};

// Vertex arrays of one set of vertices: positions (x, y, z) and, where a part
// needs them, colours (red, green, blue, alpha), texture coordinates (s, t)
// and normals (x, y, z), one entry per vertex.
struct VertexArrays {
    SceneArray<float> positions;
    SceneArray<float> colors;
    SceneArray<float> texCoords;
    SceneArray<float> normals;

    std::size_t GetCount() const { return positions.GetCount() / 3; }
    void Release();
};

// One part of the scene: its primitives, which vertices they take, which
// arrays of them, and what the part leaves current.
struct ScenePart {
    // The part's data was there when it was compiled; a part that was not
    // compiled draws nothing and sends nothing.
    bool compiled = false;
    unsigned int mode = 0;  // GL_POINTS, GL_LINES or GL_TRIANGLES
    // Texturing is switched on for this part alone.
    bool textured = false;
    // Which vertices the part draws: its own in order, all of the first
    // cloud's in order, or those of the first cloud's that indices names.
    enum class Source { OwnVertices, CloudVertices, CloudIndices };
    Source source = Source::OwnVertices;
    SceneArray<std::uint32_t> indices;
    VertexArrays vertices;
    bool useColors = false;
    bool useTexCoords = false;
    bool useNormals = false;
    // The normal made current before the draw, for triangles lit by the
    // current normal rather than a normal array.
    bool hasNormalBefore = false;
    float normalBefore[3] = {0.0f, 0.0f, 1.0f};
    CurrentAttributes after;

    void Release();
};

struct SceneGeometry {
    // One vertex per point of the first cloud, shared by its points and,
    // when the mesh stands on the cloud, by the edges and triangles.
    VertexArrays cloudVertices;
    ScenePart points;
    ScenePart edges;
    ScenePart triangles;
    ScenePart secondCloud;

    void ReleaseFirstCloud();
    void Release();
};

// Draws the part in the draw colour and its own colours, leaving the arrays
// disabled and no buffer object bound.
void DrawScenePart(const ScenePart& part, const VertexArrays& cloudVertices,
                   const double drawColor[4]);
