#include "document/wx/ScanFileChoices.h"

FileChoice PointFileChoice() {
    return {"pts", "Point Files (*.pts)|*.pts|All Files (*.*)|*.*"};
}

FileChoice VrmlFileChoice() {
    return {"wrl", "VRML Files(*.wrl)|*.wrl|All Files (*.*)|*.*"};
}

FileChoice CommandListFileChoice() {
    return {"txt", "Command Lists(*.txt)|*.txt|All Files (*.*)|*.*"};
}

FileChoice RawTrianglesFileChoice() {
    return {"raw", "Raw Triangles(*.raw)|*.raw|All Files (*.*)|*.*"};
}
