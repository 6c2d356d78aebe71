// CTorneskView (declared in render/wx/TorneskView.h): its mouse, key,
// transformation-report and Preferences handlers. The view's event table in
// render/wx/TorneskView.cpp routes the events here.

#include <wx/event.h>

#include "render/wx/TorneskView.h"

void CTorneskView::OnMouseMove(wxMouseEvent& event) {
    event.Skip();
}

void CTorneskView::OnLButtonDown(wxMouseEvent& event) {
    event.Skip();
}

void CTorneskView::OnLButtonUp(wxMouseEvent& event) {
    event.Skip();
}

void CTorneskView::OnKeyDown(wxKeyEvent& event) {
    event.Skip();
}

void CTorneskView::OnViewTransformation(wxCommandEvent&) {}

void CTorneskView::OnEditPreferences(wxCommandEvent&) {}
