#pragma once

#include "document/ExportWriter.h"

class Vector3;

// One point as a Rhino command reads it: "x,y,z" with six decimals each, then
// a line end. Both Rhino command lists give their points this way.
void WriteRhinoCoordinate(ExportWriter& out, const Vector3& point);
