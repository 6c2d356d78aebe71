// CTorneskView (declared in render/wx/TorneskView.h): its mouse, key,
// transformation-report, Preferences and Save Alignment handlers. The view's
// event table in render/wx/TorneskView.cpp routes the events here.

#include <wx/event.h>

#include "document/ExportResult.h"
#include "document/wx/FileChoice.h"
#include "document/wx/FilePrompter.h"
#include "document/wx/TorneskDoc.h"
#include "document/wx/TorneskMessage.h"
#include "interaction/AlignmentFile.h"
#include "interaction/DragTracker.h"
#include "interaction/NavigationKey.h"
#include "interaction/TransformationReport.h"
#include "interaction/ViewMatrices.h"
#include "interaction/wx/PreferencesDlg.h"
#include "interaction/wx/ViewKeys.h"
#include "render/wx/TorneskCanvas.h"
#include "render/wx/TorneskView.h"

namespace {

// Where the cursor was last seen over the view: one for the whole program,
// like the pointer itself.
DragTracker& Tracker() {
    static DragTracker tracker;
    return tracker;
}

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

void CTorneskView::OnMouseMove(wxMouseEvent& event) {
    Tracker().Move(ToMouseInput(event, GetCanvas()), *this);
    // Also when nothing changed: every move repaints.
    if (GetCanvas()) {
        GetCanvas()->Refresh(false);
    }
    event.Skip();
}

void CTorneskView::OnButtonDown(wxMouseEvent& event) {
    // A drag is measured from where its button went down.
    Tracker().Press(event.GetX(), event.GetY());
    event.Skip();
}

void CTorneskView::OnEnterWindow(wxMouseEvent& event) {
    // A drag held across the view's border goes on from where it comes in.
    Tracker().Enter(ToMouseInput(event, GetCanvas()));
    event.Skip();
}

void CTorneskView::OnLButtonDown(wxMouseEvent& event) {
    OnButtonDown(event);
}

void CTorneskView::OnLButtonUp(wxMouseEvent& event) {
    event.Skip();
}

void CTorneskView::OnKeyDown(wxKeyEvent& event) {
    NavigationKey key;
    if (ToNavigationKey(event.GetKeyCode(), key)) {
        ApplyNavigationKey(*this, key);
        if (GetCanvas()) {
            GetCanvas()->Refresh(false);
        }
    }
    event.Skip();
}

void CTorneskView::OnViewTransformation(wxCommandEvent&) {
    TorneskMessageBox(FormatTransformationReport(*this), wxICON_INFORMATION);
}

void CTorneskView::OnEditPreferences(wxCommandEvent&) {
    CPreferencesDlg dialog;
    dialog.SetColor(m_backgroundColor);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    dialog.GetColor(m_backgroundColor);
    RebuildScene();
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
    const Matrix4 matrix = AlignmentMatrix(*this, doc->m_firstCloudCentroid);
    const ExportResult result = SaveAlignmentFile(std::string(path.fn_str()), matrix);
    if (const char* message = GetExportMessage(result)) {
        TorneskMessageBox(message);
    }
}

void CTorneskView::OnUpdateViewSaveAlignment(wxUpdateUIEvent& event) {
    OnUpdateViewTransformation(event);
}
