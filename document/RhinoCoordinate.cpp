/*
 * Prints a point's three coordinates as one comma-separated line through the export writer.
 */
#include "document/RhinoCoordinate.h"

#include "geometry/Vector3.h"

void WriteRhinoCoordinate(ExportWriter& out, const Vector3& point) {
    out.Fixed(point.x);
    out.Text(",");
    out.Fixed(point.y);
    out.Text(",");
    out.Fixed(point.z);
    out.Text("\n");
}
