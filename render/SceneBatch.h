#pragma once

// One batch of the first cloud's scene (its points, its edges or its
// triangles) as a vertex buffer made by the last rebuild: what a frame needs
// to draw it just as the immediate-mode calls of the rebuild's display list
// drew it. Plain data (no GL header), kept in the view record.
struct SceneBatch {
    unsigned int buffer = 0;  // the buffer object, 0 when there is none
    unsigned int mode = 0;    // GL_POINTS, GL_LINES or GL_TRIANGLES
    int vertexCount = 0;
    // Which attributes each vertex carries after its position, in this order.
    bool hasNormal = false;
    bool hasTexCoord = false;
    bool hasColor = false;
    // The batch draws textured (the triangles with the texture shown).
    bool textured = false;
    // The colour sent before the batch (the view's draw colour at the rebuild).
    double startColor[4] = {1.0, 1.0, 1.0, 1.0};
    // The attributes of the last vertex: GL keeps them as current after the
    // batch, as it kept those of the last immediate-mode vertex.
    float lastNormal[3] = {0.0f, 0.0f, 1.0f};
    float lastTexCoord[2] = {0.0f, 0.0f};
    float lastColor[4] = {1.0f, 1.0f, 1.0f, 1.0f};
};

// The first cloud's batches in drawing order.
struct SceneBatches {
    SceneBatch points;
    SceneBatch edges;
    SceneBatch triangles;
};
