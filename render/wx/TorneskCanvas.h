#pragma once

#include <wx/glcanvas.h>

// The view's window: a double-buffered RGBA GL canvas with a depth buffer. Its
// paint, size, erase, mouse and key events go to the view's own event table
// first; what the view does not handle gets the toolkit's default treatment.
class CTorneskCanvas : public wxGLCanvas {
  public:
    CTorneskCanvas(wxWindow* parent, const wxGLAttributes& attributes, wxEvtHandler* view);

    // The deepest depth buffer the display offers, 32 bits preferred. An
    // attribute list the display cannot serve would give a context that is
    // not usable, so each depth is checked, with a fresh list for each.
    static wxGLAttributes ChooseAttributes();

    // Stops forwarding, for a view that goes away before its window.
    void DetachView() { m_pView = nullptr; }

  private:
    void Forward(wxEvent& event);

    wxEvtHandler* m_pView;
};
