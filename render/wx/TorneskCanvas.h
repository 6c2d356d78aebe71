#pragma once

#include <wx/glcanvas.h>

// The view's window: a double-buffered RGBA GL canvas with a depth buffer.
// Every event of the window goes to the view first, to whatever handlers the
// view has bound; what the view does not handle, or skips, gets the window's
// own treatment.
class CTorneskCanvas : public wxGLCanvas {
  public:
    CTorneskCanvas(wxWindow* parent, const wxGLAttributes& attributes, wxEvtHandler* view);

    // The deepest depth buffer the display offers, 32 bits preferred. An
    // attribute list the display cannot serve would give a context that is
    // not usable, so each depth is checked, with a fresh list for each.
    static wxGLAttributes ChooseAttributes();

    // Stops forwarding, for a view that goes away before its window.
    void DetachView() { m_pView = nullptr; }

  protected:
    bool TryBefore(wxEvent& event) override;

  private:
    wxEvtHandler* m_pView;
};
