#pragma once

// The command numbers of the program's own menus, toolbar and accelerators
// (its dialogs are built in code and need none). Kept beside the resources,
// which every layer's event tables name.
//
// The commands keep their classic numbers less a fixed offset: wx refuses menu
// item identifiers above 0x7FFF, and the offsets keep them above wx's own
// standard identifiers (wxID_NEW, wxID_OPEN, ... up to wxID_HIGHEST), which the
// standard commands use.
constexpr int kCommandOffset = 0x4000;
constexpr int kFrameworkCommandOffset = 0xC000;

enum : int {
    ID_VIEW_POINTS = 32771 - kCommandOffset,
    ID_VIEW_TRIANGLES = 32772 - kCommandOffset,
    ID_VIEW_EDGES = 32773 - kCommandOffset,
    ID_VIEW_LIGHT0 = 32776 - kCommandOffset,
    ID_VIEW_LIGHT1 = 32777 - kCommandOffset,
    ID_VIEW_LIGHT2 = 32778 - kCommandOffset,
    ID_VIEW_LIGHT3 = 32779 - kCommandOffset,
    ID_VIEW_AMBIENT = 32780 - kCommandOffset,
    ID_VIEW_COLOR = 32783 - kCommandOffset,
    ID_EXPORT_VRML = 32785 - kCommandOffset,
    ID_EXPORT_RHINO_POINTS = 32786 - kCommandOffset,
    ID_EXPORT_RHINO_TRIANGLES = 32787 - kCommandOffset,
    ID_EXPORT_RAW_TRIANGLES = 32788 - kCommandOffset,
    ID_VIEW_VERTEX_NORMALS = 32790 - kCommandOffset,
    ID_FILE_OPEN_SECOND = 32791 - kCommandOffset,
    ID_VIEW_TRANSFORMATION = 32793 - kCommandOffset,
    ID_VIEW_TEXTURE_MAP = 32794 - kCommandOffset,
    ID_EDIT_PREFERENCES = 32795 - kCommandOffset,
    ID_VIEW_SAVE_ALIGNMENT = 32796 - kCommandOffset,
    // The exports into today's exchange formats, in a block of their own.
    ID_EXPORT_PLY = 32810 - kCommandOffset,
    ID_EXPORT_PLY_ASCII = 32811 - kCommandOffset,
    ID_EXPORT_OBJ = 32812 - kCommandOffset,
    ID_EXPORT_GLTF = 32813 - kCommandOffset,

    // The viewer's own commands for scans of any size, in a block of their own.
    ID_VIEW_FIT = 32820 - kCommandOffset,
    ID_VIEW_CAMERA_PICTURE = 32821 - kCommandOffset,
    ID_FILE_SAVE_PICTURE = 32822 - kCommandOffset,
    ID_VIEW_REFINE_ALIGNMENT = 32823 - kCommandOffset,

    // Framework commands that wx has no identifier for, and Exit: under GTK
    // wx's own wxID_EXIT brings the stock key Ctrl+Q, which Tornesk does not
    // have.
    ID_EDIT_REDO = 57644 - kFrameworkCommandOffset,
    ID_APP_EXIT = 57665 - kFrameworkCommandOffset,
    ID_NEXT_PANE = 57680 - kFrameworkCommandOffset,
    ID_PREV_PANE = 57681 - kFrameworkCommandOffset,
    ID_VIEW_TOOLBAR = 59392 - kFrameworkCommandOffset,
    ID_VIEW_STATUS_BAR = 59393 - kFrameworkCommandOffset,
};
