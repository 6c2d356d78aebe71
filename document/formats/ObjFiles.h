#pragma once

class ExportFiles;
struct ExportSource;

// The OBJ export's files: the OBJ the user chose and, when the points have
// camera pixels and there is a picture, its material library (scan.mtl) and
// the picture (scan.png) beside it as companions, which the OBJ names. A
// companion that cannot be made leaves the export as "Could not open file".
void WriteObjFiles(ExportFiles& files, const ExportSource& source);
