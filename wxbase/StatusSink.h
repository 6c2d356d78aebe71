#pragma once

#include <wx/string.h>

class wxWindow;

// Where a line of status text goes: the frame's message pane. The frame
// implements this, so that the document and the view report without knowing
// the frame or the panes of its status bar.
class StatusSink {
  public:
    virtual ~StatusSink() = default;

    virtual void ShowStatus(const wxString& text) = 0;
};

// Shows text through the status sink of window's top-level window; nothing
// when window is null or its top-level window is no sink.
void ShowStatus(wxWindow* window, const wxString& text);
