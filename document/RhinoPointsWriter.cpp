/*
 * Wraps all the cloud's points in a single command; an empty cloud still writes the opening and
 * closing lines.
 */
#include "document/RhinoPointsWriter.h"

#include "document/RhinoCoordinate.h"
#include "geometry/PointCloud.h"

void WriteRhinoPoints(ExportWriter& out, const PointCloud& cloud) {
    out.Text("Points\n");
    const int count = cloud.GetCount();
    for (int i = 0; i < count; ++i) {
        WriteRhinoCoordinate(out, *cloud.GetPoint(i));
    }
    out.Text("Enter\n");
}
