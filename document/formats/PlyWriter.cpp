#include "document/formats/PlyWriter.h"

#include <bit>
#include <cstring>

#include "document/formats/ExportedScan.h"
#include "document/formats/NumberText.h"

namespace {

// Appends one value's bytes in little-endian order.
template <typename Value>
char* PutLittleEndian(char* out, Value value) {
    static_assert(std::endian::native == std::endian::little ||
                  std::endian::native == std::endian::big);
    std::memcpy(out, &value, sizeof value);
    if constexpr (std::endian::native == std::endian::big) {
        for (std::size_t i = 0; i < sizeof value / 2; ++i) {
            std::swap(out[i], out[sizeof value - 1 - i]);
        }
    }
    return out + sizeof value;
}

void WriteBinaryVertices(ExportWriter& out, const ExportedScan& scan) {
    // x y z, nx ny nz, red green blue, s t: at most 24 + 12 + 3 + 8 bytes.
    char record[64];
    for (int i = 0; i < scan.pointCount; ++i) {
        const std::size_t i3 = std::size_t(i) * 3;
        char* end = record;
        end = PutLittleEndian(end, scan.positions[i3]);
        end = PutLittleEndian(end, scan.positions[i3 + 1]);
        end = PutLittleEndian(end, scan.positions[i3 + 2]);
        if (scan.hasNormals) {
            end = PutLittleEndian(end, scan.normals[i3]);
            end = PutLittleEndian(end, scan.normals[i3 + 1]);
            end = PutLittleEndian(end, scan.normals[i3 + 2]);
        }
        if (scan.hasColors) {
            std::memcpy(end, &scan.colors[i3], 3);
            end += 3;
        }
        if (scan.hasTexCoords) {
            end = PutLittleEndian(end, scan.texCoords[std::size_t(i) * 2]);
            end = PutLittleEndian(end, 1.0f - scan.texCoords[std::size_t(i) * 2 + 1]);
        }
        out.Text(std::string_view(record, static_cast<std::size_t>(end - record)));
    }
}

void WriteBinaryFaces(ExportWriter& out, const ExportedScan& scan) {
    char record[13];
    record[0] = 3;
    for (std::size_t i = 0; i < scan.triangles.size(); i += 3) {
        char* end = record + 1;
        end = PutLittleEndian(end, scan.triangles[i]);
        end = PutLittleEndian(end, scan.triangles[i + 1]);
        PutLittleEndian(end, scan.triangles[i + 2]);
        out.Text(std::string_view(record, sizeof record));
    }
}

void WriteBinaryEdges(ExportWriter& out, const ExportedScan& scan) {
    char record[8];
    for (std::size_t i = 0; i < scan.edges.size(); i += 2) {
        PutLittleEndian(PutLittleEndian(record, scan.edges[i]), scan.edges[i + 1]);
        out.Text(std::string_view(record, sizeof record));
    }
}

void WriteAsciiVertices(ExportWriter& out, const ExportedScan& scan) {
    for (int i = 0; i < scan.pointCount; ++i) {
        const std::size_t i3 = std::size_t(i) * 3;
        WriteShortest(out, scan.positions[i3]);
        out.Text(" ");
        WriteShortest(out, scan.positions[i3 + 1]);
        out.Text(" ");
        WriteShortest(out, scan.positions[i3 + 2]);
        if (scan.hasNormals) {
            for (int k = 0; k < 3; ++k) {
                out.Text(" ");
                WriteShortest(out, scan.normals[i3 + k]);
            }
        }
        if (scan.hasColors) {
            for (int k = 0; k < 3; ++k) {
                out.Text(" ");
                out.Integer(scan.colors[i3 + k]);
            }
        }
        if (scan.hasTexCoords) {
            out.Text(" ");
            WriteShortest(out, scan.texCoords[std::size_t(i) * 2]);
            out.Text(" ");
            WriteShortest(out, 1.0f - scan.texCoords[std::size_t(i) * 2 + 1]);
        }
        out.Text("\n");
    }
}

void WriteAsciiFaces(ExportWriter& out, const ExportedScan& scan) {
    for (std::size_t i = 0; i < scan.triangles.size(); i += 3) {
        out.Text("3 ");
        out.Integer(scan.triangles[i]);
        out.Text(" ");
        out.Integer(scan.triangles[i + 1]);
        out.Text(" ");
        out.Integer(scan.triangles[i + 2]);
        out.Text("\n");
    }
}

void WriteAsciiEdges(ExportWriter& out, const ExportedScan& scan) {
    for (std::size_t i = 0; i < scan.edges.size(); i += 2) {
        out.Integer(scan.edges[i]);
        out.Text(" ");
        out.Integer(scan.edges[i + 1]);
        out.Text("\n");
    }
}

}  // namespace

std::string PlyHeaderText(const ExportedScan& scan, PlyEncoding encoding) {
    std::string header = "ply\n";
    header +=
        encoding == PlyEncoding::Ascii ? "format ascii 1.0\n" : "format binary_little_endian 1.0\n";
    header += "comment Tornesk scan, file coordinates\n";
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
        header += "property list uchar int vertex_indices\n";
    }
    if (scan.EdgeCount() > 0) {
        header += "element edge " + std::to_string(scan.EdgeCount()) + "\n";
        header += "property int vertex1\nproperty int vertex2\n";
    }
    header += "end_header\n";
    return header;
}

void WritePly(ExportWriter& out, const ExportedScan& scan, PlyEncoding encoding) {
    out.Text(PlyHeaderText(scan, encoding));
    if (encoding == PlyEncoding::Ascii) {
        WriteAsciiVertices(out, scan);
        WriteAsciiFaces(out, scan);
        WriteAsciiEdges(out, scan);
    } else {
        WriteBinaryVertices(out, scan);
        WriteBinaryFaces(out, scan);
        WriteBinaryEdges(out, scan);
    }
}
