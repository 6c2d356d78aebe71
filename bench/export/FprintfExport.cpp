/*
 * Writes a mesh as a VRML 2.0 scene or as a plain list of triangles, sending each piece straight
 * to the caller's stream. The scene has one face list whose corner numbers select from the point,
 * colour and normal lists alike, so those three must keep the same order. The benchmark compares
 * the bytes with those of the buffered writers, so a space, tab or comma changed here must be
 * changed there too. The results of fprintf are not looked at; a caller learns of a failed write
 * only from the stream.
 */
#include "FprintfExport.h"

#include "geometry/ColorPoint.h"
#include "geometry/NormalVector.h"
#include "geometry/PointCloud.h"
#include "geometry/TriangleMesh.h"

void FprintfVrml(std::FILE* file, const PointCloud& cloud, const TriangleMesh& mesh,
                 const Material& material) {
    std::fprintf(file, "#VRML V2.0 utf8\n\n");
    std::fprintf(file, "Transform\n{\n");
    // Half a turn about the x axis, in radians: y and z change sign, x stays.
    std::fprintf(file, "\trotation 1 0 0 3.14\n");
    std::fprintf(file, "\tchildren\n\t[\n");
    std::fprintf(file, "\t\tShape\n\t\t{\n");
    std::fprintf(file, "\t\t\tgeometry IndexedFaceSet\n\t\t\t{\n");
    // solid FALSE has both sides of a face drawn; ccw FALSE says that the corners run clockwise
    // when seen from the front.
    std::fprintf(file, "\t\t\t\tsolid FALSE\n");
    std::fprintf(file, "\t\t\t\tccw FALSE\n");
    std::fprintf(file, "\t\t\t\tcoordIndex [");
    const int triangles = mesh.GetTriangleCount();
    for (int t = 0; t < triangles; ++t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        for (int corner = 0; corner < 3; ++corner) {
            std::fprintf(file, " %d,", triangle->GetVertex(corner)->GetIndex());
        }
        // -1 ends a face: triangles (0, 1, 1000) and (1000, 1, 1001) give " 0, 1, 1000, -1, 1000,
        // 1, 1001, -1". With no triangles the brackets stay empty.
        std::fprintf(file, " -1");
        if (t + 1 < triangles) {
            std::fprintf(file, ",");
        }
    }
    std::fprintf(file, " ]\n");
    std::fprintf(file, "\t\t\t\tcoord Coordinate\n\t\t\t\t{\n");
    std::fprintf(file, "\t\t\t\t\tpoint [");
    const int points = cloud.GetCount();
    for (int i = 0; i < points; ++i) {
        const Vector3* p = cloud.GetPoint(i);
        std::fprintf(file, " %lf %lf %lf", p->x, p->y, p->z);
        if (i + 1 < points) {
            std::fprintf(file, ",");
        }
    }
    std::fprintf(file, " ]\n");
    std::fprintf(file, "\t\t\t\t}\n");
    std::fprintf(file, "\t\t\t\tcolor Color\n\t\t\t\t{\n");
    std::fprintf(file, "\t\t\t\t\tcolor [");
    for (int i = 0; i < points; ++i) {
        const ColorPoint* p = cloud.GetColorPoint(i);
        if (p != nullptr) {
            std::fprintf(file, " %lf %lf %lf", p->red, p->green, p->blue);
        } else {
            // A point without a colour is written as white. Leaving it out would shift each later
            // colour to the point before.
            std::fprintf(file, " %lf %lf %lf", 1.0, 1.0, 1.0);
        }
        if (i + 1 < points) {
            std::fprintf(file, ",");
        }
    }
    std::fprintf(file, " ]\n");
    std::fprintf(file, "\t\t\t\t}\n");
    std::fprintf(file, "\t\t\t\tnormal Normal\n\t\t\t\t{\n");
    std::fprintf(file, "\t\t\t\t\tvector [");
    // Counted by mesh vertices, not cloud points; the entries line up with the points when vertex
    // i holds point i.
    const int vertices = mesh.GetVertexCount();
    for (int i = 0; i < vertices; ++i) {
        const NormalVector* n = mesh.GetVertex(i)->GetNormal();
        if (n != nullptr) {
            std::fprintf(file, " %lf %lf %lf", n->GetX(), n->GetY(), n->GetZ());
        } else {
            // A unit vector along x fills the place of a missing normal, so that the later ones
            // keep their numbers.
            std::fprintf(file, " %lf %lf %lf", 1.0, 0.0, 0.0);
        }
        if (i + 1 < vertices) {
            std::fprintf(file, ",");
        }
    }
    std::fprintf(file, " ]\n");
    std::fprintf(file, "\t\t\t\t}\n");
    std::fprintf(file, "\t\t\t}\n");
    std::fprintf(file, "\t\t\tappearance Appearance\n\t\t\t{\n");
    std::fprintf(file, "\t\t\t\tmaterial Material\n\t\t\t\t{\n");
    std::fprintf(file, "\t\t\t\t\t transparency     %f\n", material.transparency);
    std::fprintf(file, "\t\t\t\t\t ambientIntensity %f\n", material.ambientIntensity);
    std::fprintf(file, "\t\t\t\t\t diffuseColor     %f %f %f\n", material.diffuseRed,
                 material.diffuseGreen, material.diffuseBlue);
    std::fprintf(file, "\t\t\t\t\t shininess        %f\n", material.shininess);
    std::fprintf(file, "\t\t\t\t}\n");
    std::fprintf(file, "\t\t\t}\n");
    std::fprintf(file, "\t\t}\n");
    std::fprintf(file, "\t]\n");
    std::fprintf(file, "}\n");
}

void FprintfRawTriangles(std::FILE* file, const TriangleMesh& mesh) {
    std::fprintf(file, "Object1\n");
    const int triangles = mesh.GetTriangleCount();
    for (int t = 0; t < triangles; ++t) {
        const MeshTriangle* triangle = mesh.GetTriangle(t);
        const Vector3* a = triangle->GetVertex(0)->GetPoint();
        const Vector3* b = triangle->GetVertex(1)->GetPoint();
        const Vector3* c = triangle->GetVertex(2)->GetPoint();
        // The corners are written out in full, so a point shared by several triangles is repeated
        // and the list needs no indices.
        std::fprintf(file, "%lf %lf %lf %lf %lf %lf %lf %lf %lf\n", a->x, a->y, a->z, b->x, b->y,
                     b->z, c->x, c->y, c->z);
    }
}
