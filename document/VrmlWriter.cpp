/*
 * Prints a mesh as nested VRML text in one pass, geometry first and appearance last. Triangles
 * refer to points by cloud index, so the point, colour and normal lists run in index order and
 * fill gaps with fixed values instead of skipping entries. The braces balance only across
 * functions: WriteVrml opens the Transform, the Shape and the face set, and WriteMaterial closes
 * all but the face set, so it has to come last.
 */
#include "document/VrmlWriter.h"

#include "geometry/NormalVector.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

namespace {

// The leading space separates the triple from the "[" or "," before it, so callers add only the
// commas.
void WriteTriple(ExportWriter& out, double a, double b, double c) {
    out.Text(" ");
    out.Fixed(a);
    out.Text(" ");
    out.Fixed(b);
    out.Text(" ");
    out.Fixed(c);
}

void WriteCoordIndex(ExportWriter& out, const TriangleMesh& mesh) {
    out.Text("\t\t\t\tcoordIndex [");
    const int count = mesh.GetTriangleCount();
    for (int t = 0; t < count; ++t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        for (int corner = 0; corner < 3; ++corner) {
            out.Text(" ");
            // The vertex's own index is its point's index in the cloud.
            out.Integer(triangle->GetVertex(corner)->GetIndex());
            out.Text(",");
        }
        // -1 ends a face, and the last one takes no comma: two triangles may give " 0, 1, 2, -1,
        // 0, 2, 3, -1".
        out.Text(t + 1 < count ? " -1," : " -1");
    }
    out.Text(" ]\n");
}

void WritePoints(ExportWriter& out, const PointCloud& cloud) {
    out.Text("\t\t\t\tcoord Coordinate\n\t\t\t\t{\n\t\t\t\t\tpoint [");
    const int count = cloud.GetCount();
    for (int i = 0; i < count; ++i) {
        const Vector3* point = cloud.GetPoint(i);
        WriteTriple(out, point->x, point->y, point->z);
        if (i + 1 < count) {
            out.Text(",");
        }
    }
    out.Text(" ]\n\t\t\t\t}\n");
}

// No colorIndex or normalIndex is written, so VRML looks up colours and normals through
// coordIndex; a skipped entry would shift all later ones to the wrong point.
void WriteColors(ExportWriter& out, const PointCloud& cloud) {
    out.Text("\t\t\t\tcolor Color\n\t\t\t\t{\n\t\t\t\t\tcolor [");
    const int count = cloud.GetCount();
    for (int i = 0; i < count; ++i) {
        const ColorPoint* point = cloud.GetColorPoint(i);
        if (point != nullptr) {
            WriteTriple(out, point->red, point->green, point->blue);
        } else {
            WriteTriple(out, 1.0, 1.0, 1.0);
        }
        if (i + 1 < count) {
            out.Text(",");
        }
    }
    out.Text(" ]\n\t\t\t\t}\n");
}

void WriteNormals(ExportWriter& out, const TriangleMesh& mesh) {
    out.Text("\t\t\t\tnormal Normal\n\t\t\t\t{\n\t\t\t\t\tvector [");
    // Counts mesh vertices, not cloud points: this list matches the others only while the mesh has
    // one vertex per point.
    const int count = mesh.GetVertexCount();
    for (int i = 0; i < count; ++i) {
        const NormalVector* normal = mesh.GetVertex(i)->GetNormal();
        if (normal != nullptr) {
            WriteTriple(out, normal->GetX(), normal->GetY(), normal->GetZ());
        } else {
            WriteTriple(out, 1.0, 0.0, 0.0);
        }
        if (i + 1 < count) {
            out.Text(",");
        }
    }
    out.Text(" ]\n\t\t\t\t}\n");
}

void WriteMaterial(ExportWriter& out, const Material& material) {
    out.Text("\t\t\tappearance Appearance\n\t\t\t{\n");
    out.Text("\t\t\t\tmaterial Material\n\t\t\t\t{\n");
    out.Text("\t\t\t\t\t transparency     ");
    out.Fixed(material.transparency);
    out.Text("\n\t\t\t\t\t ambientIntensity ");
    out.Fixed(material.ambientIntensity);
    out.Text("\n\t\t\t\t\t diffuseColor     ");
    out.Fixed(material.diffuseRed);
    out.Text(" ");
    out.Fixed(material.diffuseGreen);
    out.Text(" ");
    out.Fixed(material.diffuseBlue);
    out.Text("\n\t\t\t\t\t shininess        ");
    out.Fixed(material.shininess);
    // Closes, from the inside out, the material, the appearance, the Shape, the children list and
    // the Transform.
    out.Text("\n\t\t\t\t}\n\t\t\t}\n\t\t}\n\t]\n}\n");
}

}  // namespace

void WriteVrml(ExportWriter& out, const PointCloud& cloud, const TriangleMesh& mesh,
               const Material& material) {
    // The rotation is about half a turn around the x axis, which flips y and z on display while
    // the listed coordinates stay as the cloud holds them.
    out.Text(
        "#VRML V2.0 utf8\n\n"
        "Transform\n{\n"
        "\trotation 1 0 0 3.14\n"
        "\tchildren\n\t[\n"
        "\t\tShape\n\t\t{\n"
        "\t\t\tgeometry IndexedFaceSet\n\t\t\t{\n"
        "\t\t\t\tsolid FALSE\n"
        "\t\t\t\tccw FALSE\n");
    WriteCoordIndex(out, mesh);
    WritePoints(out, cloud);
    WriteColors(out, cloud);
    WriteNormals(out, mesh);
    out.Text("\t\t\t}\n");
    WriteMaterial(out, material);
}
