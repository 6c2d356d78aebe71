#include "document/formats/ObjWriter.h"

#include "document/formats/ExportedScan.h"
#include "document/formats/NumberText.h"

namespace {

void WriteCorner(ExportWriter& out, const ExportedScan& scan, std::int32_t index) {
    const int oneBased = index + 1;
    out.Integer(oneBased);
    if (scan.hasTexCoords || scan.hasNormals) {
        out.Text("/");
        if (scan.hasTexCoords) {
            out.Integer(oneBased);
        }
        if (scan.hasNormals) {
            out.Text("/");
            out.Integer(oneBased);
        }
    }
}

void WriteVertexLines(ExportWriter& out, const ExportedScan& scan) {
    for (int i = 0; i < scan.pointCount; ++i) {
        const std::size_t i3 = std::size_t(i) * 3;
        out.Text("v ");
        WriteShortest(out, scan.positions[i3]);
        out.Text(" ");
        WriteShortest(out, scan.positions[i3 + 1]);
        out.Text(" ");
        WriteShortest(out, scan.positions[i3 + 2]);
        out.Text("\n");
    }
    if (scan.hasTexCoords) {
        for (int i = 0; i < scan.pointCount; ++i) {
            out.Text("vt ");
            WriteShortest(out, scan.texCoords[std::size_t(i) * 2]);
            out.Text(" ");
            WriteShortest(out, 1.0f - scan.texCoords[std::size_t(i) * 2 + 1]);
            out.Text("\n");
        }
    }
    if (scan.hasNormals) {
        for (int i = 0; i < scan.pointCount; ++i) {
            const std::size_t i3 = std::size_t(i) * 3;
            out.Text("vn ");
            WriteShortest(out, scan.normals[i3]);
            out.Text(" ");
            WriteShortest(out, scan.normals[i3 + 1]);
            out.Text(" ");
            WriteShortest(out, scan.normals[i3 + 2]);
            out.Text("\n");
        }
    }
}

}  // namespace

void WriteObj(ExportWriter& out, const ExportedScan& scan, std::string_view materialLibrary) {
    out.Text("# Tornesk scan, file coordinates\n");
    if (!materialLibrary.empty()) {
        out.Text("mtllib ");
        out.Text(materialLibrary);
        out.Text("\n");
    }
    WriteVertexLines(out, scan);
    // Triangles and edges as two objects: readers that build one mesh per
    // object would otherwise mix lines into the triangle mesh, which some
    // tools then drop whole.
    if (!scan.triangles.empty()) {
        out.Text("o scan\n");
    }
    if (!materialLibrary.empty()) {
        out.Text("usemtl scan\n");
    }
    for (std::size_t i = 0; i < scan.triangles.size(); i += 3) {
        out.Text("f ");
        WriteCorner(out, scan, scan.triangles[i]);
        out.Text(" ");
        WriteCorner(out, scan, scan.triangles[i + 1]);
        out.Text(" ");
        WriteCorner(out, scan, scan.triangles[i + 2]);
        out.Text("\n");
    }
    if (!scan.edges.empty()) {
        out.Text("o edges\n");
    }
    for (std::size_t i = 0; i < scan.edges.size(); i += 2) {
        out.Text("l ");
        out.Integer(scan.edges[i] + 1);
        out.Text(" ");
        out.Integer(scan.edges[i + 1] + 1);
        out.Text("\n");
    }
}

void WriteMtl(ExportWriter& out, std::string_view pictureFile) {
    out.Text("# Tornesk scan material\n");
    out.Text("newmtl scan\n");
    out.Text("Ka 1 1 1\n");
    out.Text("Kd 1 1 1\n");
    out.Text("Ks 0 0 0\n");
    out.Text("d 1\n");
    out.Text("illum 1\n");
    out.Text("map_Kd ");
    out.Text(pictureFile);
    out.Text("\n");
}

std::string_view FileNamePart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string SiblingPath(const std::string& objPath, std::string_view extension) {
    const std::size_t nameStart = objPath.size() - FileNamePart(objPath).size();
    const std::size_t dot = objPath.rfind('.');
    const std::size_t stem = dot == std::string::npos || dot <= nameStart ? objPath.size() : dot;
    return objPath.substr(0, stem) + "." + std::string(extension);
}
