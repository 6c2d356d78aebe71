#pragma once

#include "interaction/DragTracker.h"
#include "render/wx/SceneView.h"

class wxKeyEvent;
class wxMouseEvent;
class wxUpdateUIEvent;

// The one view of the document, as the document template makes it: the scene
// view (render/wx) with what the user does to it: dragging, the navigation
// keys, the display toggles, the transformation report, Preferences and Save
// Alignment. Its handlers are bound here, on the view; the canvas hands the
// view every event of its window.
class CTorneskView : public CSceneView {
  public:
    CTorneskView();

  private:
    void BindInteraction();

    void OnMouseMove(wxMouseEvent& event);
    void OnLButtonDown(wxMouseEvent& event);
    void OnLButtonUp(wxMouseEvent& event);
    void OnButtonDown(wxMouseEvent& event);
    void OnEnterWindow(wxMouseEvent& event);
    void OnKeyDown(wxKeyEvent& event);

    // The display toggles of the table in render/DisplayFlags.h: each inverts
    // its flag and rebuilds at once; the check mark shows the flag.
    void OnViewDisplayFlag(wxCommandEvent& event);
    void OnUpdateViewDisplayFlag(wxUpdateUIEvent& event);

    void OnViewTransformation(wxCommandEvent& event);
    void OnUpdateViewTransformation(wxUpdateUIEvent& event);
    void OnEditPreferences(wxCommandEvent& event);
    void OnViewSaveAlignment(wxCommandEvent& event);
    void OnUpdateViewSaveAlignment(wxUpdateUIEvent& event);

    // Where the cursor was last seen over the view, and whether a drag the
    // view saw begin is going on.
    DragTracker m_dragTracker;

    wxDECLARE_DYNAMIC_CLASS(CTorneskView);
};
