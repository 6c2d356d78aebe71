#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a PLY file holds that a scan can use, in file order: a vertex element
// with x y z (any numeric type), its colour where present (red green blue,
// or diffuse_red diffuse_green diffuse_blue: integer types as 0 to 255, float
// types as 0 to 1), its normals where present (nx ny nz); faces as triangles,
// each polygon fanned from its first corner; and the edges (vertex1 vertex2).
// Other elements and properties are passed over. Indices are as the file gives
// them: the mesh refuses those out of range, as it does a .trg line's.
struct PlyScan {
    std::vector<double> positions;  // x, y, z per vertex
    bool hasColors = false;
    std::vector<double> colors;  // red, green, blue per vertex, 0 to 1 for 0 to 255
    bool hasNormals = false;
    std::vector<double> normals;  // x, y, z per vertex
    std::vector<std::int32_t> triangles;
    std::vector<std::int32_t> edges;

    int VertexCount() const { return static_cast<int>(positions.size() / 3); }
};

// Takes the vertices as they are decoded, in place of the scan's arrays, for a
// caller that builds its own points from them (the Open's cloud): it spares
// the arrays' memory and a pass over them. Normals are not read for it.
class PlyVertexSink {
  public:
    // Vertices per run: the vertices of one run are given on one thread, in
    // order; several runs are given at once on the workers.
    static constexpr std::size_t kRun = std::size_t{1} << 16;

    virtual ~PlyVertexSink() = default;
    // Once, before any vertex: how many there are and whether they have
    // colours.
    virtual void Start(std::size_t count, bool hasColors) = 0;
    // Vertices first to last - 1, all in one run: x, y, z each at positions,
    // and red, green, blue (0 to 1) each at colors when they have colours
    // (null otherwise).
    virtual void Take(std::size_t first, std::size_t last, const double* positions,
                      const double* colors) = 0;
    // On the caller's thread while runs are given, after each finished run
    // and once after the last: for work that must follow the runs in order.
    virtual void Poll() {}
};

enum class PlyReadResult {
    Read,
    CouldNotOpen,  // the file cannot be opened or read
    Malformed,     // not a PLY file we can read; error tells why
};

// Parses a whole file held in memory. Nothing is allocated for a count before
// the header's claims are checked against the bytes there are.
// Normals are read only when keepNormals: the Open computes its own from the
// faces, and a scan's normals are a quarter of its bytes.
// With a sink, the vertices go to it and the scan's positions, colours and
// normals stay empty; on a failure the sink may have been given some of them.
PlyReadResult ParsePly(std::string_view bytes, PlyScan& scan, std::string& error,
                       bool keepNormals = true, PlyVertexSink* sink = nullptr);

// Reads the file and parses it.
PlyReadResult ReadPlyFile(const std::string& path, PlyScan& scan, std::string& error,
                          bool keepNormals = true, PlyVertexSink* sink = nullptr);

// Whether a path names a PLY file by its extension (".ply", any case).
bool HasPlyExtension(std::string_view path);
