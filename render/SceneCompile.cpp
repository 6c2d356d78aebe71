#include "render/SceneCompile.h"

#include <GL/gl.h>

#include "document/DocumentData.h"
#include "geometry/NormalVector.h"
#include "render/Scene.h"
#include "render/SceneTexture.h"
#include "render/ViewState.h"

namespace {

void SendDrawColor(const ViewState& view) {
    const double* color = view.m_drawColor;
    glColor4d(color[0], color[1], color[2], color[3]);
}

// Sends per-point colours inside one glBegin/glEnd. A colour sent for one
// vertex sticks to every later one, so a vertex without colour that follows a
// coloured one gets the draw colour sent again.
class VertexColorizer {
  public:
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

// The mesh stands vertex i on point i of the first cloud. A vertex whose
// point is not that one is treated as having no colour and no camera pixel
// rather than trusted.
bool StandsOnItsCloudPoint(const PointCloud* cloud, const MeshVertex& vertex) {
    return cloud != nullptr && cloud->GetPoint(vertex.GetIndex()) == vertex.GetPoint();
}

// The colour fields of a vertex's point, or null when it has none.
const ColorPoint* VertexColor(const PointCloud* cloud, const MeshVertex& vertex) {
    return StandsOnItsCloudPoint(cloud, vertex) ? cloud->GetColorPoint(vertex.GetIndex()) : nullptr;
}

const ImagePoint* VertexImagePoint(const PointCloud* cloud, const MeshVertex& vertex) {
    return StandsOnItsCloudPoint(cloud, vertex) ? cloud->GetImagePoint(vertex.GetIndex()) : nullptr;
}

void SendVertex(const Vector3& p) {
    glVertex3d(p.x, p.y, p.z);
}

// Normals are sent negated: with the scene's starting half turn about x, that
// makes a triangle whose normal points along the clouds' +z, away from the
// camera, face the viewer and the lights on the viewer's side.
void SendNegatedNormal(const NormalVector& n) {
    glNormal3d(-n.GetX(), -n.GetY(), -n.GetZ());
}

void SendTexCoord(const ImagePoint* point) {
    if (point != nullptr) {
        glTexCoord2d(point->imageColumn * kPixelToTexCoord, point->imageRow * kPixelToTexCoord);
    } else {
        glTexCoord2d(kNoPixelTexCoord, kNoPixelTexCoord);
    }
}

bool HasPoint(const MeshVertex* vertex) {
    return vertex != nullptr && vertex->GetPoint() != nullptr;
}

bool HasThreeCorners(const MeshTriangle& triangle) {
    return HasPoint(triangle.GetVertex(0)) && HasPoint(triangle.GetVertex(1)) &&
           HasPoint(triangle.GetVertex(2));
}

void SendCorner(const ViewState& view, const PointCloud* cloud, const MeshTriangle& triangle,
                const MeshVertex& vertex, VertexColorizer& colorizer) {
    if (view.m_bVertexNormals) {
        // A vertex in no triangle has no normal; a corner always is in one, but
        // a mesh whose vertex normals were never computed must not crash the
        // view: such a corner is lit by its face.
        const NormalVector* normal = vertex.GetNormal();
        if (normal == nullptr) {
            normal = triangle.GetNormal();
        }
        if (normal != nullptr) {
            SendNegatedNormal(*normal);
        }
    }
    if (view.m_bTexture) {
        SendTexCoord(VertexImagePoint(cloud, vertex));
    } else if (view.m_bColor) {
        colorizer.Send(VertexColor(cloud, vertex));
    }
    SendVertex(*vertex.GetPoint());
}

}  // namespace

void CompilePoints(const ViewState& view, const DocumentData& data) {
    const PointCloud* cloud = data.m_pCloud;
    if (cloud == nullptr) {
        return;
    }
    VertexColorizer colorizer(view);
    glBegin(GL_POINTS);
    const int count = cloud->GetCount();
    for (int i = 0; i < count; ++i) {
        if (view.m_bColor) {
            colorizer.Send(cloud->GetColorPoint(i));
        }
        SendVertex(*cloud->GetPoint(i));
    }
    glEnd();
}

void CompileEdges(const ViewState& view, const DocumentData& data) {
    const TriangleMesh* mesh = data.m_pMesh;
    if (mesh == nullptr) {
        return;
    }
    VertexColorizer colorizer(view);
    glBegin(GL_LINES);
    const int count = mesh->GetEdgeCount();
    for (int i = 0; i < count; ++i) {
        const MeshEdge* edge = mesh->GetEdge(i);
        const MeshVertex* ends[2] = {edge->GetFirstVertex(), edge->GetSecondVertex()};
        // Lines go in pairs of vertices: an edge missing an end is left out
        // whole, or every later edge would join the wrong ends.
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

void CompileTriangles(const ViewState& view, const DocumentData& data) {
    const TriangleMesh* mesh = data.m_pMesh;
    if (mesh == nullptr) {
        return;
    }
    VertexColorizer colorizer(view);
    if (view.m_bTexture) {
        glEnable(GL_TEXTURE_2D);
    }
    glBegin(GL_TRIANGLES);
    const int count = mesh->GetTriangleCount();
    for (int i = 0; i < count; ++i) {
        const MeshTriangle* triangle = mesh->GetTriangle(i);
        // As with edges: triangles go in threes, so one with a missing corner
        // is left out whole.
        if (!HasThreeCorners(*triangle)) {
            continue;
        }
        if (triangle->GetNormal() != nullptr) {
            SendNegatedNormal(*triangle->GetNormal());
        }
        for (int k = 0; k < 3; ++k) {
            SendCorner(view, data.m_pCloud, *triangle, *triangle->GetVertex(k), colorizer);
        }
    }
    glEnd();
    // Only the triangles are textured, never the points or edges.
    if (view.m_bTexture) {
        glDisable(GL_TEXTURE_2D);
    }
}

void CompileSecondCloud(const ViewState& view, const DocumentData& data) {
    const PointCloud* cloud = data.m_pSecondCloud;
    if (cloud == nullptr) {
        return;
    }
    glNewList(kSecondCloudList, GL_COMPILE);
    SendDrawColor(view);
    glBegin(GL_POINTS);
    const int count = cloud->GetCount();
    for (int i = 0; i < count; ++i) {
        SendVertex(*cloud->GetPoint(i));
    }
    glEnd();
    glEndList();
}
