/*
 * Turns mouse, key and menu events into changes of the view, which is itself the view record that
 * the drag tracker and the matrix functions take as *this. Drags, display toggles and preferences
 * copy that record first, change it in place and then record the step from the copy, so the copy
 * has to be taken before the first change. A button press sets where a drag is measured from, the
 * moves apply it, and m_bDragRecorded keeps the later moves of the same drag from adding steps to
 * m_history.
 */
#include "interaction/wx/TorneskView.h"

#include <wx/event.h>

#include "document/ExportResult.h"
#include "document/wx/TorneskDoc.h"
#include "interaction/AlignmentFile.h"
#include "interaction/NavigationKey.h"
#include "interaction/TransformationReport.h"
#include "interaction/ViewMatrices.h"
#include "interaction/ViewSnapshot.h"
#include "interaction/wx/PreferencesDlg.h"
#include "interaction/wx/ViewKeys.h"
#include "render/DisplayFlags.h"
#include "render/wx/TorneskCanvas.h"
#include "res/CommandIds.h"
#include "wxbase/FileChoice.h"
#include "wxbase/FilePrompter.h"
#include "wxbase/TorneskMessage.h"

namespace {

// Without a canvas, insideView keeps the default of MouseInput. The client rectangle excludes its
// far edges: in a view 800 wide, x = 799 is inside and x = 800 is not.
MouseInput ToMouseInput(const wxMouseEvent& event, const wxWindow* canvas) {
    MouseInput input;
    input.leftDown = event.LeftIsDown();
    input.rightDown = event.RightIsDown();
    input.ctrlDown = event.ControlDown();
    input.shiftDown = event.ShiftDown();
    input.x = event.GetX();
    input.y = event.GetY();
    if (canvas) {
        input.insideView = wxRect(canvas->GetClientSize()).Contains(event.GetPosition());
    }
    return input;
}

FileChoice AlignmentFileChoice() {
    return {"txt", "Alignment Matrix (*.txt)|*.txt|All Files (*.*)|*.*"};
}

}  // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CTorneskView, CSceneView);

CTorneskView::CTorneskView() {
    BindInteraction();
    BindViewerCommands();
}

void CTorneskView::BindInteraction() {
    Bind(wxEVT_MOTION, &CTorneskView::OnMouseMove, this);
    Bind(wxEVT_LEFT_DOWN, &CTorneskView::OnLButtonDown, this);
    Bind(wxEVT_LEFT_UP, &CTorneskView::OnLButtonUp, this);
    Bind(wxEVT_RIGHT_DOWN, &CTorneskView::OnButtonDown, this);
    Bind(wxEVT_MIDDLE_DOWN, &CTorneskView::OnButtonDown, this);
    // The toolkit reports the second press of a double click only as these.
    Bind(wxEVT_LEFT_DCLICK, &CTorneskView::OnLeftDoubleClick, this);
    Bind(wxEVT_RIGHT_DCLICK, &CTorneskView::OnButtonDown, this);
    Bind(wxEVT_MIDDLE_DCLICK, &CTorneskView::OnButtonDown, this);
    Bind(wxEVT_ENTER_WINDOW, &CTorneskView::OnEnterWindow, this);
    Bind(wxEVT_KEY_DOWN, &CTorneskView::OnKeyDown, this);

    // One pair of handlers serves the whole table; the command id leads each back to its flag.
    for (const DisplayFlag& flag : kDisplayFlags) {
        Bind(wxEVT_MENU, &CTorneskView::OnViewDisplayFlag, this, flag.commandId);
        Bind(wxEVT_UPDATE_UI, &CTorneskView::OnUpdateViewDisplayFlag, this, flag.commandId);
    }
    Bind(wxEVT_MENU, &CTorneskView::OnViewTransformation, this, ID_VIEW_TRANSFORMATION);
    Bind(wxEVT_UPDATE_UI, &CTorneskView::OnUpdateViewTransformation, this, ID_VIEW_TRANSFORMATION);
    Bind(wxEVT_MENU, &CTorneskView::OnEditPreferences, this, ID_EDIT_PREFERENCES);
    Bind(wxEVT_MENU, &CTorneskView::OnViewSaveAlignment, this, ID_VIEW_SAVE_ALIGNMENT);
    Bind(wxEVT_UPDATE_UI, &CTorneskView::OnUpdateViewSaveAlignment, this, ID_VIEW_SAVE_ALIGNMENT);
    Bind(wxEVT_MENU, &CTorneskView::OnViewRefineAlignment, this, ID_VIEW_REFINE_ALIGNMENT);
    Bind(wxEVT_UPDATE_UI, &CTorneskView::OnUpdateViewRefineAlignment, this,
         ID_VIEW_REFINE_ALIGNMENT);
}

void CTorneskView::OnMouseMove(wxMouseEvent& event) {
    // Copied before Move changes the view in place; only the ViewState part is kept.
    const ViewState before = *this;
    const MouseInput input = ToMouseInput(event, GetCanvas());
    m_dragTracker.Move(input, *this);
    // A whole drag is one Undo step, recorded at its first move that
    // changes the view.
    if (!m_bDragRecorded && !SameView(before, *this)) {
        m_history.Record(before, *this);
        m_bDragRecorded = true;
    }
    // With both buttons up the drag is over, so the next change by dragging records a step of its
    // own.
    if (!input.leftDown && !input.rightDown) {
        m_bDragRecorded = false;
    }
    // Also when nothing changed: every move repaints.
    Repaint();
    event.Skip();
}

void CTorneskView::OnButtonDown(wxMouseEvent& event) {
    // A drag is measured from where its button went down, and is an Undo
    // step of its own.
    m_dragTracker.Press(event.GetX(), event.GetY());
    m_bDragRecorded = false;
    // Even a click that moves nothing ends a run of key presses or notches.
    m_history.EndKeyRun();
    event.Skip();
}

// Leaves m_bDragRecorded alone, so coming back in does not split the drag into two Undo steps.
void CTorneskView::OnEnterWindow(wxMouseEvent& event) {
    // A drag held across the view's border goes on from where it comes in.
    m_dragTracker.Enter(ToMouseInput(event, GetCanvas()));
    event.Skip();
}

void CTorneskView::OnLButtonDown(wxMouseEvent& event) {
    OnButtonDown(event);
}

// The drag is not closed here: OnMouseMove notices the release from the button state of the next
// move.
void CTorneskView::OnLButtonUp(wxMouseEvent& event) {
    event.Skip();
}

void CTorneskView::OnKeyDown(wxKeyEvent& event) {
    if (HandleViewKey(event.GetKeyCode())) {
        Repaint();
    }
    event.Skip();
}

void CTorneskView::OnViewDisplayFlag(wxCommandEvent& event) {
    // Bound only for the table's commands.
    const ViewState before = *this;
    bool& flag = this->*FindDisplayFlag(event.GetId())->field;
    flag = !flag;
    RebuildScene();
    // The toggle and the reset of the pose it brings are one step.
    RecordViewStep(before);
}

void CTorneskView::OnUpdateViewDisplayFlag(wxUpdateUIEvent& event) {
    event.Check(this->*FindDisplayFlag(event.GetId())->field);
}

// Also answers for saving and refining the alignment, which need a second cloud just the same.
void CTorneskView::OnUpdateViewTransformation(wxUpdateUIEvent& event) {
    const CTorneskDoc* doc = GetTorneskDoc();
    event.Enable(doc && doc->m_bSecondCloud);
}

void CTorneskView::OnViewTransformation(wxCommandEvent&) {
    TorneskMessageBox(FormatTransformationReport(*this), wxICON_INFORMATION);
}

void CTorneskView::OnEditPreferences(wxCommandEvent&) {
    CPreferencesDlg dialog;
    // The validators read the members when the dialog opens, so they are filled before ShowModal.
    dialog.SetColor(m_backgroundColor);
    dialog.m_nPointSize = m_pointSize;
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    const ViewState before = *this;
    dialog.GetColor(m_backgroundColor);
    SetPointSize(dialog.m_nPointSize);
    // The rebuild comes before the recording, so a pose it resets belongs to the same Undo step.
    RebuildScene();
    RecordViewStep(before);
}

void CTorneskView::OnViewSaveAlignment(wxCommandEvent&) {
    const CTorneskDoc* doc = GetTorneskDoc();
    if (!doc || !doc->m_bSecondCloud) {
        return;
    }
    const wxString path = FilePrompter::Current().ChooseSavePath(AlignmentFileChoice());
    if (path.empty()) {
        return;
    }
    // The first cloud is drawn about its centroid, so the saved matrix takes that shift in: with
    // an identity relative transform and a centroid of (10, 0, 0), the file point (10, 0, 0) goes
    // to (0, 0, 0).
    const Matrix4 matrix = AlignmentMatrix(*this, doc->m_firstCloudCentroid);
    ExportFailure failure;
    const ExportResult result = SaveAlignmentFile(std::string(path.fn_str()), matrix, &failure);
    // A written file brings no message; only a failure is shown.
    if (result != ExportResult::Written) {
        TorneskMessageBox(wxString(DescribeExportResult(result, failure)));
    }
}

void CTorneskView::OnUpdateViewSaveAlignment(wxUpdateUIEvent& event) {
    OnUpdateViewTransformation(event);
}
