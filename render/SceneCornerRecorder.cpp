/*
 * Keeps one set of current attributes and copies it into flat float arrays at each vertex, so an
 * attribute must be set before the vertex it belongs to. The constructor's flags decide which
 * arrays grow, and Finish hands the same flags to the part, so the draw enables just the arrays
 * that were asked for. Finish comes last, as it moves the arrays out.
 */
#include "render/SceneCornerRecorder.h"

#include <utility>

#include "geometry/Vector3.h"

SceneCornerRecorder::SceneCornerRecorder(const double drawColor[4], bool colors, bool texCoords,
                                         bool normals, std::size_t expectedVertices)
    : recordColors(colors), recordTexCoords(texCoords), recordNormals(normals) {
    // Sets only the current colour and adds no entry; vertices sent before another Color call take
    // it.
    Color(drawColor[0], drawColor[1], drawColor[2], drawColor[3]);
    positions.reserve(3 * expectedVertices);
    if (recordColors) {
        // The bool parameter hides the member of the same name, hence this->.
        this->colors.reserve(4 * expectedVertices);
    }
    if (recordTexCoords) {
        this->texCoords.reserve(2 * expectedVertices);
    }
    if (recordNormals) {
        this->normals.reserve(3 * expectedVertices);
    }
}

void SceneCornerRecorder::Color(double red, double green, double blue, double alpha) {
    current.color[0] = float(red);
    current.color[1] = float(green);
    current.color[2] = float(blue);
    current.color[3] = float(alpha);
}

void SceneCornerRecorder::Normal(double x, double y, double z) {
    // Without any Normal call this stays false, and MakeCurrent then sends no normal after the
    // draw.
    current.hasNormal = true;
    current.normal[0] = float(x);
    current.normal[1] = float(y);
    current.normal[2] = float(z);
}

void SceneCornerRecorder::TexCoord(double s, double t) {
    current.hasTexCoord = true;
    current.texCoord[0] = float(s);
    current.texCoord[1] = float(t);
}

void SceneCornerRecorder::Vertex(const Vector3& point) {
    // The arrays must grow in step: two vertices give 6 position and 8 colour floats, the ratio
    // ArraysComplete checks before drawing.
    positions.insert(positions.end(), {float(point.x), float(point.y), float(point.z)});
    if (recordColors) {
        colors.insert(colors.end(), current.color, current.color + 4);
    }
    if (recordTexCoords) {
        texCoords.insert(texCoords.end(), current.texCoord, current.texCoord + 2);
    }
    if (recordNormals) {
        normals.insert(normals.end(), current.normal, current.normal + 3);
    }
}

// Leaves compiled, mode and textured to the caller; DrawScenePart skips the part while compiled is
// false.
void SceneCornerRecorder::Finish(ScenePart& part) {
    part.source = ScenePart::Source::OwnVertices;
    part.useColors = recordColors;
    part.useTexCoords = recordTexCoords;
    part.useNormals = recordNormals;
    part.vertices.positions.Assign(std::move(positions), BufferTarget::Vertices);
    part.vertices.colors.Assign(std::move(colors), BufferTarget::Vertices);
    part.vertices.texCoords.Assign(std::move(texCoords), BufferTarget::Vertices);
    part.vertices.normals.Assign(std::move(normals), BufferTarget::Vertices);
    part.after = current;
}
