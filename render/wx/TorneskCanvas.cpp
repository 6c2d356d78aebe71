#include "render/wx/TorneskCanvas.h"

CTorneskCanvas::CTorneskCanvas(wxWindow* parent, const wxGLAttributes& attributes,
                               wxEvtHandler* view)
    : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      m_pView(view) {
    // The GL frame clears the whole window; letting the toolkit erase it
    // first would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
}

wxGLAttributes CTorneskCanvas::ChooseAttributes() {
    for (const int depth : {32, 24, 16}) {
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(depth).EndList();
        if (wxGLCanvas::IsDisplaySupported(attributes)) {
            return attributes;
        }
    }
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().EndList();
    return attributes;
}

bool CTorneskCanvas::TryBefore(wxEvent& event) {
    // Locally: an event the view leaves must not travel on from the view,
    // since the window passes it to its parent itself where it should.
    if (m_pView && m_pView->ProcessEventLocally(event)) {
        return true;
    }
    return wxGLCanvas::TryBefore(event);
}
