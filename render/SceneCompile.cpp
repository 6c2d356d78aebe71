#include "render/SceneCompile.h"

#include <GL/gl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "document/DocumentData.h"
#include "geometry/NormalVector.h"
#include "geometry/ParallelWork.h"
#include "render/SceneCornerRecorder.h"
#include "render/SceneGeometry.h"
#include "render/SceneTexture.h"
#include "render/ViewState.h"

namespace {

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

bool HasPoint(const MeshVertex* vertex) {
    return vertex != nullptr && vertex->GetPoint() != nullptr;
}

bool HasThreeCorners(const MeshTriangle& triangle) {
    return HasPoint(triangle.GetVertex(0)) && HasPoint(triangle.GetVertex(1)) &&
           HasPoint(triangle.GetVertex(2));
}

void StoreFloats(float* out, double a, double b, double c) {
    out[0] = float(a);
    out[1] = float(b);
    out[2] = float(c);
}

void StoreDrawColor(const ViewState& view, float* out) {
    for (int i = 0; i < 4; ++i) {
        out[i] = float(view.m_drawColor[i]);
    }
}

// Normals are sent negated: with the scene's starting half turn about x, that
// makes a triangle whose normal points along the clouds' +z, away from the
// camera, face the viewer and the lights on the viewer's side.
void StoreNegatedNormal(float* out, const NormalVector& n) {
    StoreFloats(out, -n.GetX(), -n.GetY(), -n.GetZ());
}

void StoreTexCoord(float* out, const ImagePoint* point) {
    if (point != nullptr) {
        out[0] = float(point->imageColumn * kPixelToTexCoord);
        out[1] = float(point->imageRow * kPixelToTexCoord);
    } else {
        out[0] = float(kNoPixelTexCoord);
        out[1] = float(kNoPixelTexCoord);
    }
}

// ---------------------------------------------------------------------------
// The first cloud's vertex arrays, one entry per point. A colour sent for one
// vertex would stick to every later one, and a vertex without colour that
// follows a coloured one got the draw colour sent again: so each point's
// entry is its own colour or the draw colour.

// The colour entry of point i: its own colour, or the draw colour.
void StorePointColor(const PointCloud& cloud, const ViewState& view, int i, float* out) {
    if (const ColorPoint* p = cloud.GetColorPoint(i)) {
        StoreFloats(out, p->red, p->green, p->blue);
        out[3] = 1.0f;
    } else {
        StoreDrawColor(view, out);
    }
}

// Elements a piece of the parallel passes takes: enough to pay for a thread's
// start, few enough to spread a large scan over every processor.
constexpr std::size_t kPieceSize = 1 << 16;

// Calls fill(i) for i in 0 .. count - 1, on several threads.
template <class Fill>
void FillInParallel(std::size_t count, Fill fill) {
    ParallelFor(count, kPieceSize, [&fill](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            fill(i);
        }
    });
}

// Fills array with perItem floats for each of count items, on several
// threads: fill(i, out) writes item i's at out.
template <class Fill>
void FillArray(SceneArray<float>& array, std::size_t count, std::size_t perItem, Fill fill) {
    float* values = array.Allocate(perItem * count, BufferTarget::Vertices);
    FillInParallel(count, [&](std::size_t i) { fill(i, values + perItem * i); });
    array.Finish(perItem * count);
}

void FillPositions(SceneArray<float>& array, const PointCloud& cloud) {
    FillArray(array, static_cast<std::size_t>(cloud.GetCount()), 3, [&](std::size_t i, float* out) {
        const Vector3& p = *cloud.GetPoint(static_cast<int>(i));
        StoreFloats(out, p.x, p.y, p.z);
    });
}

void FillColors(SceneArray<float>& array, const PointCloud& cloud, const ViewState& view) {
    FillArray(array, static_cast<std::size_t>(cloud.GetCount()), 4, [&](std::size_t i, float* out) {
        StorePointColor(cloud, view, static_cast<int>(i), out);
    });
}

void FillTexCoords(SceneArray<float>& array, const PointCloud& cloud) {
    FillArray(array, static_cast<std::size_t>(cloud.GetCount()), 2, [&](std::size_t i, float* out) {
        StoreTexCoord(out, cloud.GetImagePoint(static_cast<int>(i)));
    });
}

// Negated vertex normals; (0, 0, 0) for a vertex without one, which no
// triangle drawn from these arrays uses.
void FillVertexNormals(SceneArray<float>& array, const TriangleMesh& mesh) {
    FillArray(array, static_cast<std::size_t>(mesh.GetVertexCount()), 3,
              [&](std::size_t i, float* out) {
                  if (const NormalVector* n = mesh.GetVertexNormal(static_cast<int>(i))) {
                      StoreNegatedNormal(out, *n);
                  } else {
                      StoreFloats(out, 0.0, 0.0, 0.0);
                  }
              });
}

// The indices of elements 0 .. count - 1 in order, written into array on
// several threads: write(element, out) stores at most perElement indices at
// out and gives how many, or -1 when the element cannot be indexed (then the
// array is emptied and the call gives false). Each piece writes at its own
// place; the pieces are then closed up.
template <class Write>
bool IndexInParallel(SceneArray<std::uint32_t>& array, std::size_t count, std::size_t perElement,
                     Write write) {
    std::uint32_t* indices = array.Allocate(perElement * count, BufferTarget::Indices);
    const std::size_t pieceCount = (count + kPieceSize - 1) / kPieceSize;
    std::vector<std::size_t> written(pieceCount, 0);
    std::atomic<bool> failed{false};
    RunPieces(pieceCount, [&](std::size_t piece) {
        const std::size_t begin = piece * kPieceSize;
        const std::size_t end = std::min(count, begin + kPieceSize);
        std::uint32_t* out = indices + perElement * begin;
        std::uint32_t* next = out;
        for (std::size_t i = begin; i < end && !failed.load(std::memory_order_relaxed); ++i) {
            const int n = write(i, next);
            if (n < 0) {
                failed.store(true, std::memory_order_relaxed);
                return;
            }
            next += n;
        }
        written[piece] = static_cast<std::size_t>(next - out);
    });
    std::size_t size = 0;
    for (std::size_t piece = 0; piece < pieceCount && !failed.load(); ++piece) {
        const std::uint32_t* from = indices + perElement * piece * kPieceSize;
        if (from != indices + size) {
            std::memmove(indices + size, from, written[piece] * sizeof(std::uint32_t));
        }
        size += written[piece];
    }
    if (!array.Finish(size) || failed.load()) {
        array.Release();
        return false;
    }
    return true;
}

// Whether vertex i of the mesh stands on point i of the cloud for every i:
// then a vertex's position, colour and camera pixel are its point's, and
// edges and triangles can index the cloud's vertex arrays.
bool MeshStandsOnCloud(const TriangleMesh& mesh, const PointCloud& cloud) {
    if (mesh.GetVertexCount() != cloud.GetCount()) {
        return false;
    }
    for (int i = 0; i < mesh.GetVertexCount(); ++i) {
        const MeshVertex* vertex = mesh.GetVertex(i);
        if (vertex == nullptr || vertex->GetIndex() != i ||
            vertex->GetPoint() != cloud.GetPoint(i)) {
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------------------
// Points

void CompilePoints(const ViewState& view, const PointCloud& cloud, ScenePart& part) {
    part.compiled = true;
    part.mode = GL_POINTS;
    part.source = ScenePart::Source::CloudVertices;
    part.useColors = view.m_bColor;
    if (view.m_bColor && cloud.GetCount() > 0) {
        StorePointColor(cloud, view, cloud.GetCount() - 1, part.after.color);
    } else {
        StoreDrawColor(view, part.after.color);
    }
}

// ---------------------------------------------------------------------------
// Edges

// Sends per-point colours as immediate mode would: a vertex without colour
// that follows a coloured one gets the draw colour sent again.
class RecordedColorizer {
  public:
    RecordedColorizer(const ViewState& view, SceneCornerRecorder& recorder)
        : view(view), recorder(recorder) {}

    void Send(const ColorPoint* point) {
        if (point != nullptr) {
            recorder.Color(point->red, point->green, point->blue);
            pointColorSent = true;
        } else if (pointColorSent) {
            const double* c = view.m_drawColor;
            recorder.Color(c[0], c[1], c[2], c[3]);
            pointColorSent = false;
        }
    }

  private:
    const ViewState& view;
    SceneCornerRecorder& recorder;
    bool pointColorSent = false;
};

// Lines go in pairs of vertices: an edge missing an end is left out whole,
// or every later edge would join the wrong ends.
bool HasBothEnds(const MeshEdge& edge) {
    return HasPoint(edge.GetFirstVertex()) && HasPoint(edge.GetSecondVertex());
}

// Whether every index lies inside the vertex arrays; a mesh standing on its
// cloud has a vertex with a point at each such index, and no other.
bool AllInside(const std::int32_t* index, int n, int vertexCount) {
    for (int k = 0; k < n; ++k) {
        if (index[k] < 0 || index[k] >= vertexCount) {
            return false;
        }
    }
    return true;
}

// The ends of the drawn edges of a mesh standing on its cloud, as indices
// into the cloud's arrays; false when the driver lost them. An edge without
// both ends is not drawn. Gives the last end drawn in last (-1 for none).
bool EdgeIndices(const TriangleMesh& mesh, SceneArray<std::uint32_t>& indices, int& last) {
    const int vertexCount = mesh.GetVertexCount();
    last = -1;
    for (int i = mesh.GetEdgeCount() - 1; i >= 0 && last < 0; --i) {
        const MeshEdge& edge = *mesh.GetEdge(i);
        const std::int32_t ends[2] = {edge.GetFirstIndex(), edge.GetSecondIndex()};
        last = AllInside(ends, 2, vertexCount) ? ends[1] : -1;
    }
    return IndexInParallel(
        indices, static_cast<std::size_t>(mesh.GetEdgeCount()), 2,
        [&](std::size_t i, std::uint32_t* out) {
            const MeshEdge& edge = *mesh.GetEdge(static_cast<int>(i));
            const std::int32_t ends[2] = {edge.GetFirstIndex(), edge.GetSecondIndex()};
            if (!AllInside(ends, 2, vertexCount)) {
                return 0;
            }
            out[0] = static_cast<std::uint32_t>(ends[0]);
            out[1] = static_cast<std::uint32_t>(ends[1]);
            return 2;
        });
}

// Each end with its own position and colour, for a mesh that does not stand
// on its cloud.
void RecordEdgeEnds(const ViewState& view, const DocumentData& data, ScenePart& part) {
    const TriangleMesh& mesh = *data.m_pMesh;
    SceneCornerRecorder recorder(view.m_drawColor, view.m_bColor, false, false,
                                 2 * static_cast<std::size_t>(mesh.GetEdgeCount()));
    RecordedColorizer colorizer(view, recorder);
    for (int i = 0; i < mesh.GetEdgeCount(); ++i) {
        const MeshEdge& edge = *mesh.GetEdge(i);
        if (!HasBothEnds(edge)) {
            continue;
        }
        for (const MeshVertex* end : {edge.GetFirstVertex(), edge.GetSecondVertex()}) {
            if (view.m_bColor) {
                colorizer.Send(VertexColor(data.m_pCloud, *end));
            }
            recorder.Vertex(*end->GetPoint());
        }
    }
    recorder.Finish(part);
}

void CompileEdges(const ViewState& view, const DocumentData& data, bool meshOnCloud,
                  ScenePart& part) {
    part.compiled = true;
    part.mode = GL_LINES;
    int last = -1;
    if (!meshOnCloud || !EdgeIndices(*data.m_pMesh, part.indices, last)) {
        RecordEdgeEnds(view, data, part);
        return;
    }
    part.source = ScenePart::Source::CloudIndices;
    part.useColors = view.m_bColor;
    if (view.m_bColor && last >= 0) {
        StorePointColor(*data.m_pCloud, view, last, part.after.color);
    } else {
        StoreDrawColor(view, part.after.color);
    }
}

// ---------------------------------------------------------------------------
// Triangles

// The normal a corner is lit by: with vertex normals its vertex's, and the
// face's for a vertex without one (a mesh whose vertex normals were never
// computed must not crash the view); else the face's, sent before the
// corners.
NormalVector CornerNormal(const ViewState& view, const MeshTriangle& triangle, int k) {
    if (view.m_bVertexNormals) {
        if (const NormalVector* normal = triangle.GetVertex(k)->GetNormal()) {
            return *normal;
        }
    }
    return triangle.ComputeNormal();
}

// The last normal the triangles send, which stays current after them; none
// when they send none.
std::optional<NormalVector> LastNormalSent(const ViewState& view, const TriangleMesh& mesh) {
    for (int i = mesh.GetTriangleCount() - 1; i >= 0; --i) {
        const MeshTriangle& triangle = *mesh.GetTriangle(i);
        if (HasThreeCorners(triangle)) {
            return CornerNormal(view, triangle, 2);
        }
    }
    return std::nullopt;
}

// The normal the first drawn triangle is lit by at its first corner.
std::optional<NormalVector> FirstNormalSent(const ViewState& view, const TriangleMesh& mesh) {
    for (int i = 0; i < mesh.GetTriangleCount(); ++i) {
        const MeshTriangle& triangle = *mesh.GetTriangle(i);
        if (HasThreeCorners(triangle)) {
            return CornerNormal(view, triangle, 0);
        }
    }
    return std::nullopt;
}

bool IsFinite(const NormalVector& n) {
    return std::isfinite(n.GetX()) && std::isfinite(n.GetY()) && std::isfinite(n.GetZ());
}

bool DirectionalLightOn(const ViewState& view) {
    return view.m_bLight0 || view.m_bLight1 || view.m_bLight2 || view.m_bLight3;
}

// Whether the triangles' corners can be the cloud's vertices, each the same
// in every triangle it is a corner of. Textured, the texel replaces the lit
// colour (decal on a texture without alpha), so no normal shows. With vertex
// normals a corner takes its vertex's, when it has one. With face normals it
// takes its triangle's, which changes nothing while no directional light is
// on: the ambient light has no diffuse or specular part, so a finite normal
// is multiplied by zero (a NaN would spread into the colour).
enum class CornerCheck { None, VertexNormals, FiniteFaceNormals, Impossible };

CornerCheck SharedCornerCheck(const ViewState& view) {
    if (view.m_bTexture) {
        return CornerCheck::None;
    }
    if (view.m_bVertexNormals) {
        return CornerCheck::VertexNormals;
    }
    return DirectionalLightOn(view) ? CornerCheck::Impossible : CornerCheck::FiniteFaceNormals;
}

bool CornersAreShared(CornerCheck check, const TriangleMesh& mesh, const MeshTriangle& triangle,
                      const std::int32_t corners[3]) {
    switch (check) {
        case CornerCheck::None:
            return true;
        case CornerCheck::VertexNormals:
            return mesh.GetVertexNormal(corners[0]) != nullptr &&
                   mesh.GetVertexNormal(corners[1]) != nullptr &&
                   mesh.GetVertexNormal(corners[2]) != nullptr;
        case CornerCheck::FiniteFaceNormals:
            return IsFinite(triangle.ComputeNormal());
        case CornerCheck::Impossible:
            break;
    }
    return false;
}

// The corners of the drawn triangles of a mesh standing on its cloud, as
// indices into the cloud's arrays; false when some triangle's corners cannot
// be shared. As with edges: triangles go in threes, so one without all three
// corners is left out whole.
bool TriangleIndices(const ViewState& view, const TriangleMesh& mesh,
                     SceneArray<std::uint32_t>& indices) {
    const CornerCheck check = SharedCornerCheck(view);
    if (check == CornerCheck::Impossible) {
        return false;
    }
    const int vertexCount = mesh.GetVertexCount();
    return IndexInParallel(
        indices, static_cast<std::size_t>(mesh.GetTriangleCount()), 3,
        [&](std::size_t i, std::uint32_t* out) {
            const MeshTriangle& triangle = *mesh.GetTriangle(static_cast<int>(i));
            const std::int32_t corners[3] = {triangle.GetVertexIndex(0), triangle.GetVertexIndex(1),
                                             triangle.GetVertexIndex(2)};
            if (!AllInside(corners, 3, vertexCount)) {
                return 0;
            }
            if (!CornersAreShared(check, mesh, triangle, corners)) {
                return -1;
            }
            for (int k = 0; k < 3; ++k) {
                out[k] = static_cast<std::uint32_t>(corners[k]);
            }
            return 3;
        });
}

// Every corner with its own values, as the immediate calls would have sent
// them: the face normal once per triangle, then per corner its vertex normal,
// its texture coordinate or colour, its position.
void RecordCorners(const ViewState& view, const DocumentData& data, ScenePart& part) {
    const TriangleMesh& mesh = *data.m_pMesh;
    const bool colors = !view.m_bTexture && view.m_bColor;
    SceneCornerRecorder recorder(view.m_drawColor, colors, view.m_bTexture, true,
                                 3 * static_cast<std::size_t>(mesh.GetTriangleCount()));
    RecordedColorizer colorizer(view, recorder);
    for (int i = 0; i < mesh.GetTriangleCount(); ++i) {
        const MeshTriangle& triangle = *mesh.GetTriangle(i);
        if (!HasThreeCorners(triangle)) {
            continue;
        }
        const NormalVector face = triangle.ComputeNormal();
        recorder.Normal(-face.GetX(), -face.GetY(), -face.GetZ());
        for (int k = 0; k < 3; ++k) {
            const MeshVertex& vertex = *triangle.GetVertex(k);
            if (view.m_bVertexNormals) {
                const NormalVector n = CornerNormal(view, triangle, k);
                recorder.Normal(-n.GetX(), -n.GetY(), -n.GetZ());
            }
            if (view.m_bTexture) {
                float texCoord[2];
                StoreTexCoord(texCoord, VertexImagePoint(data.m_pCloud, vertex));
                recorder.TexCoord(texCoord[0], texCoord[1]);
            } else if (view.m_bColor) {
                colorizer.Send(VertexColor(data.m_pCloud, vertex));
            }
            recorder.Vertex(*vertex.GetPoint());
        }
    }
    recorder.Finish(part);
}

// The vertex of the last corner drawn, -1 when no triangle is drawn.
int LastCornerDrawn(const TriangleMesh& mesh) {
    for (int i = mesh.GetTriangleCount() - 1; i >= 0; --i) {
        const MeshTriangle& triangle = *mesh.GetTriangle(i);
        const std::int32_t corners[3] = {triangle.GetVertexIndex(0), triangle.GetVertexIndex(1),
                                         triangle.GetVertexIndex(2)};
        if (AllInside(corners, 3, mesh.GetVertexCount())) {
            return corners[2];
        }
    }
    return -1;
}

// What the shared-corner triangles leave current: the last corner's colour or
// texture coordinate and the last normal sent.
void StoreSharedTrianglesAfter(const ViewState& view, const DocumentData& data, ScenePart& part) {
    CurrentAttributes& after = part.after;
    StoreDrawColor(view, after.color);
    const int last = LastCornerDrawn(*data.m_pMesh);
    if (last < 0) {
        return;
    }
    if (view.m_bTexture) {
        after.hasTexCoord = true;
        StoreTexCoord(after.texCoord, data.m_pCloud->GetImagePoint(last));
    } else if (view.m_bColor) {
        StorePointColor(*data.m_pCloud, view, last, after.color);
    }
    if (const std::optional<NormalVector> normal = LastNormalSent(view, *data.m_pMesh)) {
        after.hasNormal = true;
        StoreNegatedNormal(after.normal, *normal);
    }
    // Without a normal array the triangles are lit by the current normal:
    // the first one's, as it would have been sent, not one left by whatever
    // was drawn before.
    if (const std::optional<NormalVector> normal = FirstNormalSent(view, *data.m_pMesh)) {
        part.hasNormalBefore = true;
        StoreNegatedNormal(part.normalBefore, *normal);
    }
}

// Every corner of the triangles of a mesh standing on its cloud with values
// of its own, filled on several threads: its point's position and colour and
// its triangle's negated face normal, for triangles lit by face normals. False,
// with nothing kept, when some triangle is not drawn: the corners are then
// recorded one call at a time.
bool FillFaceLitCorners(const ViewState& view, const DocumentData& data, ScenePart& part) {
    const TriangleMesh& mesh = *data.m_pMesh;
    const PointCloud& cloud = *data.m_pCloud;
    const std::size_t count = static_cast<std::size_t>(mesh.GetTriangleCount());
    VertexArrays& vertices = part.vertices;
    float* positions = vertices.positions.Allocate(9 * count, BufferTarget::Vertices);
    float* normals = vertices.normals.Allocate(9 * count, BufferTarget::Vertices);
    float* colors =
        view.m_bColor ? vertices.colors.Allocate(12 * count, BufferTarget::Vertices) : nullptr;
    std::atomic<bool> failed{false};
    FillInParallel(count, [&](std::size_t i) {
        const MeshTriangle& triangle = *mesh.GetTriangle(static_cast<int>(i));
        const std::int32_t corners[3] = {triangle.GetVertexIndex(0), triangle.GetVertexIndex(1),
                                         triangle.GetVertexIndex(2)};
        if (!AllInside(corners, 3, mesh.GetVertexCount())) {
            failed.store(true, std::memory_order_relaxed);
            return;
        }
        const Vector3* p[3] = {cloud.GetPoint(corners[0]), cloud.GetPoint(corners[1]),
                               cloud.GetPoint(corners[2])};
        const NormalVector face = MeshTriangle::NormalOf(*p[0], *p[1], *p[2]);
        for (std::size_t k = 0; k < 3; ++k) {
            StoreFloats(positions + 9 * i + 3 * k, p[k]->x, p[k]->y, p[k]->z);
            StoreNegatedNormal(normals + 9 * i + 3 * k, face);
            if (colors != nullptr) {
                StorePointColor(cloud, view, corners[k], colors + 12 * i + 4 * k);
            }
        }
    });
    bool kept = vertices.positions.Finish(9 * count);
    kept = vertices.normals.Finish(9 * count) && kept;
    kept = (colors == nullptr || vertices.colors.Finish(12 * count)) && kept;
    if (failed.load() || !kept) {
        vertices.Release();
        return false;
    }
    part.source = ScenePart::Source::OwnVertices;
    part.useNormals = true;
    part.useColors = colors != nullptr;
    StoreDrawColor(view, part.after.color);
    if (count > 0) {
        const MeshTriangle& last = *mesh.GetTriangle(static_cast<int>(count) - 1);
        if (colors != nullptr) {
            StorePointColor(cloud, view, last.GetVertexIndex(2), part.after.color);
        }
        part.after.hasNormal = true;
        StoreNegatedNormal(part.after.normal, last.ComputeNormal());
    }
    return true;
}

// Mesh triangles draw with texturing on when the texture is shown.
void CompileTriangles(const ViewState& view, const DocumentData& data, bool meshOnCloud,
                      ScenePart& part) {
    part.compiled = true;
    part.mode = GL_TRIANGLES;
    part.textured = view.m_bTexture;
    if (!meshOnCloud) {
        RecordCorners(view, data, part);
        return;
    }
    if (!TriangleIndices(view, *data.m_pMesh, part.indices)) {
        const bool faceLit = !view.m_bTexture && !view.m_bVertexNormals;
        if (!faceLit || !FillFaceLitCorners(view, data, part)) {
            RecordCorners(view, data, part);
        }
        return;
    }
    part.source = ScenePart::Source::CloudIndices;
    part.useTexCoords = view.m_bTexture;
    part.useColors = !view.m_bTexture && view.m_bColor;
    part.useNormals = !view.m_bTexture && view.m_bVertexNormals;
    StoreSharedTrianglesAfter(view, data, part);
}

bool DrawsCloud(const ScenePart& part) {
    return part.compiled && part.source != ScenePart::Source::OwnVertices;
}

// The cloud's arrays that the parts drawing from it take.
void FillCloudVertices(const ViewState& view, const DocumentData& data, SceneGeometry& geometry) {
    const ScenePart* parts[] = {&geometry.points, &geometry.edges, &geometry.triangles};
    bool positions = false;
    bool colors = false;
    bool texCoords = false;
    bool normals = false;
    for (const ScenePart* part : parts) {
        if (DrawsCloud(*part)) {
            positions = true;
            colors = colors || part->useColors;
            texCoords = texCoords || part->useTexCoords;
            normals = normals || part->useNormals;
        }
    }
    if (!positions || data.m_pCloud == nullptr) {
        return;  // no part draws from the cloud, or there is none
    }
    VertexArrays& vertices = geometry.cloudVertices;
    const PointCloud& cloud = *data.m_pCloud;
    FillPositions(vertices.positions, cloud);
    if (colors) {
        FillColors(vertices.colors, cloud, view);
    }
    if (texCoords) {
        FillTexCoords(vertices.texCoords, cloud);
    }
    if (normals) {
        FillVertexNormals(vertices.normals, *data.m_pMesh);
    }
}

}  // namespace

void CompileFirstCloud(const ViewState& view, const DocumentData& data, SceneGeometry& geometry) {
    geometry.ReleaseFirstCloud();
    const PointCloud* cloud = data.m_pCloud;
    const TriangleMesh* mesh = data.m_pMesh;
    const bool meshOnCloud =
        mesh != nullptr && cloud != nullptr && MeshStandsOnCloud(*mesh, *cloud);
    if (view.m_bPoints && cloud != nullptr) {
        CompilePoints(view, *cloud, geometry.points);
    }
    if (view.m_bEdges && mesh != nullptr) {
        CompileEdges(view, data, meshOnCloud, geometry.edges);
    }
    if (view.m_bTriangles && mesh != nullptr) {
        CompileTriangles(view, data, meshOnCloud, geometry.triangles);
    }
    FillCloudVertices(view, data, geometry);
}

void CompileSecondCloud(const ViewState& view, const DocumentData& data, SceneGeometry& geometry) {
    ScenePart& part = geometry.secondCloud;
    part.Release();
    const PointCloud* cloud = data.m_pSecondCloud;
    if (cloud == nullptr) {
        return;
    }
    part.compiled = true;
    part.mode = GL_POINTS;
    StoreDrawColor(view, part.after.color);
    FillPositions(part.vertices.positions, *cloud);
}
