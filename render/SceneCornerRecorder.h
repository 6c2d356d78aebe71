#pragma once

#include <cstddef>
#include <vector>

#include "render/SceneGeometry.h"

class Vector3;

// Immediate-mode calls turned into vertex arrays: Color, Normal and TexCoord
// set the current values, and Vertex appends a vertex that takes them, in
// floats as a display list stores them. Used where the vertices of a part
// cannot be shared (a triangle's corners lit by its own face normal), so that
// those parts keep exactly the values the calls would have sent.
class SceneCornerRecorder {
  public:
    // Records the arrays a part takes: positions always, the others as asked.
    // Starts with the draw colour current.
    SceneCornerRecorder(const double drawColor[4], bool colors, bool texCoords, bool normals,
                        std::size_t expectedVertices);

    void Color(double red, double green, double blue, double alpha = 1.0);
    void Normal(double x, double y, double z);
    void TexCoord(double s, double t);
    void Vertex(const Vector3& point);

    // Moves the arrays into the part's own vertices and sets what it leaves
    // current; the part then draws them in order.
    void Finish(ScenePart& part);

  private:
    bool recordColors;
    bool recordTexCoords;
    bool recordNormals;
    CurrentAttributes current;
    std::vector<float> positions;
    std::vector<float> colors;
    std::vector<float> texCoords;
    std::vector<float> normals;
};
