/*
 * Prints point and triangle coordinates as plain text, straight from the cloud or mesh to the
 * export writer, keeping no state between calls. The two Rhino lists share one helper that ends
 * the line after each point. The raw list lays out its own numbers, because there a triangle's
 * three corners share a line.
 */
#include "document/TextListWriters.h"

#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"
#include "geometry/Vector3.h"

namespace {

// One point as a Rhino command reads it: "x,y,z" with six decimals each, then
// a line end. Both Rhino command lists give their points this way.
void WriteRhinoCoordinate(ExportWriter& out, const Vector3& point) {
    out.Fixed(point.x);
    out.Text(",");
    out.Fixed(point.y);
    out.Text(",");
    out.Fixed(point.z);
    out.Text("\n");
}

}  // namespace

void WriteRhinoPoints(ExportWriter& out, const PointCloud& cloud) {
    // Written outside the loop, so an empty cloud still gives a complete command.
    out.Text("Points\n");
    const int count = cloud.GetCount();
    for (int i = 0; i < count; ++i) {
        WriteRhinoCoordinate(out, *cloud.GetPoint(i));
    }
    out.Text("Enter\n");
}

void WriteRhinoFaces(ExportWriter& out, const TriangleMesh& mesh) {
    const int count = mesh.GetTriangleCount();
    for (int t = 0; t < count; ++t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        // Each triangle opens and closes its own command, so an empty mesh writes nothing at all.
        out.Text("3DFace\n");
        for (int corner = 0; corner < 3; ++corner) {
            WriteRhinoCoordinate(out, *triangle->GetVertex(corner)->GetPoint());
        }
        out.Text("Enter\n");
    }
}

void WriteRawTriangles(ExportWriter& out, const TriangleMesh& mesh) {
    out.Text("Object1\n");
    const int count = mesh.GetTriangleCount();
    for (int t = 0; t < count; ++t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3* point = triangle->GetVertex(corner)->GetPoint();
            out.Text(corner == 0 ? "" : " ");
            out.Fixed(point->x);
            out.Text(" ");
            out.Fixed(point->y);
            out.Text(" ");
            out.Fixed(point->z);
        }
        out.Text("\n");
    }
}
