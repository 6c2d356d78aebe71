/*
 * Serves the command texts from one map, keyed by command id. Get fetches a whole entry, and
 * Prompt and Tooltip each cut it at the first newline. An id without an entry gives an empty
 * string through all three, so a forgotten entry shows up as a blank prompt and not as an error.
 */
#include "app/StringTable.h"

#include <map>

#include <wx/defs.h>

#include "res/CommandIds.h"

namespace {

// The map is built on the first call and shared by all later ones; as a function-local static it
// is ready whenever it is asked for. Its values point to string literals, which last for the whole
// run. Should an id be listed twice, the map would keep just one of the two without any error.
const std::map<int, const char*>& Entries() {
    static const std::map<int, const char*> entries = {
        {ID_VIEW_POINTS, "View point data in file"},
        {ID_VIEW_TRIANGLES, "View triangles associated with the point file"},
        {ID_VIEW_EDGES, "View edges associated with the point file"},
        {ID_VIEW_COLOR, "Turn point color on and off."},
        {ID_EXPORT_VRML, "Export all data to VRML 2.0"},
        {ID_EXPORT_RHINO_POINTS,
         "Export data to points that can be loaded into Rhinoceros software"},
        {ID_EXPORT_RHINO_TRIANGLES,
         "Export data to triangles that can be loaded into Rhinoceros software"},
        {ID_EXPORT_RAW_TRIANGLES, "Export all triangles in RAW format"},
        {ID_EXPORT_PLY, "Export the scan as binary PLY"},
        {ID_EXPORT_PLY_ASCII, "Export the scan as text PLY"},
        {ID_EXPORT_OBJ, "Export the scan as Wavefront OBJ with its texture"},
        {ID_EXPORT_GLTF, "Export the scan as binary glTF 2.0 with its texture"},
        {ID_VIEW_VERTEX_NORMALS, "Toggles vertex and surface normals"},
        {ID_FILE_OPEN_SECOND,
         "Open Second Point Cloud for comparison with this one\nOpen Second Pointcloud"},
        {ID_VIEW_TRANSFORMATION,
         "View the transformation between the first and second pointclouds\n"
         "View the transformation between the first and second pointclouds"},
        {ID_VIEW_TEXTURE_MAP, "View Texture Map associated with model"},
        {ID_EDIT_PREFERENCES, "Edit Preferences"},
        {ID_VIEW_SAVE_ALIGNMENT,
         "Save the transformation from the first to the second pointcloud as a 4 x 4 "
         "matrix\nSave Alignment"},

        {ID_VIEW_FIT, "Frame the whole scan, whatever its size (key F)\nFit"},
        {ID_VIEW_CAMERA_PICTURE,
         "Show the camera picture; a click on it picks the point seen there\nCamera Picture"},
        {ID_FILE_SAVE_PICTURE, "Save the view as a PNG picture\nSave Picture"},
        {ID_VIEW_REFINE_ALIGNMENT,
         "Fit the first pointcloud onto the second, starting from the present "
         "transformation\nRefine Alignment"},
        {ID_EDIT_REDO, "Redo the previously undone action\nRedo"},

        {wxID_NEW, "Create a new document\nNew"},
        {wxID_OPEN, "Open an existing document\nOpen"},
        {wxID_SAVE, "Save the active document\nSave"},
        {wxID_SAVEAS, "Save the active document with a new name\nSave As"},
        {wxID_PRINT_SETUP, "Change the printer and printing options\nPrint Setup"},
        {wxID_PRINT, "Print the active document\nPrint"},
        {wxID_PREVIEW, "Display full pages\nPrint Preview"},
        {wxID_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
        {wxID_CUT, "Cut the selection and put it on the Clipboard\nCut"},
        {wxID_PASTE, "Insert Clipboard contents\nPaste"},
        {wxID_UNDO, "Undo the last action\nUndo"},
        {wxID_ABOUT, "Display program information, version number and copyright\nAbout"},
        {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
        {ID_NEXT_PANE, "Switch to the next window pane\nNext Pane"},
        {ID_PREV_PANE, "Switch back to the previous window pane\nPrevious Pane"},
        {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
        {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
    };
    return entries;
}

}  // namespace

wxString StringTable::Get(int id) {
    // The recent-file ids share one text, so the whole range is answered before the map is
    // searched. The text has no newline, hence no tooltip.
    if (id >= wxID_FILE1 && id <= wxID_FILE9) {
        return "Open this document";
    }
    // The map is const, so it is searched with find; operator[] would have to add an entry for an
    // unknown id.
    const auto found = Entries().find(id);
    return found == Entries().end() ? wxString() : wxString(found->second);
}

wxString StringTable::Prompt(int id) {
    // BeforeFirst returns the whole string when there is no newline, so "Edit Preferences" is its
    // own prompt, while "Save the active document\nSave" gives "Save the active document".
    return Get(id).BeforeFirst('\n');
}

wxString StringTable::Tooltip(int id) {
    // AfterFirst returns an empty string when there is no newline, so "Edit Preferences" has no
    // tooltip, while "Save the active document\nSave" gives "Save".
    return Get(id).AfterFirst('\n');
}

wxString StringTable::IdleMessage() {
    return "Ready";
}
