/*
 * Walks the mesh's triangles in index order and prints each as one line through the export writer;
 * a mesh without triangles leaves only the header line.
 */
#include "document/RawTrianglesWriter.h"

#include "geometry/TriangleMesh.h"
#include "geometry/Vector3.h"

void WriteRawTriangles(ExportWriter& out, const TriangleMesh& mesh) {
    out.Text("Object1\n");
    const int count = mesh.GetTriangleCount();
    for (int t = 0; t < count; ++t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3* point = triangle->GetVertex(corner)->GetPoint();
            // Only the second and third corners bring a separator, so no line starts with a space.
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
