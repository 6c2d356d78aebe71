/*
 * Draws the document's clouds and mesh with one OpenGL call per attribute and vertex, recorded
 * into two display lists. A rebuild runs the ordinary scene's rebuild and then compiles the lists;
 * the frame function only sets up projection and matrices and replays them. Display flags and
 * colours are therefore fixed at compile time, while point size, frame scale and transforms are
 * read anew for each frame. The code relies throughout on OpenGL's current colour, normal and
 * texture coordinate, which stay in force until they are sent again.
 */
#include "ImmediateScene.h"

#include <GL/gl.h>

#include "document/DocumentData.h"
#include "geometry/NormalVector.h"
#include "render/Scene.h"
#include "render/SceneProjection.h"
#include "render/SceneTexture.h"
#include "render/ViewState.h"

namespace {

// The two names must stay consecutive, because the release deletes them as one range.
constexpr GLuint kFirstList = 1;
constexpr GLuint kSecondList = 2;

void SendDrawColor(const ViewState& view) {
    const double* color = view.m_drawColor;
    glColor4d(color[0], color[1], color[2], color[3]);
}

// A colour sent for one vertex sticks to every later one, so a vertex without
// colour that follows a coloured one gets the draw colour sent again.
class VertexColorizer {
  public:
    // Sending the draw colour here gives each list section a known starting colour, whatever the
    // section before it left current.
    explicit VertexColorizer(const ViewState& view) : view(view) { SendDrawColor(view); }

    void Send(const ColorPoint* point) {
        if (point != nullptr) {
            glColor3d(point->red, point->green, point->blue);
            pointColorSent = true;
        } else if (pointColorSent) {
            SendDrawColor(view);
            pointColorSent = false;
        }
    }

  private:
    const ViewState& view;
    bool pointColorSent = false;
};

bool StandsOnItsCloudPoint(const PointCloud* cloud, const MeshVertex& vertex) {
    // This compares addresses, not coordinates: a vertex at the same position but with a different
    // point object gets neither colour nor image point from the cloud.
    return cloud != nullptr && cloud->GetPoint(vertex.GetIndex()) == vertex.GetPoint();
}

const ColorPoint* VertexColor(const PointCloud* cloud, const MeshVertex& vertex) {
    return StandsOnItsCloudPoint(cloud, vertex) ? cloud->GetColorPoint(vertex.GetIndex()) : nullptr;
}

const ImagePoint* VertexImagePoint(const PointCloud* cloud, const MeshVertex& vertex) {
    return StandsOnItsCloudPoint(cloud, vertex) ? cloud->GetImagePoint(vertex.GetIndex()) : nullptr;
}

void SendVertex(const Vector3& p) {
    glVertex3d(p.x, p.y, p.z);
}

void SendNegatedNormal(const NormalVector& n) {
    glNormal3d(-n.GetX(), -n.GetY(), -n.GetZ());
}

void SendTexCoord(const ImagePoint* point) {
    if (point != nullptr) {
        glTexCoord2d(point->imageColumn * kPixelToTexCoord, point->imageRow * kPixelToTexCoord);
    } else {
        // Sent explicitly, since the vertex would otherwise inherit the texture coordinate of the
        // one before it.
        glTexCoord2d(kNoPixelTexCoord, kNoPixelTexCoord);
    }
}

bool HasPoint(const MeshVertex* vertex) {
    return vertex != nullptr && vertex->GetPoint() != nullptr;
}

void CompilePoints(const ViewState& view, const PointCloud& cloud) {
    VertexColorizer colorizer(view);
    glBegin(GL_POINTS);
    for (int i = 0; i < cloud.GetCount(); ++i) {
        if (view.m_bColor) {
            colorizer.Send(cloud.GetColorPoint(i));
        }
        SendVertex(*cloud.GetPoint(i));
    }
    glEnd();
}

void CompileEdges(const ViewState& view, const DocumentData& data) {
    VertexColorizer colorizer(view);
    glBegin(GL_LINES);
    for (int i = 0; i < data.m_pMesh->GetEdgeCount(); ++i) {
        const MeshEdge* edge = data.m_pMesh->GetEdge(i);
        const MeshVertex* ends[2] = {edge->GetFirstVertex(), edge->GetSecondVertex()};
        // Both ends are checked before either is sent. GL_LINES pairs vertices in order, so a lone
        // end would shift the pairing of every later edge.
        if (!HasPoint(ends[0]) || !HasPoint(ends[1])) {
            continue;
        }
        for (const MeshVertex* end : ends) {
            if (view.m_bColor) {
                colorizer.Send(VertexColor(data.m_pCloud, *end));
            }
            SendVertex(*end->GetPoint());
        }
    }
    glEnd();
}

void SendCorner(const ViewState& view, const PointCloud* cloud, const MeshTriangle& triangle,
                const MeshVertex& vertex, VertexColorizer& colorizer) {
    if (view.m_bVertexNormals) {
        const NormalVector* normal = vertex.GetNormal();
        // Without the fallback, this corner would keep the normal of the previous corner. If the
        // triangle has no normal either, the current one does stay in force.
        if (normal == nullptr) {
            normal = triangle.GetNormal();
        }
        if (normal != nullptr) {
            SendNegatedNormal(*normal);
        }
    }
    // Texture wins over point colours: with both flags on, no point colour is sent and the corners
    // keep the draw colour from the colorizer's constructor.
    if (view.m_bTexture) {
        SendTexCoord(VertexImagePoint(cloud, vertex));
    } else if (view.m_bColor) {
        colorizer.Send(VertexColor(cloud, vertex));
    }
    // Must come last, because glVertex takes the normal, colour and texture coordinate current at
    // that moment.
    SendVertex(*vertex.GetPoint());
}

void CompileTriangles(const ViewState& view, const DocumentData& data) {
    VertexColorizer colorizer(view);
    if (view.m_bTexture) {
        // glEnable and glDisable are not allowed between glBegin and glEnd, so they enclose the
        // whole batch and are recorded in the list with it.
        glEnable(GL_TEXTURE_2D);
    }
    glBegin(GL_TRIANGLES);
    for (int i = 0; i < data.m_pMesh->GetTriangleCount(); ++i) {
        const MeshTriangle* triangle = data.m_pMesh->GetTriangle(i);
        if (!HasPoint(triangle->GetVertex(0)) || !HasPoint(triangle->GetVertex(1)) ||
            !HasPoint(triangle->GetVertex(2))) {
            continue;
        }
        // Sent once, this normal serves all three corners when vertex normals are off.
        if (triangle->GetNormal() != nullptr) {
            SendNegatedNormal(*triangle->GetNormal());
        }
        for (int k = 0; k < 3; ++k) {
            SendCorner(view, data.m_pCloud, *triangle, *triangle->GetVertex(k), colorizer);
        }
    }
    glEnd();
    if (view.m_bTexture) {
        glDisable(GL_TEXTURE_2D);
    }
}

// The calls act on a vertex in reverse order: move c to the origin, turn about z, then y, then x,
// move back, then translate. With c = (0, 0, 1), a rotation of 180 about x and a translation of
// (0, 0, -2), the point (0, 1, 0) becomes (0, 1, -1), (0, -1, 1), (0, -1, 2) and finally (0, -1,
// 0).
void ApplyTransform(const Vector3& translation, const Vector3& rotation, const Vector3& c) {
    glTranslated(translation.x, translation.y, translation.z);
    glTranslated(c.x, c.y, c.z);
    glRotated(rotation.x, 1.0, 0.0, 0.0);
    glRotated(rotation.y, 0.0, 1.0, 0.0);
    glRotated(rotation.z, 0.0, 0.0, 1.0);
    glTranslated(-c.x, -c.y, -c.z);
}

}  // namespace

void RebuildImmediateScene(ViewState& view, const DocumentData& data, int width, int height) {
    RebuildScene(view, data, width, height);
    glNewList(kFirstList, GL_COMPILE);
    if (view.m_bPoints && data.m_pCloud != nullptr) {
        CompilePoints(view, *data.m_pCloud);
    }
    if (view.m_bEdges && data.m_pMesh != nullptr) {
        CompileEdges(view, data);
    }
    if (view.m_bTriangles && data.m_pMesh != nullptr) {
        CompileTriangles(view, data);
    }
    glEndList();
    if (data.m_bSecondCloud && data.m_pSecondCloud != nullptr) {
        glNewList(kSecondList, GL_COMPILE);
        // The second cloud is drawn in the draw colour alone; colours held by its points are not
        // looked up.
        SendDrawColor(view);
        glBegin(GL_POINTS);
        for (int i = 0; i < data.m_pSecondCloud->GetCount(); ++i) {
            SendVertex(*data.m_pSecondCloud->GetPoint(i));
        }
        glEnd();
        glEndList();
    }
}

void DrawImmediateScene(const ViewState& view, const DocumentData& data) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    SetSceneProjection(SceneAspect(0, 0), view.m_frameScale);
    glPointSize(float(view.m_pointSize));
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    ApplyTransform(view.m_globalTranslation, view.m_globalRotation, view.m_rotationCenter);
    if (data.m_bSecondCloud) {
        glCallList(kSecondList);
    }
    // Multiplied onto the global transform, so it moves the first cloud and its mesh relative to
    // the second cloud, which was drawn before it.
    ApplyTransform(view.m_relTranslation, view.m_relRotation, view.m_rotationCenter);
    glCallList(kFirstList);
    glFlush();
    glPopMatrix();
}

void ReleaseImmediateScene() {
    // glDeleteLists ignores names that have no list, so this also works when the second list was
    // never compiled.
    glDeleteLists(kFirstList, 2);
}
