/*
 * Turns an ExportedScan into a PLY file: a text header, then the bodies of the vertex, face and
 * edge elements. WritePly sends the header first and then runs one of two sets of encoders, text
 * lines or packed binary records. Each encoder handles the elements first to last - 1 into a
 * buffer of its own, so runs can be encoded apart and still be written in order. PlyHeaderText,
 * VertexRecordSize and both vertex encoders test the same three scan flags, and must agree on
 * order and types, because a reader finds a value only by its place in the header's property list.
 */
#include "document/formats/PlyWriter.h"

#include <bit>
#include <cstring>

#include "document/formats/ExportedScan.h"
#include "document/formats/NumberText.h"
#include "document/formats/OrderedRuns.h"
#include "document/formats/ParallelText.h"

namespace {

// Appends one value's bytes in little-endian order.
template <typename Value>
char* PutLittleEndian(char* out, Value value) {
    // A mixed-endian platform would match neither case below, so it is refused at compile time.
    static_assert(std::endian::native == std::endian::little ||
                  std::endian::native == std::endian::big);
    // Copied bytewise because out is often unaligned: the indices of a face start one byte into
    // its record, and texture floats may follow three colour bytes.
    std::memcpy(out, &value, sizeof value);
    // Swaps the bytes from both ends inwards: the int 3, held as 00 00 00 03, becomes 03 00 00 00.
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof value / 2; ++i) {
            std::swap(out[i], out[sizeof value - 1 - i]);
        }
    }
    // The step is the size of the deduced type, so the argument's type sets the width in the file.
    // A double passed where the header says float would shift every value after it.
    return out + sizeof value;
}

// Binary records per run: a few megabytes of records, encoded on one worker.
constexpr std::size_t kRecordsPerRun = 1 << 16;
// A face: its count byte (3) and three int indices; an edge: two int indices.
constexpr std::size_t kFaceRecordSize = 1 + 3 * sizeof(std::int32_t);
constexpr std::size_t kEdgeRecordSize = 2 * sizeof(std::int32_t);

// The vertex record's size: x y z, then nx ny nz, red green blue and s t where
// the scan has them.
std::size_t VertexRecordSize(const ExportedScan& scan) {
    // The sum has no padding: 24 bytes for a position alone, 24 + 12 + 3 + 8 = 47 with normals,
    // colours and texture coordinates. It must equal what EncodeBinaryVertices writes, since the
    // buffer is sized from it.
    return 3 * sizeof(double) + (scan.hasNormals ? 3 * sizeof(float) : 0) +
           (scan.hasColors ? 3 : 0) + (scan.hasTexCoords ? 2 * sizeof(float) : 0);
}

// Here end is the write cursor: it comes in at the first byte of the run's buffer and moves past
// each value, so the order of the calls is the order in the file.
void EncodeBinaryVertices(char* end, const ExportedScan& scan, std::size_t first,
                          std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t i3 = i * 3;
        double xyz[3];
        scan.FilePosition(static_cast<int>(i), xyz);
        end = PutLittleEndian(end, xyz[0]);
        end = PutLittleEndian(end, xyz[1]);
        end = PutLittleEndian(end, xyz[2]);
        if (scan.hasNormals) {
            end = PutLittleEndian(end, scan.normals[i3]);
            end = PutLittleEndian(end, scan.normals[i3 + 1]);
            end = PutLittleEndian(end, scan.normals[i3 + 2]);
        }
        if (scan.hasColors) {
            // The channels are single bytes already, so byte order does not matter and the three
            // go over together.
            std::memcpy(end, &scan.colors[i3], 3);
            end += 3;
        }
        if (scan.hasTexCoords) {
            end = PutLittleEndian(end, scan.texCoords[i * 2]);
            // Turns the second coordinate upside down, so that 0.25 is written as 0.75. The text
            // encoder does the same, and the two must stay alike.
            end = PutLittleEndian(end, 1.0f - scan.texCoords[i * 2 + 1]);
        }
    }
}

// Writes 13 bytes per triangle, the count byte and three 4-byte indices, which is kFaceRecordSize.
// Indices go out as stored, counted from 0 in the order of the vertex element.
void EncodeBinaryFaces(char* end, const ExportedScan& scan, std::size_t first, std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
        *end++ = 3;
        end = PutLittleEndian(end, scan.triangles[t * 3]);
        end = PutLittleEndian(end, scan.triangles[t * 3 + 1]);
        end = PutLittleEndian(end, scan.triangles[t * 3 + 2]);
    }
}

// Writes 8 bytes per edge and no count byte, because the header declares two plain int properties
// rather than a list.
void EncodeBinaryEdges(char* end, const ExportedScan& scan, std::size_t first, std::size_t last) {
    for (std::size_t e = first; e < last; ++e) {
        end = PutLittleEndian(end, scan.edges[e * 2]);
        end = PutLittleEndian(end, scan.edges[e * 2 + 1]);
    }
}

// count records of recordSize bytes each, encoded in runs on the workers and
// written in order.
void WriteBinaryRecords(ExportWriter& out, const ExportedScan& scan, std::size_t count,
                        std::size_t recordSize,
                        void (*encode)(char*, const ExportedScan&, std::size_t, std::size_t)) {
    // With positions alone a full run takes 65536 * 24 = 1572864 bytes. The lambda works on its
    // own string and only reads the scan.
    WriteRunsInOrder(out, count, kRecordsPerRun,
                     [&](std::string& bytes, std::size_t first, std::size_t last) {
                         // Sized in full beforehand, because the encoders write through a bare
                         // pointer and check no bounds.
                         bytes.resize((last - first) * recordSize);
                         encode(bytes.data(), scan, first, last);
                     });
}

// The text counterpart of EncodeBinaryVertices: one line per vertex, the same values in the same
// order. Each optional value brings its own leading space, so a line has no trailing space
// whichever parts are absent.
void AppendAsciiVertices(std::string& text, const ExportedScan& scan, std::size_t first,
                         std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        const std::size_t i3 = i * 3;
        double xyz[3];
        scan.FilePosition(static_cast<int>(i), xyz);
        AppendShortest(text, xyz[0]);
        text += ' ';
        AppendShortest(text, xyz[1]);
        text += ' ';
        AppendShortest(text, xyz[2]);
        if (scan.hasNormals) {
            for (int k = 0; k < 3; ++k) {
                text += ' ';
                AppendShortest(text, scan.normals[i3 + k]);
            }
        }
        if (scan.hasColors) {
            for (int k = 0; k < 3; ++k) {
                text += ' ';
                // Widened to int so that the channel is passed as a number, not as a character
                // type: 255 should read "255" in the file.
                AppendShortest(text, int(scan.colors[i3 + k]));
            }
        }
        if (scan.hasTexCoords) {
            text += ' ';
            AppendShortest(text, scan.texCoords[i * 2]);
            text += ' ';
            AppendShortest(text, 1.0f - scan.texCoords[i * 2 + 1]);
        }
        text += '\n';
    }
}

void AppendAsciiFaces(std::string& text, const ExportedScan& scan, std::size_t first,
                      std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
        // The list count that the header's "list uchar int" asks for; triangle 0, 1, 2 becomes the
        // line "3 0 1 2".
        text += "3 ";
        AppendShortest(text, scan.triangles[t * 3]);
        text += ' ';
        AppendShortest(text, scan.triangles[t * 3 + 1]);
        text += ' ';
        AppendShortest(text, scan.triangles[t * 3 + 2]);
        text += '\n';
    }
}

void AppendAsciiEdges(std::string& text, const ExportedScan& scan, std::size_t first,
                      std::size_t last) {
    for (std::size_t e = first; e < last; ++e) {
        AppendShortest(text, scan.edges[e * 2]);
        text += ' ';
        AppendShortest(text, scan.edges[e * 2 + 1]);
        text += '\n';
    }
}

}  // namespace

std::string PlyHeaderText(const ExportedScan& scan, PlyEncoding encoding) {
    std::string header = "ply\n";
    header +=
        encoding == PlyEncoding::Ascii ? "format ascii 1.0\n" : "format binary_little_endian 1.0\n";
    header += "comment Tornesk scan, file coordinates\n";
    // Written even for a count of 0, unlike the face and edge elements.
    header += "element vertex " + std::to_string(scan.pointCount) + "\n";
    header += "property double x\nproperty double y\nproperty double z\n";
    if (scan.hasNormals) {
        header += "property float nx\nproperty float ny\nproperty float nz\n";
    }
    if (scan.hasColors) {
        header += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    }
    if (scan.hasTexCoords) {
        header += "property float s\nproperty float t\n";
    }
    if (scan.TriangleCount() > 0) {
        header += "element face " + std::to_string(scan.TriangleCount()) + "\n";
        // Matches the binary record: uchar is the single count byte, int the 4-byte indices.
        header += "property list uchar int vertex_indices\n";
    }
    if (scan.EdgeCount() > 0) {
        header += "element edge " + std::to_string(scan.EdgeCount()) + "\n";
        header += "property int vertex1\nproperty int vertex2\n";
    }
    // A binary body starts at the byte right after this newline, so nothing may be added behind
    // it.
    header += "end_header\n";
    return header;
}

void WritePly(ExportWriter& out, const ExportedScan& scan, PlyEncoding encoding) {
    out.Text(PlyHeaderText(scan, encoding));
    if (encoding == PlyEncoding::Ascii) {
        // The body has no marks between elements; a reader counts them off by the header. So
        // vertices, faces and edges must come in the header's order, here and in the binary
        // branch. Where the header leaves an element out, its count here is 0.
        WriteLinesInParallel(out, scan, std::size_t(scan.pointCount), AppendAsciiVertices);
        WriteLinesInParallel(out, scan, std::size_t(scan.TriangleCount()), AppendAsciiFaces);
        WriteLinesInParallel(out, scan, std::size_t(scan.EdgeCount()), AppendAsciiEdges);
    } else {
        // One record size serves all runs, since the flags hold for the whole scan and not for
        // single points.
        WriteBinaryRecords(out, scan, std::size_t(scan.pointCount), VertexRecordSize(scan),
                           EncodeBinaryVertices);
        WriteBinaryRecords(out, scan, std::size_t(scan.TriangleCount()), kFaceRecordSize,
                           EncodeBinaryFaces);
        WriteBinaryRecords(out, scan, std::size_t(scan.EdgeCount()), kEdgeRecordSize,
                           EncodeBinaryEdges);
    }
}
