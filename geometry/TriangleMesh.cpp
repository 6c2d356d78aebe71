/*
 * Builds a mesh from elements that hold vertex indices and reach their mesh through the arena they
 * lie in. Adding elements appends to the arenas and drops the cached adjacency, which the next
 * neighbour query rebuilds for all vertices. Bulk adds settle the checks, counts and indices on
 * one thread, then construct the elements in parallel. Face normals come from the points and are
 * kept once one is asked for by pointer; vertex normals are sums of face normals, stored in slots
 * beside the vertices and valid only where the vertex's flag says so.
 */
#include "geometry/TriangleMesh.h"

#include <algorithm>
#include <climits>
#include <new>
#include <vector>

#include "geometry/ParallelWork.h"
#include "geometry/PointCloud.h"
#include "geometry/Vector3.h"

// With 8-byte pointers the point takes 8 bytes and the index 4, which leaves 4 for the flag and
// padding. A virtual function or another field in an element would break these sizes.
static_assert(sizeof(MeshVertex) == 16, "a vertex is its point, its index and a flag");
static_assert(sizeof(MeshEdge) == 8, "an edge is two indices");
static_assert(sizeof(MeshTriangle) == 12, "a triangle is three indices");

namespace {

// Items of a bulk step that one thread takes at a time.
constexpr std::size_t kBulkRange = std::size_t{1} << 14;

bool IsVertexIndex(std::int32_t index, int vertexCount) {
    return index >= 0 && index < vertexCount;
}

// How many of count more elements a list of size held may take: its indices
// are ints.
std::size_t RoomFor(std::size_t held, std::size_t count) {
    // A list already at INT_MAX gives 0 instead of wrapping the unsigned subtraction. With INT_MAX
    // - 5 held, a request for 8 gives 5, and the resulting count still fits an int.
    const std::size_t room = held < std::size_t{INT_MAX} ? std::size_t{INT_MAX} - held : 0;
    return count < room ? count : room;
}

}  // namespace

// ---- the elements: each finds its mesh through the arena that holds it

MeshTopology* MeshTopology::OwnerOf(const MeshVertex* vertex) {
    // The arena hands back the pointer the MeshTopology constructor gave it, so the cast must go
    // to MeshTopology first and to TriangleMesh from there. The lookup works from the element's
    // address: a copy held outside the arena has no mesh to find.
    return static_cast<MeshTopology*>(const_cast<void*>(ElementArena<MeshVertex>::OwnerOf(vertex)));
}

MeshTopology* MeshTopology::OwnerOf(const MeshEdge* edge) {
    return static_cast<MeshTopology*>(const_cast<void*>(ElementArena<MeshEdge>::OwnerOf(edge)));
}

MeshTopology* MeshTopology::OwnerOf(const MeshTriangle* triangle) {
    return static_cast<MeshTopology*>(
        const_cast<void*>(ElementArena<MeshTriangle>::OwnerOf(triangle)));
}

MeshVertex* MeshEdge::GetFirstVertex() const {
    return MeshTopology::OwnerOf(this)->GetVertex(first);
}

MeshVertex* MeshEdge::GetSecondVertex() const {
    return MeshTopology::OwnerOf(this)->GetVertex(second);
}

MeshVertex* TopologyTriangle::GetVertex(int i) const {
    if (i < 0 || i > 2) {
        return nullptr;
    }
    // The cast holds because triangles are constructed as MeshTriangle in the arena; a bare
    // TopologyTriangle must not call this.
    return MeshTopology::OwnerOf(static_cast<const MeshTriangle*>(this))->GetVertex(corners[i]);
}

int TopologyVertex::GetEdgeCount() const {
    const auto* vertex = static_cast<const MeshVertex*>(this);
    // The first query after the mesh has grown pays for the spans of all vertices; later ones take
    // the lock and subtract two starts.
    return MeshTopology::OwnerOf(vertex)->GetIncidentEdges(index).count;
}

MeshEdge* TopologyVertex::GetEdge(int i) const {
    const auto* vertex = static_cast<const MeshVertex*>(this);
    const MeshTopology* mesh = MeshTopology::OwnerOf(vertex);
    const MeshTopology::IndexSpan span = mesh->GetIncidentEdges(index);
    // The span lists edge indices, not pointers, so the entry is looked up in the mesh. The range
    // test comes first, so an empty span is not read.
    return i >= 0 && i < span.count ? mesh->GetEdge(span.first[i]) : nullptr;
}

int TopologyVertex::GetTriangleCount() const {
    const auto* vertex = static_cast<const MeshVertex*>(this);
    return MeshTopology::OwnerOf(vertex)->GetIncidentTriangles(index).count;
}

MeshTriangle* TopologyVertex::GetTriangle(int i) const {
    const auto* vertex = static_cast<const MeshVertex*>(this);
    const MeshTopology* mesh = MeshTopology::OwnerOf(vertex);
    const MeshTopology::IndexSpan span = mesh->GetIncidentTriangles(index);
    return i >= 0 && i < span.count ? mesh->GetTriangle(span.first[i]) : nullptr;
}

// The by-value, kept and summed normals all pass through here, so they agree to the last bit for
// the same three points.
NormalVector MeshTriangle::NormalOf(const Vector3& pa, const Vector3& pb, const Vector3& pc) {
    NormalVector normal(pa, pb, pc);
    normal.Normalize();
    return normal;
}

// Worked out from the points at each call, so it follows a point that has moved, while the copy
// behind GetNormal stays as it was when made.
NormalVector MeshTriangle::ComputeNormal() const {
    const MeshTopology* mesh = MeshTopology::OwnerOf(this);
    return NormalOf(*mesh->GetVertex(GetVertexIndex(0))->GetPoint(),
                    *mesh->GetVertex(GetVertexIndex(1))->GetPoint(),
                    *mesh->GetVertex(GetVertexIndex(2))->GetPoint());
}

const NormalVector* MeshTriangle::GetNormal() const {
    const auto* mesh = static_cast<const TriangleMesh*>(MeshTopology::OwnerOf(this));
    // A triangle does not store its own index; its position in the arena supplies it.
    return mesh->GetFaceNormal(static_cast<int>(ElementArena<MeshTriangle>::IndexOf(this)));
}

const NormalVector* MeshVertex::GetNormal() const {
    if (!hasNormal) {
        return nullptr;
    }
    return static_cast<const TriangleMesh*>(MeshTopology::OwnerOf(this))
        ->GetVertexNormal(GetIndex());
}

void MeshVertex::ComputeNormal() {
    const int triangleCount = GetTriangleCount();
    // No triangle means no direction to sum, so the vertex stays unflagged and GetNormal keeps
    // giving null.
    if (triangleCount == 0) {
        return;
    }
    // Face normals are unit vectors, so the plain sum weighs every listing alike
    // (not by area); a triangle listed twice counts twice.
    double sumX = 0.0;
    double sumY = 0.0;
    double sumZ = 0.0;
    for (int i = 0; i < triangleCount; ++i) {
        const NormalVector face = GetTriangle(i)->ComputeNormal();
        sumX += face.GetX();
        sumY += face.GetY();
        sumZ += face.GetZ();
    }
    auto* mesh = static_cast<TriangleMesh*>(MeshTopology::OwnerOf(this));
    // The slot must exist before SetVertexNormal indexes it. This may grow the list shared by all
    // vertices and takes no lock, so two threads must not compute vertex normals this way at once.
    mesh->ExtendNormalSlots();
    mesh->SetVertexNormal(GetIndex(), sumX, sumY, sumZ);
}

// ---- adjacency: compact index spans, counted once for all vertices

struct MeshTopology::Adjacency {
    // The entries of vertex v run from start[v] up to, but not including, start[v + 1]; the extra
    // last start closes the final span. Starts are size_t because a list holds two or three
    // entries per element and can pass the range of an int.
    std::vector<std::size_t> edgeStart;
    std::vector<std::int32_t> edgeList;
    std::vector<std::size_t> triangleStart;
    std::vector<std::int32_t> triangleList;
};

MeshTopology::MeshTopology() : vertices(this), edges(this), triangles(this) {}

MeshTopology::~MeshTopology() = default;

// Frees the lists that earlier IndexSpans point into, so no span may be held across an add. It
// takes no lock, so adding must not overlap with neighbour queries.
void MeshTopology::ForgetAdjacency() {
    adjacency.reset();
}

namespace {

// Counts the incidences per vertex, turns the counts into starts, then places
// each element's index at each of its ends in element order: a vertex's span
// lists its elements in the order they were added.
template <class Element, class CornerOf>
void BuildSpans(std::size_t vertexCount, std::size_t elementCount, int arity,
                const ElementArena<Element>& elements, CornerOf cornerOf,
                std::vector<std::size_t>& start, std::vector<std::int32_t>& list) {
    // Counts go one place up, so that the running sum turns them into starts. For 3 vertices and
    // edges (0,1) and (1,1) the counts are 0,1,3,0 and the starts 0,1,4,4; the list becomes
    // 0,0,1,1, so vertex 1 has edges 0,1,1 and vertex 2 has none.
    start.assign(vertexCount + 1, 0);
    for (std::size_t e = 0; e < elementCount; ++e) {
        for (int k = 0; k < arity; ++k) {
            // The index is used unchecked here: the add calls have already refused or dropped
            // entries out of range.
            ++start[static_cast<std::size_t>(cornerOf(elements[e], k)) + 1];
        }
    }
    for (std::size_t v = 0; v < vertexCount; ++v) {
        start[v + 1] += start[v];
    }
    list.resize(start[vertexCount]);
    // A moving copy of the starts, as the originals must survive the placing. The last start is
    // left out because no vertex places there.
    std::vector<std::size_t> fill(start.begin(), start.end() - 1);
    for (std::size_t e = 0; e < elementCount; ++e) {
        for (int k = 0; k < arity; ++k) {
            list[fill[static_cast<std::size_t>(cornerOf(elements[e], k))]++] =
                static_cast<std::int32_t>(e);
        }
    }
}

}  // namespace

const MeshTopology::Adjacency& MeshTopology::GetAdjacency() const {
    // Held through the whole build, so threads that ask at the same time wait for one result
    // instead of each building their own. The returned reference outlives the lock and holds until
    // the next add.
    const std::lock_guard<std::mutex> lock(adjacencyMutex);
    if (!adjacency) {
        auto built = std::make_unique<Adjacency>();
        BuildSpans(
            vertices.GetCount(), edges.GetCount(), 2, edges,
            [](const MeshEdge& e, int k) {
                return k == 0 ? e.GetFirstIndex() : e.GetSecondIndex();
            },
            built->edgeStart, built->edgeList);
        BuildSpans(
            vertices.GetCount(), triangles.GetCount(), 3, triangles,
            [](const MeshTriangle& t, int k) { return t.GetVertexIndex(k); }, built->triangleStart,
            built->triangleList);
        // Stored only when both span sets are complete: if an allocation throws, the cache stays
        // empty and the next query starts again.
        adjacency = std::move(built);
    }
    return *adjacency;
}

MeshTopology::IndexSpan MeshTopology::GetIncidentEdges(int vertex) const {
    // Checked ahead of GetAdjacency, so a bad index neither triggers a build nor reads past the
    // starts.
    if (!IsIn(vertex, vertices)) {
        return {};
    }
    const Adjacency& a = GetAdjacency();
    const auto v = static_cast<std::size_t>(vertex);
    return {a.edgeList.data() + a.edgeStart[v],
            static_cast<int>(a.edgeStart[v + 1] - a.edgeStart[v])};
}

MeshTopology::IndexSpan MeshTopology::GetIncidentTriangles(int vertex) const {
    if (!IsIn(vertex, vertices)) {
        return {};
    }
    const Adjacency& a = GetAdjacency();
    const auto v = static_cast<std::size_t>(vertex);
    return {a.triangleList.data() + a.triangleStart[v],
            static_cast<int>(a.triangleStart[v + 1] - a.triangleStart[v])};
}

// ---- building

TriangleMesh::TriangleMesh() : vertexNormals(this), faceNormals(this) {}

int TriangleMesh::AddVertex(Vector3* point) {
    // A vertex without a point would crash the first triangle over it.
    if (point == nullptr || RoomFor(vertices.GetCount(), 1) == 0) {
        return -1;
    }
    // Read before the append: the old count is the new vertex's position.
    const int index = GetVertexCount();
    vertices.Emplace(point, index);
    // Needed even though the vertex has no neighbours yet: the old starts have no entry for it,
    // and a query would read past their end.
    ForgetAdjacency();
    return index;
}

void TriangleMesh::AddVertices(const PointCloud& cloud) {
    const std::size_t count =
        RoomFor(vertices.GetCount(), static_cast<std::size_t>(cloud.GetCount()));
    // All the slots are taken on this thread; the workers then construct into separate ones, so
    // the order does not depend on their timing.
    const std::size_t first = vertices.Extend(count);
    ParallelFor(count, kBulkRange, [&](std::size_t begin, std::size_t end) {
        for (std::size_t i = begin; i < end; ++i) {
            // The cloud index and the vertex index differ when the mesh already holds vertices:
            // with 10 present, point 0 gets vertex 10.
            new (vertices.At(first + i)) MeshVertex(cloud.GetPoint(static_cast<int>(i)),
                                                    static_cast<std::int32_t>(first + i));
        }
    });
    ForgetAdjacency();
}

bool TriangleMesh::AddEdge(int a, int b) {
    const int count = GetVertexCount();
    // All tests come before the append, so a refusal changes nothing. Equal ends and repeated
    // edges are accepted; the vertices must have been added beforehand.
    if (!IsVertexIndex(a, count) || !IsVertexIndex(b, count) || RoomFor(edges.GetCount(), 1) == 0) {
        return false;
    }
    edges.Emplace(a, b);
    ForgetAdjacency();
    return true;
}

bool TriangleMesh::AddTriangle(int a, int b, int c) {
    const int count = GetVertexCount();
    // A corner may repeat: only the range of the indices is tested, not whether the triangle has
    // an area.
    if (!IsVertexIndex(a, count) || !IsVertexIndex(b, count) || !IsVertexIndex(c, count) ||
        RoomFor(triangles.GetCount(), 1) == 0) {
        return false;
    }
    triangles.Emplace(a, b, c);
    ForgetAdjacency();
    return true;
}

std::size_t TriangleMesh::AddEdges(const std::int32_t* ends, std::size_t count) {
    return AddIndexed(2, {{ends, count}});
}

std::size_t TriangleMesh::AddTriangles(const std::int32_t* corners, std::size_t count) {
    return AddIndexed(3, {{corners, count}});
}

std::size_t TriangleMesh::AddEdges(const IndexRuns& runs) {
    std::vector<IndexRun> spans;
    for (const std::vector<std::int32_t>& run : runs) {
        // The span borrows the run's memory. A run of 5 indices gives 2 pairs; the odd one is
        // ignored and not joined to the next run.
        spans.push_back({run.data(), run.size() / 2});
    }
    return AddIndexed(2, std::move(spans));
}

std::size_t TriangleMesh::AddTriangles(const IndexRuns& runs) {
    std::vector<IndexRun> spans;
    for (const std::vector<std::int32_t>& run : runs) {
        // A run of 7 indices gives 2 triangles, and the seventh is dropped in the same way.
        spans.push_back({run.data(), run.size() / 3});
    }
    return AddIndexed(3, std::move(spans));
}

// Entries out of range are dropped first, so that the kept ones can be made
// on several threads, each at the index the single calls would have given it.
std::size_t TriangleMesh::AddIndexed(int arity, std::vector<IndexRun> runs) {
    const int vertexCount = GetVertexCount();
    const auto valid = [&](const std::int32_t* entry) {
        for (int k = 0; k < arity; ++k) {
            if (!IsVertexIndex(entry[k], vertexCount)) {
                return false;
            }
        }
        return true;
    };
    // Runs with an entry out of range are copied without it (rare: the file
    // readers check the indices themselves).
    std::vector<std::vector<std::int32_t>> kept(runs.size());
    // A run with no bad entry is used where it lies, without a copy.
    for (std::size_t r = 0; r < runs.size(); ++r) {
        const IndexRun run = runs[r];
        for (std::size_t i = 0; i < run.count; ++i) {
            if (valid(run.indices + i * arity)) {
                continue;
            }
            // Everything before the first bad entry i is known to be good and is copied in one go;
            // the inner loop then filters the rest. For good, bad, good the copy holds entries 0
            // and 2.
            kept[r].assign(run.indices, run.indices + i * arity);
            for (std::size_t j = i + 1; j < run.count; ++j) {
                if (valid(run.indices + j * arity)) {
                    kept[r].insert(kept[r].end(), run.indices + j * arity,
                                   run.indices + (j + 1) * arity);
                }
            }
            // The run now points into kept, which therefore has to live until the elements are
            // made. The break follows because the inner loop has already been through the
            // remaining entries.
            runs[r] = {kept[r].data(), kept[r].size() / static_cast<std::size_t>(arity)};
            break;
        }
    }
    const std::size_t held = arity == 2 ? edges.GetCount() : triangles.GetCount();
    std::vector<std::size_t> starts;
    std::size_t total = 0;
    for (IndexRun& run : runs) {
        // Each run is cut to the room left after those before it, so the total stays within an
        // int's range. Runs of 3, 0 and 5 entries get starts 0, 3 and 3, and a total of 8.
        run.count = RoomFor(held + total, run.count);
        starts.push_back(total);
        total += run.count;
    }
    // With nothing to add, the cached adjacency is still right and is kept.
    if (total == 0) {
        return 0;
    }
    // The arena grows once, before any worker starts, so the workers only write into slots that
    // exist.
    const std::size_t first = arity == 2 ? edges.Extend(total) : triangles.Extend(total);
    // Long runs are cut in pieces, so that one big run still uses every thread.
    struct Piece {
        std::size_t run, begin, end;
    };
    std::vector<Piece> pieces;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        // A run of 40000 entries gives the pieces 0 to 16384, 16384 to 32768 and 32768 to 40000,
        // the end being excluded. An empty run gives none.
        for (std::size_t b = 0; b < runs[r].count; b += kBulkRange) {
            pieces.push_back({r, b, std::min(runs[r].count, b + kBulkRange)});
        }
    }
    RunPieces(pieces.size(), [&](std::size_t p) {
        const Piece& piece = pieces[p];
        const std::int32_t* indices = runs[piece.run].indices;
        // An element's index follows from its run and place alone: with first 100 and a run start
        // of 3, entry 2 becomes element 105, whichever thread makes it.
        const std::size_t at = first + starts[piece.run];
        for (std::size_t i = piece.begin; i < piece.end; ++i) {
            const std::int32_t* c = indices + static_cast<std::size_t>(arity) * i;
            if (arity == 2) {
                new (edges.At(at + i)) MeshEdge(c[0], c[1]);
            } else {
                new (triangles.At(at + i)) MeshTriangle(c[0], c[1], c[2]);
            }
        }
    });
    ForgetAdjacency();
    return total;
}

// ---- normals

NormalVector TriangleMesh::FaceNormalOf(const MeshTriangle& triangle) const {
    // Indexes the vertices without a range check, relying on the checks made when the triangle was
    // added.
    return MeshTriangle::NormalOf(*vertices[triangle.GetVertexIndex(0)].GetPoint(),
                                  *vertices[triangle.GetVertexIndex(1)].GetPoint(),
                                  *vertices[triangle.GetVertexIndex(2)].GetPoint());
}

const NormalVector* TriangleMesh::GetFaceNormal(int i) const {
    if (GetTriangle(i) == nullptr) {
        return nullptr;
    }
    // Covers the filling as well as the count: Extend raises the count before the normals are
    // written, so a caller let in early could be handed one not yet made.
    const std::lock_guard<std::mutex> lock(faceNormalMutex);
    const std::size_t have = faceNormals.GetCount();
    const std::size_t want = triangles.GetCount();
    // Only the missing tail is made. With 100 kept and 150 triangles, normals 100 to 149 are
    // added, and pointers given out for the first 100 stay good.
    if (want > have) {
        const std::size_t first = faceNormals.Extend(want - have);
        ParallelFor(want - have, kBulkRange, [&](std::size_t begin, std::size_t end) {
            for (std::size_t t = begin; t < end; ++t) {
                new (faceNormals.At(first + t)) NormalVector(FaceNormalOf(triangles[have + t]));
            }
        });
    }
    return faceNormals.At(static_cast<std::size_t>(i));
}

// A slot is read only once its vertex has a normal, which writes it first.
void TriangleMesh::ExtendNormalSlots() {
    // Has to run before the parallel part of ComputeVertexNormals, whose threads index the slots
    // but must not grow the list.
    const std::size_t have = vertexNormals.GetCount();
    const std::size_t want = vertices.GetCount();
    if (want > have) {
        vertexNormals.Extend(want - have);
    }
}

void TriangleMesh::SetVertexNormal(int i, double x, double y, double z) {
    NormalSlot& slot = vertexNormals[static_cast<std::size_t>(i)];
    // The normal takes over the storage of the sums in the union. That works because x, y and z
    // arrive by value, already read from the slot.
    new (&slot.normal) NormalVector(x, y, z);
    slot.normal.Normalize();
    vertices[static_cast<std::size_t>(i)].hasNormal = true;
}

const NormalVector* TriangleMesh::GetVertexNormal(int i) const {
    const MeshVertex* vertex = GetVertex(i);
    // The flag also guards the slot lookup: a vertex added since the last ExtendNormalSlots has no
    // slot at all.
    if (vertex == nullptr || !vertex->hasNormal) {
        return nullptr;
    }
    return &vertexNormals[static_cast<std::size_t>(i)].normal;
}

// The face normal is made only for a triangle with a corner in the range: on
// a scan's grid, most of the triangles a thread walks have none.
void TriangleMesh::AddFaceNormal(const MeshTriangle& triangle, std::size_t begin, std::size_t end,
                                 std::vector<unsigned char>& inTriangle) {
    const auto inRange = [&](int k) {
        const auto v = static_cast<std::size_t>(triangle.GetVertexIndex(k));
        return v >= begin && v < end;
    };
    if (!inRange(0) && !inRange(1) && !inRange(2)) {
        return;
    }
    // A triangle that straddles ranges gets its normal made once in each. With corners 5, 6 and
    // 20000 and a range boundary at 16384, one thread adds it to 5 and 6 and the other to 20000,
    // so no sum needs a lock.
    const NormalVector face = FaceNormalOf(triangle);
    for (int k = 0; k < 3; ++k) {
        if (inRange(k)) {
            const auto v = static_cast<std::size_t>(triangle.GetVertexIndex(k));
            double* sum = vertexNormals[v].sum;
            sum[0] += face.GetX();
            sum[1] += face.GetY();
            sum[2] += face.GetZ();
            inTriangle[v] = 1;
        }
    }
}

// The same sums as each vertex's ComputeNormal, in the same order: a vertex's
// face normals are added in triangle order, a triangle naming it twice twice
// over. Each thread owns a range of vertices and adds only at its own, so that
// every sum is made by one thread in that order; it walks only the runs of
// triangles that touch its range at all (on a scan's grid, its own share).
void TriangleMesh::ComputeVertexNormals() {
    const std::size_t vertexCount = vertices.GetCount();
    const std::size_t triangleCount = triangles.GetCount();
    if (triangleCount == 0 || vertexCount == 0) {
        return;
    }
    ExtendNormalSlots();
    // The lowest and highest vertex index of each run of triangles.
    constexpr std::size_t kRun = 4096;
    // Rounded up, so a short last run counts too: 10000 triangles give 3 runs, the last covering
    // 8192 to 9999.
    const std::size_t runCount = (triangleCount + kRun - 1) / kRun;
    std::vector<std::int32_t> runLow(runCount);
    std::vector<std::int32_t> runHigh(runCount);
    ParallelFor(runCount, 16, [&](std::size_t begin, std::size_t end) {
        for (std::size_t r = begin; r < end; ++r) {
            // Starting values that the first corner replaces; no run is empty, so neither survives
            // into the bounds.
            std::int32_t low = INT_MAX;
            std::int32_t high = -1;
            const std::size_t last = std::min(triangleCount, (r + 1) * kRun);
            for (std::size_t t = r * kRun; t < last; ++t) {
                const MeshTriangle& triangle = triangles[t];
                for (int k = 0; k < 3; ++k) {
                    low = std::min(low, triangle.GetVertexIndex(k));
                    high = std::max(high, triangle.GetVertexIndex(k));
                }
            }
            runLow[r] = low;
            runHigh[r] = high;
        }
    });
    // Bytes rather than vector<bool>, whose packed bits would make threads on neighbouring ranges
    // write to the same memory.
    std::vector<unsigned char> inTriangle(vertexCount, 0);
    const auto workers = static_cast<std::size_t>(GetWorkerCount());
    // Every range goes through the bounds of all the runs, so there should be few of them: about
    // one per worker, but none planned below kBulkRange. With 8 workers, 1000000 vertices give
    // ranges of 125000, while 100000 would give 12500 and are raised to 16384.
    const std::size_t range = std::max(kBulkRange, (vertexCount + workers - 1) / workers);
    ParallelFor(vertexCount, range, [&](std::size_t begin, std::size_t end) {
        for (std::size_t v = begin; v < end; ++v) {
            // Zeroes the sums, overwriting a normal from an earlier call while its flag may still
            // be set. Vertex normals must therefore not be read until the whole computation is
            // over.
            new (vertexNormals.At(v)) NormalSlot();
        }
        for (std::size_t r = 0; r < runCount; ++r) {
            // The bounds rule a run out but not in: a run with low 100 and high 40000 is walked
            // for the range from 16384 to 32768 even if no corner falls there, and AddFaceNormal
            // then drops its triangles.
            if (static_cast<std::size_t>(runHigh[r]) < begin ||
                static_cast<std::size_t>(runLow[r]) >= end) {
                continue;
            }
            const std::size_t last = std::min(triangleCount, (r + 1) * kRun);
            for (std::size_t t = r * kRun; t < last; ++t) {
                AddFaceNormal(triangles[t], begin, end, inTriangle);
            }
        }
        // The sums of this range are final here, since no other thread adds to them, so there is
        // no need to wait for the other ranges.
        for (std::size_t v = begin; v < end; ++v) {
            // A mark is used instead of a test for a zero sum, because opposite faces can cancel
            // out at a vertex that is in triangles.
            if (inTriangle[v] != 0) {
                const double* sum = vertexNormals[v].sum;
                SetVertexNormal(static_cast<int>(v), sum[0], sum[1], sum[2]);
            }
        }
    });
}
