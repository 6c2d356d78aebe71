#include "document/RhinoFacesWriter.h"

#include "geometry/TriangleMesh.h"
#include "geometry/Vector3.h"

void WriteRhinoFaces(ExportWriter& out, const TriangleMesh& mesh) {
    const int count = mesh.GetTriangleCount();
    for (int t = 0; t < count; ++t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        out.Text("3DFace\n");
        for (int corner = 0; corner < 3; ++corner) {
            const Vector3* point = triangle->GetVertex(corner)->GetPoint();
            out.Fixed(point->x);
            out.Text(",");
            out.Fixed(point->y);
            out.Text(",");
            out.Fixed(point->z);
            out.Text("\n");
        }
        out.Text("Enter\n");
    }
}
