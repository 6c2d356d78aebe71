#include "render/wx/TorneskCanvas.h"

CTorneskCanvas::CTorneskCanvas(wxWindow* parent, const wxGLAttributes& attributes,
                               wxEvtHandler* view)
    : wxGLCanvas(parent, attributes, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                 wxFULL_REPAINT_ON_RESIZE | wxWANTS_CHARS),
      m_pView(view) {
    // The GL frame clears the whole window; letting the toolkit erase it
    // first would only flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_SIZE, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_ERASE_BACKGROUND, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_MOTION, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_LEFT_DOWN, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_LEFT_UP, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_RIGHT_DOWN, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_MIDDLE_DOWN, &CTorneskCanvas::Forward, this);
    // The toolkit reports the second press of a double click only as these.
    Bind(wxEVT_LEFT_DCLICK, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_RIGHT_DCLICK, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_MIDDLE_DCLICK, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_ENTER_WINDOW, &CTorneskCanvas::Forward, this);
    Bind(wxEVT_KEY_DOWN, &CTorneskCanvas::Forward, this);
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

void CTorneskCanvas::Forward(wxEvent& event) {
    if (!m_pView || !m_pView->ProcessEventLocally(event)) {
        event.Skip();
    }
}
