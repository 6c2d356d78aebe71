/*
 * Turns the first cloud's points, edges and triangles into interleaved float vertex buffers and
 * draws them from there. BuildSceneBuffers frees the old buffers, then runs a builder for each
 * shown batch; the builder picks a vertex layout and hands FillBatch a callback that describes one
 * element. FillBatch runs that callback twice over the elements, first to count those that can be
 * drawn and then to write them. The worker threads touch only memory, while the GL calls stay on
 * the calling thread. DrawSceneBuffers later needs nothing but the SceneBatch records, whose flags
 * tell it how the floats are laid out.
 */
#include "render/SceneBuffers.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "document/DocumentData.h"
#include "geometry/NormalVector.h"
#include "geometry/ParallelWork.h"
#include "render/SceneTexture.h"
#include "render/ViewState.h"

namespace {

// Elements one thread turns into vertices at a time.
constexpr std::size_t kElementRange = std::size_t{1} << 14;

// What one vertex carries, as floats: GL turns the doubles of glVertex3d,
// glNormal3d, glTexCoord2d and glColor3d/4d into exactly these.
struct VertexLayout {
    bool normal = false;
    bool texCoord = false;
    bool color = false;

    // Floats per vertex, position included. A triangle corner with normal and colour takes 3 + 3 +
    // 4 = 10, so its stride is 40 bytes.
    int Floats() const { return 3 + (normal ? 3 : 0) + (texCoord ? 2 : 0) + (color ? 4 : 0); }
};

// One vertex's attributes before they are packed.
struct VertexValues {
    // Borrowed from the cloud or mesh; it must be set before Pack, which reads through it
    // unchecked.
    const Vector3* position = nullptr;
    double normal[3] = {0.0, 0.0, 0.0};
    double texCoord[2] = {0.0, 0.0};
    double color[4] = {1.0, 1.0, 1.0, 1.0};
};

// Writes one vertex at out and returns the place for the next. The order position, normal, texture
// coordinate, colour is a contract with DrawBatch, which works out its array offsets in the same
// order.
float* Pack(float* out, const VertexLayout& layout, const VertexValues& v) {
    *out++ = static_cast<float>(v.position->x);
    *out++ = static_cast<float>(v.position->y);
    *out++ = static_cast<float>(v.position->z);
    if (layout.normal) {
        for (double n : v.normal) {
            *out++ = static_cast<float>(n);
        }
    }
    if (layout.texCoord) {
        for (double t : v.texCoord) {
            *out++ = static_cast<float>(t);
        }
    }
    if (layout.color) {
        for (double c : v.color) {
            *out++ = static_cast<float>(c);
        }
    }
    return out;
}

// Compares addresses, not coordinates: a vertex at the same place as its cloud point but holding
// another point object does not count. Colour and image pixel are looked up by index, so they
// belong to the vertex only when this holds.
bool StandsOnItsCloudPoint(const PointCloud* cloud, const MeshVertex& vertex) {
    return cloud != nullptr && cloud->GetPoint(vertex.GetIndex()) == vertex.GetPoint();
}

// The colour a vertex is drawn in with per-point colours on: its point's, or
// the draw colour for a point without one.
void SetPointColor(const ColorPoint* point, const ViewState& view, double color[4]) {
    if (point != nullptr) {
        color[0] = point->red;
        color[1] = point->green;
        color[2] = point->blue;
        color[3] = 1.0;
    } else {
        std::memcpy(color, view.m_drawColor, 4 * sizeof(double));
    }
}

// A vertex that does not stand on its cloud point, or any vertex when there is no cloud, takes the
// draw colour.
void SetVertexColor(const PointCloud* cloud, const MeshVertex& vertex, const ViewState& view,
                    double color[4]) {
    SetPointColor(
        StandsOnItsCloudPoint(cloud, vertex) ? cloud->GetColorPoint(vertex.GetIndex()) : nullptr,
        view, color);
}

bool HasPoint(const MeshVertex* vertex) {
    return vertex != nullptr && vertex->GetPoint() != nullptr;
}

// Owns the write access to one new buffer, not the buffer itself: the name goes to the caller and
// outlives the writer. The buffer stays bound to GL_ARRAY_BUFFER from constructor to destructor,
// so nothing in between may bind another one there. The pointer from Data is good only while the
// writer lives.
class BufferWriter {
  public:
    // Makes the buffer and maps it for writing; falls back to memory of our
    // own, handed over with glBufferSubData, when it cannot be mapped.
    BufferWriter(unsigned int& buffer, std::size_t bytes) : bytes(bytes) {
        glGenBuffers(1, &buffer);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), nullptr, GL_STATIC_DRAW);
        mapped =
            bytes > 0 ? static_cast<float*>(glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY)) : nullptr;
        if (mapped == nullptr) {
            own.resize(bytes / sizeof(float));
        }
    }
    ~BufferWriter() {
        if (mapped != nullptr) {
            glUnmapBuffer(GL_ARRAY_BUFFER);
        } else if (bytes > 0) {
            // The fallback memory reaches the buffer only here, so all writing must be finished
            // before the writer goes out of scope.
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), own.data());
        }
        // With a buffer left bound, later array pointers would be read as offsets into it instead
        // of client addresses.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
    }
    // A copy would unmap or upload the same buffer a second time when destroyed.
    BufferWriter(const BufferWriter&) = delete;
    BufferWriter& operator=(const BufferWriter&) = delete;

    float* Data() { return mapped != nullptr ? mapped : own.data(); }

  private:
    std::size_t bytes;
    float* mapped = nullptr;
    std::vector<float> own;
};

// Counts the vertices of each range of elements, then writes them: each
// range at the place the single loop over all elements would have reached.
template <class ElementVertices>
void FillBatch(SceneBatch& batch, const VertexLayout& layout, std::size_t elementCount,
               int perElement, ElementVertices elementVertices) {
    // Rounds up so that a partly filled last range counts: 20000 elements give (20000 + 16383) /
    // 16384 = 2 ranges, the second with 3616 elements. No elements give no ranges.
    const std::size_t ranges = (elementCount + kElementRange - 1) / kElementRange;
    std::vector<std::size_t> starts(ranges + 1, 0);
    // Counting pass: the null output tells the callback to decide only whether the element is
    // drawn. Each range stores into its own slot, so the threads need no lock.
    RunPieces(ranges, [&](std::size_t r) {
        std::size_t count = 0;
        const std::size_t end = std::min(elementCount, (r + 1) * kElementRange);
        for (std::size_t e = r * kElementRange; e < end; ++e) {
            count += elementVertices(e, nullptr) > 0 ? 1 : 0;
        }
        starts[r + 1] = count;
    });
    // Running sum that turns counts into starting places. If the two ranges of 20000 elements keep
    // 16384 and 3000, starts becomes 0, 16384, 19384, and its last entry is the total kept.
    for (std::size_t r = 0; r < ranges; ++r) {
        starts[r + 1] += starts[r];
    }
    const std::size_t kept = starts[ranges];
    const int floats = layout.Floats();
    batch.vertexCount = static_cast<int>(kept * static_cast<std::size_t>(perElement));
    batch.hasNormal = layout.normal;
    batch.hasTexCoord = layout.texCoord;
    batch.hasColor = layout.color;
    // Without drawable elements no buffer is made: the name stays 0 and the vertex count 0.
    if (kept == 0) {
        return;
    }
    const std::size_t elementFloats = static_cast<std::size_t>(floats * perElement);
    // Declared outside the parallel pass so that its destructor hands the data over only after the
    // ranges are written.
    BufferWriter writer(batch.buffer, kept * elementFloats * sizeof(float));
    float* data = writer.Data();
    RunPieces(ranges, [&](std::size_t r) {
        // Ranges write to separate stretches of the buffer. With 10 floats a corner an element
        // takes 30, so a second range behind 16384 kept triangles starts at float 491520.
        float* out = data + starts[r] * elementFloats;
        const std::size_t end = std::min(elementCount, (r + 1) * kElementRange);
        // Reused from element to element, so a callback must set every attribute its layout packs,
        // or the previous element's values would go out again.
        VertexValues values[3];
        for (std::size_t e = r * kElementRange; e < end; ++e) {
            // The callback must decide here just as it did while counting; a different answer
            // would shift this range into its neighbour's place or leave a gap. It also runs on
            // several threads at once, so it may only read shared data.
            if (elementVertices(e, values) > 0) {
                for (int k = 0; k < perElement; ++k) {
                    out = Pack(out, layout, values[k]);
                }
            }
        }
    });
    // The last vertex's attributes, as GL leaves them current after drawing.
    const float* last = data + (kept * elementFloats) - floats;
    const float* attribute = last + 3;
    if (layout.normal) {
        std::memcpy(batch.lastNormal, attribute, sizeof batch.lastNormal);
        attribute += 3;
    }
    if (layout.texCoord) {
        std::memcpy(batch.lastTexCoord, attribute, sizeof batch.lastTexCoord);
        attribute += 2;
    }
    if (layout.color) {
        std::memcpy(batch.lastColor, attribute, sizeof batch.lastColor);
    }
}

// Resets the record and notes the draw colour of this rebuild. The old buffer name is overwritten,
// not deleted, so the buffers must have been released before.
void StartBatch(SceneBatch& batch, const ViewState& view, unsigned int mode) {
    batch = SceneBatch();
    batch.mode = mode;
    std::memcpy(batch.startColor, view.m_drawColor, sizeof batch.startColor);
}

void BuildPoints(SceneBatch& batch, const ViewState& view, const PointCloud& cloud) {
    StartBatch(batch, view, GL_POINTS);
    VertexLayout layout;
    layout.color = view.m_bColor;
    FillBatch(batch, layout, static_cast<std::size_t>(cloud.GetCount()), 1,
              [&](std::size_t i, VertexValues* out) {
                  if (out != nullptr) {
                      out->position = cloud.GetPoint(static_cast<int>(i));
                      if (layout.color) {
                          SetPointColor(cloud.GetColorPoint(static_cast<int>(i)), view, out->color);
                      }
                  }
                  // Points are never left out, so the batch has as many vertices as the cloud has
                  // points.
                  return 1;
              });
}

// Lines go in pairs of vertices: an edge missing an end is left out whole.
void BuildEdges(SceneBatch& batch, const ViewState& view, const TriangleMesh& mesh,
                const PointCloud* cloud) {
    StartBatch(batch, view, GL_LINES);
    VertexLayout layout;
    layout.color = view.m_bColor;
    FillBatch(batch, layout, static_cast<std::size_t>(mesh.GetEdgeCount()), 2,
              [&](std::size_t i, VertexValues* out) {
                  const MeshEdge* edge = mesh.GetEdge(static_cast<int>(i));
                  const MeshVertex* ends[2] = {edge->GetFirstVertex(), edge->GetSecondVertex()};
                  // Tested before out is looked at, so that both passes leave out the same edges.
                  if (!HasPoint(ends[0]) || !HasPoint(ends[1])) {
                      return 0;
                  }
                  // The null test skips the loop in the counting pass, where only the return value
                  // matters.
                  for (int k = 0; out != nullptr && k < 2; ++k) {
                      out[k].position = ends[k]->GetPoint();
                      if (layout.color) {
                          SetVertexColor(cloud, *ends[k], view, out[k].color);
                      }
                  }
                  return 2;
              });
}

// A face normal of (0, 0, 1) is sent pointing along -z; vertex normals go through here as well, so
// both kinds face the same way.
void SetNegated(const NormalVector& n, double out[3]) {
    out[0] = -n.GetX();
    out[1] = -n.GetY();
    out[2] = -n.GetZ();
}

// Triangles go in threes: one with a missing corner is left out whole. Each
// corner carries the negated face normal (or vertex normal), and a texture
// coordinate or a colour.
void BuildTriangles(SceneBatch& batch, const ViewState& view, const TriangleMesh& mesh,
                    const PointCloud* cloud) {
    StartBatch(batch, view, GL_TRIANGLES);
    batch.textured = view.m_bTexture;
    VertexLayout layout;
    layout.normal = true;
    layout.texCoord = view.m_bTexture;
    // The texture wins over per-point colours: with both flags set a corner carries 3 + 3 + 2 = 8
    // floats and no colour.
    layout.color = !view.m_bTexture && view.m_bColor;
    FillBatch(batch, layout, static_cast<std::size_t>(mesh.GetTriangleCount()), 3,
              [&](std::size_t i, VertexValues* out) {
                  const MeshTriangle* triangle = mesh.GetTriangle(static_cast<int>(i));
                  const MeshVertex* corners[3] = {triangle->GetVertex(0), triangle->GetVertex(1),
                                                  triangle->GetVertex(2)};
                  if (!HasPoint(corners[0]) || !HasPoint(corners[1]) || !HasPoint(corners[2])) {
                      return 0;
                  }
                  for (int k = 0; out != nullptr && k < 3; ++k) {
                      const MeshVertex& vertex = *corners[k];
                      VertexValues& v = out[k];
                      v.position = vertex.GetPoint();
                      // The face normal is the default, so a vertex without a normal of its own is
                      // still lit when vertex normals are on.
                      const NormalVector* normal = triangle->GetNormal();
                      if (view.m_bVertexNormals && vertex.GetNormal() != nullptr) {
                          normal = vertex.GetNormal();
                      }
                      SetNegated(*normal, v.normal);
                      if (layout.texCoord) {
                          // A corner without a camera pixel still gets a coordinate, the fixed
                          // kNoPixelTexCoord, because each vertex in the buffer must have the same
                          // size.
                          const ImagePoint* image = StandsOnItsCloudPoint(cloud, vertex)
                                                        ? cloud->GetImagePoint(vertex.GetIndex())
                                                        : nullptr;
                          v.texCoord[0] = image != nullptr ? image->imageColumn * kPixelToTexCoord
                                                           : kNoPixelTexCoord;
                          v.texCoord[1] = image != nullptr ? image->imageRow * kPixelToTexCoord
                                                           : kNoPixelTexCoord;
                      }
                      if (layout.color) {
                          SetVertexColor(cloud, vertex, view, v.color);
                      }
                  }
                  return 3;
              });
}

// The record is cleared whether or not the context knew the name, so a second call finds 0 and
// does nothing.
void DeleteBuffer(SceneBatch& batch) {
    if (batch.buffer != 0 && glIsBuffer(batch.buffer) == GL_TRUE) {
        const GLuint name = batch.buffer;
        glDeleteBuffers(1, &name);
    }
    batch = SceneBatch();
}

void DrawBatch(const SceneBatch& batch) {
    if (batch.buffer == 0 && batch.mode == 0) {
        return;
    }
    // Sent even when the batch has a colour array; without one, this is the colour its vertices
    // are drawn in.
    glColor4d(batch.startColor[0], batch.startColor[1], batch.startColor[2], batch.startColor[3]);
    if (batch.textured) {
        glEnable(GL_TEXTURE_2D);
    }
    // An edge or triangle batch that kept no element skips the drawing but has still sent its
    // start colour.
    if (batch.buffer != 0 && batch.vertexCount > 0) {
        VertexLayout layout;
        layout.normal = batch.hasNormal;
        layout.texCoord = batch.hasTexCoord;
        layout.color = batch.hasColor;
        const GLsizei stride = static_cast<GLsizei>(layout.Floats() * sizeof(float));
        glBindBuffer(GL_ARRAY_BUFFER, batch.buffer);
        std::size_t offset = 0;
        // Gives the byte offset of the next attribute and moves past it, so the calls below must
        // stay in Pack's order. For normal and texture coordinate the offsets are 0, 12 and 24 in
        // a stride of 32 bytes.
        const auto at = [&offset](int floats) {
            const void* pointer = reinterpret_cast<const void*>(offset * sizeof(float));
            offset += static_cast<std::size_t>(floats);
            return pointer;
        };
        glEnableClientState(GL_VERTEX_ARRAY);
        // The pointer calls take the buffer bound at that moment, which is why the binding comes
        // first and the pointers are offsets.
        glVertexPointer(3, GL_FLOAT, stride, at(3));
        if (layout.normal) {
            glEnableClientState(GL_NORMAL_ARRAY);
            glNormalPointer(GL_FLOAT, stride, at(3));
        }
        if (layout.texCoord) {
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            glTexCoordPointer(2, GL_FLOAT, stride, at(2));
        }
        if (layout.color) {
            glEnableClientState(GL_COLOR_ARRAY);
            glColorPointer(4, GL_FLOAT, stride, at(4));
        }
        glDrawArrays(batch.mode, 0, batch.vertexCount);
        // Disabling an array that was not enabled does no harm, so all four are switched off
        // without asking the layout.
        glDisableClientState(GL_VERTEX_ARRAY);
        glDisableClientState(GL_NORMAL_ARRAY);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        glDisableClientState(GL_COLOR_ARRAY);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // GL leaves the current values undefined after an array draw; the
        // display list left those of its last vertex, and so does this.
        if (layout.normal) {
            glNormal3fv(batch.lastNormal);
        }
        if (layout.texCoord) {
            glTexCoord2fv(batch.lastTexCoord);
        }
        if (layout.color) {
            glColor4fv(batch.lastColor);
        }
    }
    if (batch.textured) {
        glDisable(GL_TEXTURE_2D);
    }
}

}  // namespace

namespace {
// One switch for the whole program, read only by SceneBuffersAvailable; building and drawing do
// not look at it.
bool buffersWanted = true;
}  // namespace

void UseSceneBuffers(bool use) {
    buffersWanted = use;
}

// Needs a current context, since the answer comes from its version string. The parts are compared
// as numbers: 1.4 fails, 1.5 and 2.0 pass, and a missing or unreadable string counts as no.
bool SceneBuffersAvailable() {
    if (!buffersWanted) {
        return false;
    }
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    int major = 0;
    int minor = 0;
    if (version == nullptr || std::sscanf(version, "%d.%d", &major, &minor) != 2) {
        return false;
    }
    return major > 1 || (major == 1 && minor >= 5);
}

// The release comes first because the builders overwrite the buffer names, and because a batch now
// switched off must not keep its old contents. Callers should have asked SceneBuffersAvailable
// before, as no check is made here.
void BuildSceneBuffers(ViewState& view, const DocumentData& data) {
    SceneBatches& batches = view.m_firstCloudBatches;
    ReleaseSceneBuffers(batches);
    if (view.m_bPoints && data.m_pCloud != nullptr) {
        BuildPoints(batches.points, view, *data.m_pCloud);
    }
    // Only the mesh is required: with a null cloud the edges and triangles are still built, in the
    // draw colour or with the no-pixel texture coordinate.
    if (view.m_bEdges && data.m_pMesh != nullptr) {
        BuildEdges(batches.edges, view, *data.m_pMesh, data.m_pCloud);
    }
    if (view.m_bTriangles && data.m_pMesh != nullptr) {
        BuildTriangles(batches.triangles, view, *data.m_pMesh, data.m_pCloud);
    }
}

// The order counts beyond what covers what: the attributes one batch leaves current are what the
// next starts from, apart from the colour, which each drawn batch sends anew.
void DrawSceneBuffers(const SceneBatches& batches) {
    DrawBatch(batches.points);
    DrawBatch(batches.edges);
    DrawBatch(batches.triangles);
}

// Must run with the context that made the buffers current, since names mean nothing in another one
// that does not share them.
void ReleaseSceneBuffers(SceneBatches& batches) {
    DeleteBuffer(batches.points);
    DeleteBuffer(batches.edges);
    DeleteBuffer(batches.triangles);
}
