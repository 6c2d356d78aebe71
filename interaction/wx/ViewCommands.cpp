// CTorneskView (interaction/wx/TorneskView.h): framing, wheel zoom, point
// size, Undo and Redo, picking and the camera picture, Save Picture.

#include <wx/config.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include "document/wx/TorneskDoc.h"
#include "interaction/PickedPointText.h"
#include "interaction/PointPicking.h"
#include "interaction/PointSize.h"
#include "interaction/SaveFileBytes.h"
#include "interaction/ViewFraming.h"
#include "interaction/ViewSnapshot.h"
#include "interaction/wx/CameraPictureFrame.h"
#include "interaction/wx/TorneskView.h"
#include "interaction/wx/ViewKeys.h"
#include "render/wx/TorneskCanvas.h"
#include "res/CommandIds.h"
#include "wxbase/FileChoice.h"
#include "wxbase/FilePrompter.h"
#include "wxbase/StatusSink.h"
#include "wxbase/TorneskMessage.h"

namespace {

// Where the settings keep the point size.
constexpr const char* kPointSizeSetting = "View/PointSize";

// The second string is a wxWidgets file filter: label and pattern in turn, separated by |.
FileChoice PictureFileChoice() {
    return {"png", "PNG Pictures (*.png)|*.png|All Files (*.*)|*.*"};
}

// The picture as PNG bytes; empty when it cannot be encoded.
std::string EncodePng(const wxImage& picture) {
    // AddHandler takes ownership of the handler and PNG output needs it registered, so it is added
    // only when no PNG handler is there yet.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG)) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    wxMemoryOutputStream stream;
    if (!picture.SaveFile(stream, wxBITMAP_TYPE_PNG)) {
        return std::string();
    }
    // Sized to the whole stream first, because CopyTo writes into memory that must already be
    // there.
    std::string bytes(stream.GetLength(), '\0');
    stream.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

}  // namespace

// The window's click callback holds a pointer to this view, so the window is told to go with it.
// The reference is already null when the main frame took the window along first.
CTorneskView::~CTorneskView() {
    if (m_pCameraPicture) {
        m_pCameraPicture->Destroy();
    }
}

bool CTorneskView::OnCreate(wxDocument* doc, long flags) {
    if (!CSceneView::OnCreate(doc, flags)) {
        return false;
    }
    // Get(false) does not create a settings object, so without one the default size stays. A
    // stored value outside the range is brought back into it: 50 becomes 10.
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        m_pointSize = ClampPointSize(int(config->ReadLong(kPointSizeSetting, m_pointSize)));
    }
    return true;
}

void CTorneskView::BindViewerCommands() {
    Bind(wxEVT_MOUSEWHEEL, &CTorneskView::OnMouseWheel, this);
    Bind(wxEVT_MENU, &CTorneskView::OnViewFit, this, ID_VIEW_FIT);
    Bind(wxEVT_MENU, &CTorneskView::OnEditUndo, this, wxID_UNDO);
    Bind(wxEVT_UPDATE_UI, &CTorneskView::OnUpdateEditUndo, this, wxID_UNDO);
    Bind(wxEVT_MENU, &CTorneskView::OnEditRedo, this, ID_EDIT_REDO);
    Bind(wxEVT_UPDATE_UI, &CTorneskView::OnUpdateEditRedo, this, ID_EDIT_REDO);
    Bind(wxEVT_MENU, &CTorneskView::OnViewCameraPicture, this, ID_VIEW_CAMERA_PICTURE);
    Bind(wxEVT_UPDATE_UI, &CTorneskView::OnUpdateViewCameraPicture, this, ID_VIEW_CAMERA_PICTURE);
    Bind(wxEVT_MENU, &CTorneskView::OnFileSavePicture, this, ID_FILE_SAVE_PICTURE);
}

void CTorneskView::OnDocumentChanged() {
    // A new scan starts without history and without a pick.
    m_history.Clear();
    PickPoint(-1);
    if (m_pCameraPicture) {
        m_pCameraPicture->SetPicture(*GetTorneskDoc());
    }
}

// Frames the scan anew after each rebuild, so whoever wants to keep a pose across a rebuild has to
// put it back afterwards, as ReturnTo does.
void CTorneskView::OnSceneRebuilt() {
    ChooseStartingFrame(*this, *GetTorneskDoc(), GetAspect());
}

double CTorneskView::GetAspect() const {
    const wxSize size = GetDrawingSize();
    // Divided as doubles: 1000 by 800 gives 1.25, where whole numbers would give 1.
    return size.x > 0 && size.y > 0 ? double(size.x) / double(size.y) : 4.0 / 3.0;
}

void CTorneskView::RecordViewStep(const ViewState& before) {
    m_history.Record(before, *this);
}

// Records no step itself, nor does SetPointSize, so walking through the history does not add to
// it.
void CTorneskView::ReturnTo(const ViewState& saved) {
    if (NeedsRebuild(*this, saved)) {
        // The rebuild resets the pose, which saved then puts back.
        RestoreView(*this, saved);
        RebuildScene();
    }
    RestoreView(*this, saved);
    // The size is already restored; this call writes it to the settings too, so that the next run
    // starts with the size now shown.
    SetPointSize(m_pointSize);
    Repaint();
}

void CTorneskView::OnEditUndo(wxCommandEvent&) {
    if (m_history.CanUndo()) {
        ReturnTo(m_history.Undo(*this));
    }
}

void CTorneskView::OnUpdateEditUndo(wxUpdateUIEvent& event) {
    event.Enable(m_history.CanUndo());
}

void CTorneskView::OnEditRedo(wxCommandEvent&) {
    if (m_history.CanRedo()) {
        ReturnTo(m_history.Redo(*this));
    }
}

void CTorneskView::OnUpdateEditRedo(wxUpdateUIEvent& event) {
    event.Enable(m_history.CanRedo());
}

void CTorneskView::FitScene() {
    // Copies just the ViewState part of the view, and must come before FitView changes it, or the
    // step would have nothing to go back to.
    const ViewState before = *this;
    FitView(*this, DrawnSceneBox(*this, *GetTorneskDoc()), GetAspect());
    RecordViewStep(before);
    Repaint();
}

void CTorneskView::OnViewFit(wxCommandEvent&) {
    FitScene();
}

void CTorneskView::OnMouseWheel(wxMouseEvent& event) {
    const int delta = event.GetWheelDelta();
    // Sideways scrolling is passed on for others to handle; a zero delta would make the division
    // below meaningless.
    if (event.GetWheelAxis() != wxMOUSE_WHEEL_VERTICAL || delta == 0) {
        event.Skip();
        return;
    }
    const ViewState before = *this;
    // Away from the user zooms in.
    if (ZoomView(*this, double(event.GetWheelRotation()) / delta)) {
        m_history.Record(before, *this, ViewHistory::Step::WheelNotch);
        Repaint();
    }
}

// Records no Undo step; that is left to the caller, as HandleViewKey does. At size 10 a further +
// asks for 11 and is clamped back to 10.
void CTorneskView::SetPointSize(int size) {
    m_pointSize = ClampPointSize(size);
    if (wxConfigBase* config = wxConfigBase::Get(false)) {
        config->Write(kPointSizeSetting, long(m_pointSize));
    }
    Repaint();
}

// Navigation and point size keys share the Record call at the end, which compares the copy taken
// here with the changed view.
bool CTorneskView::HandleViewKey(int keyCode) {
    const ViewState before = *this;
    NavigationKey key;
    if (ToNavigationKey(keyCode, key)) {
        ApplyNavigationKey(*this, key);
    } else if (const int step = PointSizeStep(keyCode)) {
        // The step is nonzero here, since 0 fails the condition and lets the next test run.
        SetPointSize(m_pointSize + step);
    } else if (IsFitKey(keyCode)) {
        FitScene();
        // FitScene has recorded its own step, so returning here keeps the same change from being
        // recorded twice.
        return true;
    } else {
        return false;
    }
    m_history.Record(before, *this, ViewHistory::Step::KeyPress);
    return true;
}

void CTorneskView::OnLeftDoubleClick(wxMouseEvent& event) {
    // Still the second press of a click, for the drag rules.
    OnLButtonDown(event);
    const CTorneskDoc* doc = GetTorneskDoc();
    if (!doc || !doc->m_pCloud || !GetCanvas()) {
        return;
    }
    // Only what is drawn can be picked: the points, or the mesh's corners.
    const bool meshShown = doc->m_pMesh && (m_bEdges || m_bTriangles);
    // With points off, and edges and triangles off or no mesh loaded, there is nothing to hit.
    if (!m_bPoints && !meshShown) {
        return;
    }
    // In window pixels; the projection depends only on the shape.
    const wxSize size = GetCanvas()->GetClientSize();
    const int index =
        PickNearestPoint(*this, *doc->m_pCloud, size.x, size.y, event.GetX(), event.GetY());
    // A double click that finds no point keeps the earlier pick.
    if (index >= 0) {
        PickPoint(index);
    }
}

void CTorneskView::PickPoint(int index) {
    const CTorneskDoc* doc = GetTorneskDoc();
    const PointCloud* cloud = doc ? doc->m_pCloud : nullptr;
    // A missing cloud or an index outside 0 to GetCount() - 1 counts as clearing the pick, so the
    // lines below may use the cloud whenever index is not negative.
    if (!cloud || index < 0 || index >= cloud->GetCount()) {
        index = -1;
    }
    m_pickedPoint = index;
    m_bPickMarked = index >= 0;
    const ImagePoint* image = index >= 0 ? cloud->GetImagePoint(index) : nullptr;
    if (m_pCameraPicture) {
        // A point without image coordinates, or a cleared pick, takes the mark off the picture;
        // the zeros are then mere fillers.
        m_pCameraPicture->SetMark(image != nullptr, image ? image->imageRow : 0.0,
                                  image ? image->imageColumn : 0.0);
    }
    if (index >= 0) {
        // Copied, not pointed to. When the pick is cleared the old position stays here, and
        // m_bPickMarked tells that it no longer counts.
        m_pickMark = *cloud->GetPoint(index);
        ShowStatus(GetCanvas(), wxString::FromUTF8(
                                    DescribePickedPoint(*cloud, index, doc->m_firstCloudCentroid)));
    }
    Repaint();
}

void CTorneskView::PickByCameraPixel(double row, double column) {
    const CTorneskDoc* doc = GetTorneskDoc();
    if (doc && doc->m_pCloud) {
        const int index = NearestCameraPixelPoint(*doc->m_pCloud, row, column);
        if (index >= 0) {
            PickPoint(index);
        }
    }
}

void CTorneskView::OnViewCameraPicture(wxCommandEvent&) {
    // Made on first use, and again if the earlier window has been destroyed, since the weak
    // reference is then null.
    if (!m_pCameraPicture) {
        m_pCameraPicture = new CCameraPictureFrame(
            GetFrame(), [this](double row, double column) { PickByCameraPixel(row, column); });
        m_pCameraPicture->SetPicture(*GetTorneskDoc());
        // Picks the same point again so that the new window gets its mark; m_pCameraPicture must
        // be set by now.
        PickPoint(m_pickedPoint);
    }
    // Hiding keeps the window with its picture and mark for the next time.
    m_pCameraPicture->Show(!m_pCameraPicture->IsShown());
}

void CTorneskView::OnUpdateViewCameraPicture(wxUpdateUIEvent& event) {
    const CTorneskDoc* doc = GetTorneskDoc();
    const bool shown = m_pCameraPicture && m_pCameraPicture->IsShown();
    // Stays enabled while the window is shown, even without a texture, so that the command can
    // still hide it.
    event.Enable(shown || (doc && doc->m_pTextureBits != nullptr));
    event.Check(shown);
}

void CTorneskView::OnFileSavePicture(wxCommandEvent&) {
    const wxString path = FilePrompter::Current().ChooseSavePath(PictureFileChoice());
    if (path.empty()) {
        return;
    }
    const wxImage picture = ReadBackPicture();
    // A failed read-back and a failed encoding both end as an empty string, so one check covers
    // them and no file is written.
    const std::string png = picture.IsOk() ? EncodePng(picture) : std::string();
    if (png.empty()) {
        TorneskMessageBox(GetExportMessage(ExportResult::WriteFailed));
        return;
    }
    ExportFailure failure;
    const ExportResult result = SaveFileBytes(std::string(path.fn_str()), png, &failure);
    // The failure details are used only when the result is not Written.
    if (result != ExportResult::Written) {
        TorneskMessageBox(wxString(DescribeExportResult(result, failure)));
    }
}
