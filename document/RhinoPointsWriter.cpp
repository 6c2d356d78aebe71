#include "document/RhinoPointsWriter.h"

#include "geometry/PointCloud.h"

void WriteRhinoPoints(ExportWriter& out, const PointCloud& cloud) {
    out.Text("Points\n");
    const int count = cloud.GetCount();
    for (int i = 0; i < count; ++i) {
        const Vector3* point = cloud.GetPoint(i);
        out.Fixed(point->x);
        out.Text(",");
        out.Fixed(point->y);
        out.Text(",");
        out.Fixed(point->z);
        out.Text("\n");
    }
    out.Text("Enter\n");
}
