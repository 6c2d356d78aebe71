#include "render/SceneGeometry.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// The most elements one draw call is given: within GLsizei and a multiple of
// both 2 and 3, so that no line or triangle is split between two calls.
constexpr std::size_t kDrawChunk = std::size_t{3} << 28;

// Points the enabled arrays at vertex first onwards.
void PointArrays(const ScenePart& part, const VertexArrays& vertices, std::size_t first) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.positions.Bind(3 * first));
    if (part.useColors) {
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(4, GL_FLOAT, 0, vertices.colors.Bind(4 * first));
    }
    if (part.useTexCoords) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, vertices.texCoords.Bind(2 * first));
    }
    if (part.useNormals) {
        glEnableClientState(GL_NORMAL_ARRAY);
        glNormalPointer(GL_FLOAT, 0, vertices.normals.Bind(3 * first));
    }
    BindBufferObject(BufferTarget::Vertices, 0);
}

// Whether every array the part takes holds an entry for each vertex: one the
// driver lost is empty, and GL must not be sent to read beyond it.
bool ArraysComplete(const ScenePart& part, const VertexArrays& vertices) {
    const std::size_t n = vertices.GetCount();
    return n > 0 && (!part.useColors || vertices.colors.GetCount() == 4 * n) &&
           (!part.useTexCoords || vertices.texCoords.GetCount() == 2 * n) &&
           (!part.useNormals || vertices.normals.GetCount() == 3 * n);
}

void DisableArrays() {
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    BindBufferObject(BufferTarget::Indices, 0);
}

void DrawIndexed(const ScenePart& part, const VertexArrays& vertices) {
    const std::size_t count = part.indices.GetCount();
    if (count == 0 || !ArraysComplete(part, vertices)) {
        return;
    }
    PointArrays(part, vertices, 0);
    for (std::size_t first = 0; first < count; first += kDrawChunk) {
        const std::size_t n = std::min(kDrawChunk, count - first);
        glDrawElements(part.mode, static_cast<GLsizei>(n), GL_UNSIGNED_INT,
                       part.indices.Bind(first));
    }
}

void DrawInOrder(const ScenePart& part, const VertexArrays& vertices) {
    const std::size_t count = vertices.GetCount();
    if (!ArraysComplete(part, vertices)) {
        return;
    }
    for (std::size_t first = 0; first < count; first += kDrawChunk) {
        PointArrays(part, vertices, first);
        glDrawArrays(part.mode, 0, static_cast<GLsizei>(std::min(kDrawChunk, count - first)));
    }
}

void MakeCurrent(const CurrentAttributes& after) {
    glColor4fv(after.color);
    if (after.hasNormal) {
        glNormal3fv(after.normal);
    }
    if (after.hasTexCoord) {
        glTexCoord2fv(after.texCoord);
    }
}

}  // namespace

void VertexArrays::Release() {
    positions.Release();
    colors.Release();
    texCoords.Release();
    normals.Release();
}

void ScenePart::Release() {
    indices.Release();
    vertices.Release();
    compiled = false;
    mode = 0;
    textured = false;
    source = Source::OwnVertices;
    useColors = false;
    useTexCoords = false;
    useNormals = false;
    hasNormalBefore = false;
    after = CurrentAttributes();
}

void SceneGeometry::ReleaseFirstCloud() {
    cloudVertices.Release();
    points.Release();
    edges.Release();
    triangles.Release();
}

void SceneGeometry::Release() {
    ReleaseFirstCloud();
    secondCloud.Release();
}

void DrawScenePart(const ScenePart& part, const VertexArrays& cloudVertices,
                   const double drawColor[4]) {
    if (!part.compiled) {
        return;
    }
    // Every part starts in the draw colour; a vertex without a colour of its
    // own is drawn in it.
    glColor4d(drawColor[0], drawColor[1], drawColor[2], drawColor[3]);
    // A textured part shows its texels (decal on a texture without alpha)
    // and the alpha of its colour, which lighting passes on unchanged from
    // the colour material: the lighting per vertex would be work for nothing.
    if (part.textured) {
        glEnable(GL_TEXTURE_2D);
        glDisable(GL_LIGHTING);
    }
    if (part.hasNormalBefore) {
        glNormal3fv(part.normalBefore);
    }
    switch (part.source) {
        case ScenePart::Source::OwnVertices:
            DrawInOrder(part, part.vertices);
            break;
        case ScenePart::Source::CloudVertices:
            DrawInOrder(part, cloudVertices);
            break;
        case ScenePart::Source::CloudIndices:
            DrawIndexed(part, cloudVertices);
            break;
    }
    DisableArrays();
    // After an array draw GL leaves the current values of the arrays'
    // attributes undefined; set them as the last vertex would have.
    MakeCurrent(part.after);
    if (part.textured) {
        glDisable(GL_TEXTURE_2D);
        glEnable(GL_LIGHTING);  // always on in this scene
    }
}
