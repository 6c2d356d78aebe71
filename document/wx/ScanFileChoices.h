#pragma once

#include "wxbase/FileChoice.h"

// The choices of the document's file dialogs: the point files it opens and
// the files it exports.
FileChoice PointFileChoice();
FileChoice VrmlFileChoice();
FileChoice CommandListFileChoice();
FileChoice RawTrianglesFileChoice();
FileChoice PlyFileChoice();
FileChoice ObjFileChoice();
FileChoice GltfFileChoice();
