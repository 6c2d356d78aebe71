#pragma once

#include "document/ExportWriter.h"

class PointCloud;

// A Rhino command list that places every point of the cloud: "Points", one
// "x,y,z" line per point in cloud order, "Enter".
void WriteRhinoPoints(ExportWriter& out, const PointCloud& cloud);
