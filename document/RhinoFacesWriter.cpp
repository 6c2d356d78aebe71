/*
 * Turns each mesh triangle into a face command of its own, leaving the corner lines to
 * WriteRhinoCoordinate; a mesh without triangles writes nothing.
 */
#include "document/RhinoFacesWriter.h"

#include "document/RhinoCoordinate.h"
#include "geometry/TriangleMesh.h"

void WriteRhinoFaces(ExportWriter& out, const TriangleMesh& mesh) {
    const int count = mesh.GetTriangleCount();
    for (int t = 0; t < count; ++t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        out.Text("3DFace\n");
        for (int corner = 0; corner < 3; ++corner) {
            WriteRhinoCoordinate(out, *triangle->GetVertex(corner)->GetPoint());
        }
        out.Text("Enter\n");
    }
}
