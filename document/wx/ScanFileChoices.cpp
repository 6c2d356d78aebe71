/*
 * Pairs a file extension with a wildcard string for each of the document's file dialogs; in a
 * wildcard, descriptions and patterns alternate between bars.
 */
#include "document/wx/ScanFileChoices.h"

FileChoice PointFileChoice() {
    return {"pts", "Point Files (*.pts)|*.pts|PLY Files (*.ply)|*.ply|All Files (*.*)|*.*"};
}

FileChoice VrmlFileChoice() {
    return {"wrl", "VRML Files(*.wrl)|*.wrl|All Files (*.*)|*.*"};
}

FileChoice CommandListFileChoice() {
    // Shared by the Rhino points and Rhino triangles exports.
    return {"txt", "Command Lists(*.txt)|*.txt|All Files (*.*)|*.*"};
}

FileChoice RawTrianglesFileChoice() {
    return {"raw", "Raw Triangles(*.raw)|*.raw|All Files (*.*)|*.*"};
}

FileChoice PlyFileChoice() {
    // Shared by the Ply and PlyAscii exports.
    return {"ply", "PLY Files (*.ply)|*.ply|All Files (*.*)|*.*"};
}

FileChoice ObjFileChoice() {
    return {"obj", "Wavefront OBJ Files (*.obj)|*.obj|All Files (*.*)|*.*"};
}

FileChoice GltfFileChoice() {
    return {"glb", "glTF Binary Files (*.glb)|*.glb|All Files (*.*)|*.*"};
}
