/*
 * Finds the window's top-level parent and passes the text on if a dynamic_cast shows it is a sink.
 */
#include "wxbase/StatusSink.h"

#include <wx/toplevel.h>

void ShowStatus(wxWindow* window, const wxString& text) {
    if (!window) {
        return;
    }
    if (auto* sink = dynamic_cast<StatusSink*>(wxGetTopLevelParent(window))) {
        sink->ShowStatus(text);
    }
}
