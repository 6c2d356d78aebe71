/*
 * Turns a collected scan into Wavefront OBJ text and a matching material library, and derives the
 * names of the files beside the OBJ. WriteObj emits the sections in a fixed order, handing each
 * per-item section to WriteLinesInParallel with one of the Append functions, which see just a
 * range of items and append to their own text. Those functions read the scan from several threads,
 * so it must not change until WriteObj returns. The OBJ and its library are tied together by the
 * library's file name and by the material name "scan", written in both.
 */
#include "document/formats/ObjWriter.h"

#include <charconv>

#include "document/formats/ExportedScan.h"
#include "document/formats/NumberText.h"
#include "document/formats/ParallelText.h"

namespace {

// "v", "v/vt", "v//vn" or "v/vt/vn", all the same number: every list has one
// entry per point.
void AppendCorner(std::string& text, const ExportedScan& scan, std::int32_t index) {
    // Twelve characters hold the longest 32-bit value with its sign (11), so the conversion cannot
    // run out of room. The + 1 turns the scan's 0-based index into OBJ's 1-based one; the largest
    // 32-bit index would overflow here.
    char digits[12];
    const std::size_t size = static_cast<std::size_t>(
        std::to_chars(digits, digits + sizeof digits, index + 1).ptr - digits);
    text.append(digits, size);
    // For index 6 the corner is "7" with neither list, "7/7" with texture coordinates, "7//7" with
    // normals alone and "7/7/7" with both. The second slash is tied to normals, because a reader
    // tells vn from vt by its place.
    if (scan.hasTexCoords || scan.hasNormals) {
        text += '/';
        if (scan.hasTexCoords) {
            text.append(digits, size);
        }
        if (scan.hasNormals) {
            text += '/';
            text.append(digits, size);
        }
    }
}

void AppendVertexLines(std::string& text, const ExportedScan& scan, std::size_t first,
                       std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        double xyz[3];
        // The position is fetched as doubles in file coordinates, so large coordinates keep their
        // digits in the text.
        scan.FilePosition(static_cast<int>(i), xyz);
        text += "v ";
        AppendShortest(text, xyz[0]);
        text += ' ';
        AppendShortest(text, xyz[1]);
        text += ' ';
        AppendShortest(text, xyz[2]);
        if (scan.hasColors) {
            // The common extension of MeshLab, CloudCompare, Assimp and Blender:
            // the colour after the position, 0 to 1; byte / 255 as a float
            // rounds back to the byte.
            for (int k = 0; k < 3; ++k) {
                text += ' ';
                AppendShortest(text, static_cast<float>(scan.colors[i * 3 + k] / 255.0));
            }
        }
        text += '\n';
    }
}

void AppendTexCoordLines(std::string& text, const ExportedScan& scan, std::size_t first,
                         std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        text += "vt ";
        AppendShortest(text, scan.texCoords[i * 2]);
        text += ' ';
        // Rows count down from the top in the scan and up from the bottom in OBJ: a stored 0.25 is
        // written as 0.75.
        AppendShortest(text, 1.0f - scan.texCoords[i * 2 + 1]);
        text += '\n';
    }
}

void AppendNormalLines(std::string& text, const ExportedScan& scan, std::size_t first,
                       std::size_t last) {
    for (std::size_t i = first; i < last; ++i) {
        text += "vn ";
        AppendShortest(text, scan.normals[i * 3]);
        text += ' ';
        AppendShortest(text, scan.normals[i * 3 + 1]);
        text += ' ';
        AppendShortest(text, scan.normals[i * 3 + 2]);
        text += '\n';
    }
}

void AppendFaceLines(std::string& text, const ExportedScan& scan, std::size_t first,
                     std::size_t last) {
    for (std::size_t t = first; t < last; ++t) {
        text += "f ";
        AppendCorner(text, scan, scan.triangles[t * 3]);
        text += ' ';
        AppendCorner(text, scan, scan.triangles[t * 3 + 1]);
        text += ' ';
        AppendCorner(text, scan, scan.triangles[t * 3 + 2]);
        text += '\n';
    }
}

void AppendEdgeLines(std::string& text, const ExportedScan& scan, std::size_t first,
                     std::size_t last) {
    for (std::size_t e = first; e < last; ++e) {
        text += "l ";
        // Edges refer to positions alone, so a plain 1-based number is enough: the edge 0, 4
        // becomes "l 1 5".
        AppendShortest(text, scan.edges[e * 2] + 1);
        text += ' ';
        AppendShortest(text, scan.edges[e * 2 + 1] + 1);
        text += '\n';
    }
}

}  // namespace

// An empty materialLibrary leaves out both the mtllib and the usemtl line, while vt lines still
// appear if the scan has texture coordinates. The vt and vn sections depend on the same two flags
// as AppendCorner, so a face never names a list that was not written.
void WriteObj(ExportWriter& out, const ExportedScan& scan, std::string_view materialLibrary) {
    out.Text("# Tornesk scan, file coordinates\n");
    if (!materialLibrary.empty()) {
        out.Text("mtllib ");
        out.Text(materialLibrary);
        out.Text("\n");
    }
    const std::size_t points = std::size_t(scan.pointCount);
    WriteLinesInParallel(out, scan, points, AppendVertexLines);
    if (scan.hasTexCoords) {
        WriteLinesInParallel(out, scan, points, AppendTexCoordLines);
    }
    if (scan.hasNormals) {
        WriteLinesInParallel(out, scan, points, AppendNormalLines);
    }
    // Triangles and edges as two objects: readers that build one mesh per
    // object would otherwise mix lines into the triangle mesh, which some
    // tools then drop whole.
    if (!scan.triangles.empty()) {
        out.Text("o scan\n");
    }
    if (!materialLibrary.empty()) {
        out.Text("usemtl scan\n");
    }
    // No guard is needed for a scan without triangles or edges: a count of zero makes no runs and
    // writes nothing.
    WriteLinesInParallel(out, scan, std::size_t(scan.TriangleCount()), AppendFaceLines);
    if (!scan.edges.empty()) {
        out.Text("o edges\n");
    }
    WriteLinesInParallel(out, scan, std::size_t(scan.EdgeCount()), AppendEdgeLines);
}

void WriteMtl(ExportWriter& out, std::string_view pictureFile) {
    out.Text("# Tornesk scan material\n");
    // The name must stay equal to the one after usemtl in WriteObj, or the triangles lose their
    // picture. White Kd leaves the picture's colours unscaled.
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

// The result is a view into path, so the caller's string must outlive it. Without a slash the
// whole path is the name; a path ending in a slash gives an empty one.
std::string_view FileNamePart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string SiblingPath(const std::string& objPath, std::string_view extension) {
    const std::size_t nameStart = objPath.size() - FileNamePart(objPath).size();
    const std::size_t dot = objPath.rfind('.');
    // A dot counts as the start of an extension only after the name's first character. In
    // "/a.b/scan" the name starts at 5 and the last dot is at 2, so "mtl" gives "/a.b/scan.mtl";
    // "/tmp/.obj" likewise keeps its whole name and becomes "/tmp/.obj.mtl".
    const std::size_t stem = dot == std::string::npos || dot <= nameStart ? objPath.size() : dot;
    return objPath.substr(0, stem) + "." + std::string(extension);
}
