#pragma once

// wx/weakref.h uses std::is_base_of without including its header.
#include <type_traits>

#include <wx/weakref.h>

#include "interaction/DragTracker.h"
#include "interaction/ViewHistory.h"
#include "interaction/wx/CameraPictureFrame.h"
#include "render/wx/SceneView.h"

class wxKeyEvent;
class wxMouseEvent;
class wxUpdateUIEvent;

// The one view of the document, as the document template makes it: the scene
// view (render/wx) with what the user does to it: dragging, the navigation
// keys, the display toggles, the transformation report, Preferences and Save
// Alignment; framing, zoom and point size, Undo and Redo of all of these,
// picking a point in the view or on the camera picture, and Save Picture.
// Its handlers are bound here, on the view; the canvas hands the view every
// event of its window.
class CTorneskView : public CSceneView {
  public:
    CTorneskView();
    ~CTorneskView() override;

    bool OnCreate(wxDocument* doc, long flags) override;

    // Records one Undo step that takes the view back to before, from what it
    // shows now. For a command that changes the view in its own way (say, an
    // alignment computed from the clouds): copy the view (a ViewState) first,
    // change it, then call this once. Nothing is recorded when nothing
    // changed.
    void RecordViewStep(const ViewState& before);

    // Picks point index of the first cloud: marks it in the view and on the
    // camera picture and describes it in the status bar. -1 clears the pick.
    void PickPoint(int index);
    int GetPickedPoint() const { return m_pickedPoint; }

    // The size of a drawn point, 1 to 10, kept in the settings for the next
    // run.
    void SetPointSize(int size);

    // Frames the whole scan at any scale (View > Fit, key F, the toolbar).
    void FitScene();

    const ViewHistory& GetHistory() const { return m_history; }
    CCameraPictureFrame* GetCameraPicture() const { return m_pCameraPicture; }

  protected:
    void OnDocumentChanged() override;
    void OnSceneRebuilt() override;

  private:
    void BindInteraction();
    void BindViewerCommands();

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
    void OnViewRefineAlignment(wxCommandEvent& event);
    void OnUpdateViewRefineAlignment(wxUpdateUIEvent& event);

    void OnLeftDoubleClick(wxMouseEvent& event);
    void OnMouseWheel(wxMouseEvent& event);
    void OnViewFit(wxCommandEvent& event);
    void OnEditUndo(wxCommandEvent& event);
    void OnUpdateEditUndo(wxUpdateUIEvent& event);
    void OnEditRedo(wxCommandEvent& event);
    void OnUpdateEditRedo(wxUpdateUIEvent& event);
    void OnViewCameraPicture(wxCommandEvent& event);
    void OnUpdateViewCameraPicture(wxUpdateUIEvent& event);
    void OnFileSavePicture(wxCommandEvent& event);

    // Puts the view as saved (an Undo or Redo step), rebuilding the scene
    // first when a display flag or the background differs.
    void ReturnTo(const ViewState& saved);
    // The key handled, with an Undo step of its own or joining a run of
    // keys; false for a key the view does not use.
    bool HandleViewKey(int keyCode);
    // The pick from a click on the camera picture.
    void PickByCameraPixel(double row, double column);
    // Width over height of the drawing area; 4:3 before it has a size.
    double GetAspect() const;

    // Where the cursor was last seen over the view, and whether a drag the
    // view saw begin is going on.
    DragTracker m_dragTracker;
    ViewHistory m_history;
    // Whether the drag going on has recorded its Undo step.
    bool m_bDragRecorded = false;
    int m_pickedPoint = -1;
    // Goes null by itself should the window go first (its parent, the main
    // frame, takes it along when it closes).
    wxWeakRef<CCameraPictureFrame> m_pCameraPicture;

    wxDECLARE_DYNAMIC_CLASS(CTorneskView);
};
