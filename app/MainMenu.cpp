/*
 * Builds the menu bar from the innermost submenus outwards; each menu is handed to its parent,
 * which then owns and deletes it. One helper adds the plain items and looks up their prompts by
 * command id. Other code relies on the order here: the main frame takes the first menu as File,
 * and RecentFileMenu places its entries by where Exit stands.
 */
#include "app/MainMenu.h"

#include <wx/menu.h>

#include "app/StringTable.h"
#include "res/CommandIds.h"

namespace {

// An id without a string-table entry gets an empty prompt. In the label, "&" marks the mnemonic,
// and the text after a tab is shown as the shortcut and also read by wxWidgets as an accelerator.
void Add(wxMenu* menu, int id, const wxString& text, wxItemKind kind = wxITEM_NORMAL) {
    menu->Append(id, text, StringTable::Prompt(id), kind);
}

wxMenu* CreateFileMenu() {
    auto* rhino = new wxMenu;
    Add(rhino, ID_EXPORT_RHINO_POINTS, "Points");
    Add(rhino, ID_EXPORT_RHINO_TRIANGLES, "Triangles");

    // The plural is needed, since export is a C++ keyword.
    auto* exports = new wxMenu;
    Add(exports, ID_EXPORT_RAW_TRIANGLES, "Raw Triangles");
    exports->AppendSubMenu(rhino, "Rhino");
    Add(exports, ID_EXPORT_VRML, "VRML 2.0");
    exports->AppendSeparator();
    Add(exports, ID_EXPORT_PLY, "PLY");
    Add(exports, ID_EXPORT_PLY_ASCII, "PLY (Text)");
    Add(exports, ID_EXPORT_OBJ, "Wavefront OBJ");
    Add(exports, ID_EXPORT_GLTF, "glTF 2.0 Binary");

    auto* file = new wxMenu;
    Add(file, wxID_NEW, "&New\tCtrl+N");
    Add(file, wxID_OPEN, "&Open...\tCtrl+O");
    // CreateMainAccelerators has no entry for this key, so the label alone defines it; wxWidgets
    // accepts "-" as well as "+" after the modifier.
    Add(file, ID_FILE_OPEN_SECOND, "Open &2nd Pointcloud\tCtrl-2");
    Add(file, wxID_SAVE, "&Save\tCtrl+S");
    Add(file, wxID_SAVEAS, "Save &As...");
    Add(file, ID_FILE_SAVE_PICTURE, "Save P&icture...");
    file->AppendSeparator();
    file->AppendSubMenu(exports, "Export");
    file->AppendSeparator();
    Add(file, wxID_PRINT, "&Print...\tCtrl+P");
    Add(file, wxID_PREVIEW, "Print Pre&view");
    Add(file, wxID_PRINT_SETUP, "P&rint Setup...");
    file->AppendSeparator();
    // The first RecentFileMenu::Refresh removes this item and puts the history's entries, or a
    // greyed item of the same name, in its place.
    Add(file, wxID_FILE1, "Recent File");
    // This separator must stay directly above Exit: RecentFileMenu inserts one place above Exit,
    // so an item between the two would leave the recent files below the line.
    file->AppendSeparator();
    Add(file, ID_APP_EXIT, "E&xit");
    return file;
}

wxMenu* CreateEditMenu() {
    auto* edit = new wxMenu;
    // Undo, Cut, Copy and Paste are greyed by CTorneskApp when no earlier handler answers their
    // update events.
    Add(edit, wxID_UNDO, "&Undo\tCtrl+Z");
    Add(edit, ID_EDIT_REDO, "&Redo\tCtrl+Y");
    edit->AppendSeparator();
    Add(edit, wxID_CUT, "Cu&t\tCtrl+X");
    Add(edit, wxID_COPY, "&Copy\tCtrl+C");
    Add(edit, wxID_PASTE, "&Paste\tCtrl+V");
    Add(edit, ID_EDIT_PREFERENCES, "Preferences...");
    return edit;
}

wxMenu* CreateViewMenu() {
    auto* lights = new wxMenu;
    // Items that show a state need wxITEM_CHECK, because wxWidgets allows a tick only on checkable
    // items.
    Add(lights, ID_VIEW_AMBIENT, "Ambient", wxITEM_CHECK);
    Add(lights, ID_VIEW_LIGHT0, "Light 0", wxITEM_CHECK);
    Add(lights, ID_VIEW_LIGHT1, "Light 1", wxITEM_CHECK);
    Add(lights, ID_VIEW_LIGHT2, "Light 2", wxITEM_CHECK);
    Add(lights, ID_VIEW_LIGHT3, "Light 3", wxITEM_CHECK);

    auto* view = new wxMenu;
    Add(view, ID_VIEW_TOOLBAR, "&Toolbar", wxITEM_CHECK);
    Add(view, ID_VIEW_STATUS_BAR, "&Status Bar", wxITEM_CHECK);
    view->AppendSeparator();
    Add(view, ID_VIEW_COLOR, "Color", wxITEM_CHECK);
    view->AppendSubMenu(lights, "Lights");
    Add(view, ID_VIEW_VERTEX_NORMALS, "Vertex Normals", wxITEM_CHECK);
    view->AppendSeparator();
    Add(view, ID_VIEW_POINTS, "Points", wxITEM_CHECK);
    Add(view, ID_VIEW_EDGES, "Edges", wxITEM_CHECK);
    Add(view, ID_VIEW_TRIANGLES, "Triangles", wxITEM_CHECK);
    Add(view, ID_VIEW_TEXTURE_MAP, "Texture Map", wxITEM_CHECK);
    view->AppendSeparator();
    Add(view, ID_VIEW_FIT, "&Fit");
    Add(view, ID_VIEW_CAMERA_PICTURE, "Camera &Picture", wxITEM_CHECK);
    view->AppendSeparator();
    Add(view, ID_VIEW_REFINE_ALIGNMENT, "&Refine Alignment");
    Add(view, ID_VIEW_SAVE_ALIGNMENT, "Save Alignment...");
    // The starting picture only: the view's update handlers set every tick
    // from its flags when the menu opens.
    for (const int id : {ID_VIEW_POINTS, ID_VIEW_EDGES, ID_VIEW_TRIANGLES, ID_VIEW_TEXTURE_MAP}) {
        view->Check(id, true);
    }
    return view;
}

wxMenu* CreateHelpMenu() {
    auto* help = new wxMenu;
    // CTorneskApp handles this command; menu events that the frame leaves alone go on to the
    // application.
    Add(help, wxID_ABOUT, "&About Tornesk...");
    return help;
}

}  // namespace

wxMenuBar* CreateMainMenuBar() {
    auto* bar = new wxMenuBar;
    bar->Append(CreateFileMenu(), "&File");
    bar->Append(CreateEditMenu(), "&Edit");
    bar->Append(CreateViewMenu(), "&View");
    bar->Append(CreateHelpMenu(), "&Help");
    return bar;
}
